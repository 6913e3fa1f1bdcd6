/*
 * A value type for one video: six strings, empty by default or filled from JSON, with accessors
 * that neither check nor convert.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// An anniversary video.
class Video final {
public:
    Video() = default;
    // Explicit, so a JSON value never turns into a Video unnoticed in a call or an assignment.
    explicit Video(const nlohmann::json& dict);

    const std::string& videoId() const { return m_videoId; }
    void setVideoId(std::string value) { m_videoId = std::move(value); }
    // Text as received; code that wants to calculate with it has to parse it first.
    const std::string& duration() const { return m_duration; }
    void setDuration(std::string value) { m_duration = std::move(value); }
    const std::string& title() const { return m_title; }
    void setTitle(std::string value) { m_title = std::move(value); }
    const std::string& thumbnail() const { return m_thumbnail; }
    void setThumbnail(std::string value) { m_thumbnail = std::move(value); }
    const std::string& playPath() const { return m_playPath; }
    void setPlayPath(std::string value) { m_playPath = std::move(value); }
    const std::string& page() const { return m_page; }
    void setPage(std::string value) { m_page = std::move(value); }

private:
    // Private because it exposes pointers to private members; the constructor passes the table on
    // to PXRecordRule::fill.
    static std::span<const PXRecordField<Video>> fields();

    std::string m_videoId;
    std::string m_duration;
    std::string m_title;
    std::string m_thumbnail;
    std::string m_playPath;
    std::string m_page;
};
