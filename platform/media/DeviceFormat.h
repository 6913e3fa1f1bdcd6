#pragma once

#include "platform/media/AudioSink.h"

#include <QAudioDevice>
#include <QAudioFormat>

#include <optional>

namespace platform::detail {

// The Qt format of 16-bit PCM in this format, or nothing (and a log line naming the device's
// role, "output" or "input") when the device does not take it.
std::optional<QAudioFormat> deviceFormat(const QAudioDevice& device, const AudioFormat& format,
                                         const char* role);

} // namespace platform::detail
