/*
 * Extends the user profile with an attachment id and two class ids, all kept as text.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"
#include "app/model/UserProfile.h"

// Another user's profile.
class AlumuiUserInfo final : public UserProfile {
public:
    // Leaves the three added strings empty.
    AlumuiUserInfo() = default;
    explicit AlumuiUserInfo(const nlohmann::json& dict);

    const std::string& attachmentId() const { return m_attachmentId; }
    void setAttachmentId(std::string value) { m_attachmentId = std::move(value); }
    // The source and target ids are set separately, and nothing here requires them to differ or
    // both be present.
    const std::string& sourceClassId() const { return m_sourceClassId; }
    void setSourceClassId(std::string value) { m_sourceClassId = std::move(value); }
    const std::string& targetClassId() const { return m_targetClassId; }
    void setTargetClassId(std::string value) { m_targetClassId = std::move(value); }

private:
    // Covers the members below only; the base class receives the JSON through its own constructor.
    static std::span<const PXRecordField<AlumuiUserInfo>> fields();

    std::string m_attachmentId;
    std::string m_sourceClassId;
    std::string m_targetClassId;
};
