/*
 * Fills a video from a JSON dictionary by passing PXRecordRule::fill a static table of keys and
 * members.
 */
#include "app/model/Video.h"

Video::Video(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<Video>> Video::fields() {
    // Static, since the span returned below refers to this array and does not copy it.
    static constexpr PXRecordField<Video> table[] = {
        {"videoId", &Video::m_videoId},   {"duration", &Video::m_duration},
        {"title", &Video::m_title},       {"thumbnail", &Video::m_thumbnail},
        {"playPath", &Video::m_playPath}, {"page", &Video::m_page},
    };
    return table;
}
