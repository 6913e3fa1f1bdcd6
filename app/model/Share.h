/*
 * Combines the data of an app version, such as its code, download address and change log, with the
 * text and picture path used for sharing. The JSON constructor fills these strings through the key
 * table. No download, version comparison or picture loading happens here; callers work from the
 * stored text.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// The app version record with the share text and QR picture.
class Share final {
public:
    Share() = default;
    // Explicit, so a JSON object is not taken for a version record without the conversion being
    // visible.
    explicit Share(const nlohmann::json& dict);

    const std::string& appUpdateId() const { return m_appUpdateId; }
    void setAppUpdateId(std::string value) { m_appUpdateId = std::move(value); }
    // Text, so convert it before deciding which version is newer: as strings, "9" is greater than
    // "10".
    const std::string& versionCode() const { return m_versionCode; }
    void setVersionCode(std::string value) { m_versionCode = std::move(value); }
    const std::string& versionName() const { return m_versionName; }
    void setVersionName(std::string value) { m_versionName = std::move(value); }
    // The address and the picture path below are stored as given and may be empty; check before
    // using them.
    const std::string& apkUrl() const { return m_apkUrl; }
    void setApkUrl(std::string value) { m_apkUrl = std::move(value); }
    const std::string& prcodePath() const { return m_prcodePath; }
    void setPrcodePath(std::string value) { m_prcodePath = std::move(value); }
    const std::string& shareContent() const { return m_shareContent; }
    void setShareContent(std::string value) { m_shareContent = std::move(value); }
    const std::string& changeLog() const { return m_changeLog; }
    void setChangeLog(std::string value) { m_changeLog = std::move(value); }
    // Kept as text without a unit of its own, so a caller that shows or adds sizes has to know the
    // unit of the source.
    const std::string& apkSize() const { return m_apkSize; }
    void setApkSize(std::string value) { m_apkSize = std::move(value); }
    const std::string& publistTime() const { return m_publistTime; }
    void setPublistTime(std::string value) { m_publistTime = std::move(value); }
    const std::string& publistType() const { return m_publistType; }
    void setPublistType(std::string value) { m_publistType = std::move(value); }
    const std::string& remark() const { return m_remark; }
    void setRemark(std::string value) { m_remark = std::move(value); }

private:
    // Ties the JSON keys to the private strings; renaming a member means updating its row, while
    // the key stays.
    static std::span<const PXRecordField<Share>> fields();

    std::string m_appUpdateId;
    std::string m_versionCode;
    std::string m_versionName;
    std::string m_apkUrl;
    std::string m_prcodePath;
    std::string m_shareContent;
    std::string m_changeLog;
    std::string m_apkSize;
    std::string m_publistTime;
    std::string m_publistType;
    std::string m_remark;
};
