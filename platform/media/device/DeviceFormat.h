#pragma once

#include "platform/media/AudioSink.h"

#include <QAudioDevice>
#include <QAudioFormat>

#include <optional>

#include <string>

namespace platform::detail {

// Where the library's log lines go (the app's log, handed over when the library is loaded).
void setDeviceLog(void (*log)(const std::string& line));

// The Qt format of 16-bit PCM in this format, or nothing (and a log line naming the device's
// role, "output" or "input") when the device does not take it.
std::optional<QAudioFormat> deviceFormat(const QAudioDevice& device, const AudioFormat& format,
                                         const char* role);

} // namespace platform::detail
