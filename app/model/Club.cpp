/*
 * Fills a forum club from one JSON object: ForumRecord is built from it first, then the strings of
 * this class by the table of fields().
 */
#include "app/model/Club.h"

Club::Club(const nlohmann::json& dict) : ForumRecord(dict) {
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<Club>> Club::fields() {
    // The key "description" goes to m_ddescription, the one row where key and member differ beyond
    // the prefix; AttachmentDto reads its member of that name from "ddescription". The array is
    // static for the returned span.
    static constexpr PXRecordField<Club> table[] = {
        {"fid", &Club::m_fid},
        {"pfid", &Club::m_pfid},
        {"name", &Club::m_name},
        {"nameJp", &Club::m_nameJp},
        {"nameQp", &Club::m_nameQp},
        {"status", &Club::m_status},
        {"displayorder", &Club::m_displayorder},
        {"threads", &Club::m_threads},
        {"posts", &Club::m_posts},
        {"attentions", &Club::m_attentions},
        {"dateline", &Club::m_dateline},
        {"description", &Club::m_ddescription},
        {"rules", &Club::m_rules},
        {"moderator", &Club::m_moderator},
        {"icon", &Club::m_icon},
        {"attachextensions", &Club::m_attachextensions},
        {"allowpost", &Club::m_allowpost},
        {"allowhtml", &Club::m_allowhtml},
        {"modnewposts", &Club::m_modnewposts},
        {"alloweditpost", &Club::m_alloweditpost},
        {"sort", &Club::m_sort},
    };
    return table;
}
