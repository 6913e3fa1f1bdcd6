/*
 * Asks the device whether it takes the caller's sample rate and channel count as Int16 samples,
 * and hands that Qt format back unchanged when it does.
 */
#include "platform/media/DeviceFormat.h"

#include "platform/Log.h"

#include <string>

namespace platform::detail {

std::optional<QAudioFormat> deviceFormat(const QAudioDevice& device, const AudioFormat& format,
                                         const char* role) {
    QAudioFormat wanted;
    wanted.setSampleRate(format.sampleRate);
    wanted.setChannelCount(format.channels);
    wanted.setSampleFormat(QAudioFormat::Int16);
    // No nearest format is tried: a refusal goes back to the caller as nothing.
    if (device.isFormatSupported(wanted))
        return wanted;
    Log::debug(std::string("audio: the sound ") + role + " takes no " +
               std::to_string(format.sampleRate) + " Hz, " + std::to_string(format.channels) +
               " channel PCM");
    return std::nullopt;
}

} // namespace platform::detail
