/*
 * Fills a forum attachment from one JSON object: the ForumRecord base is built from it first, then
 * PXRecordRule fills this class's strings by the key table that fields() returns.
 */
#include "app/model/AttachmentDto.h"

AttachmentDto::AttachmentDto(const nlohmann::json& dict) : ForumRecord(dict) {
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<AttachmentDto>> AttachmentDto::fields() {
    // The span returned below only points at this array, so the array has to be static; an
    // ordinary local would be gone once the method returns.
    static constexpr PXRecordField<AttachmentDto> table[] = {
        {"fid", &AttachmentDto::m_fid},
        {"status", &AttachmentDto::m_status},
        {"dateline", &AttachmentDto::m_dateline},
        {"tid", &AttachmentDto::m_tid},
        {"pid", &AttachmentDto::m_pid},
        {"attachment", &AttachmentDto::m_attachment},
        {"aid", &AttachmentDto::m_aid},
        {"userid", &AttachmentDto::m_userid},
        {"filename", &AttachmentDto::m_filename},
        {"filesize", &AttachmentDto::m_filesize},
        {"attachmentShort", &AttachmentDto::m_attachmentShort},
        {"remote", &AttachmentDto::m_remote},
        {"isimage", &AttachmentDto::m_isimage},
        {"ddescription", &AttachmentDto::m_ddescription},
    };
    return table;
}
