/*
 * Turns an AudioFormat into the Qt format shared by sound output and input, and refuses what the
 * device cannot take. There is no fallback to a nearby rate or channel count, so a caller gets
 * exactly the format it asked for or nothing.
 */
#include "platform/media/device/DeviceFormat.h"

#include <string>

namespace platform::detail {
namespace {
// Null until setDeviceLog is called; a refusal before that goes unlogged.
void (*g_log)(const std::string&) = nullptr;
} // namespace

void setDeviceLog(void (*log)(const std::string& line)) {
    g_log = log;
}

std::optional<QAudioFormat> deviceFormat(const QAudioDevice& device, const AudioFormat& format,
                                         const char* role) {
    QAudioFormat wanted;
    wanted.setSampleRate(format.sampleRate);
    wanted.setChannelCount(format.channels);
    wanted.setSampleFormat(QAudioFormat::Int16);
    if (device.isFormatSupported(wanted))
        return wanted;
    if (g_log)
        g_log(std::string("audio: the sound ") + role + " takes no " +
              std::to_string(format.sampleRate) + " Hz, " + std::to_string(format.channels) +
              " channel PCM");
    return std::nullopt;
}

} // namespace platform::detail
