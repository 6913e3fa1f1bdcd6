/*
 * Passes sound calls to the device first and to the recording second; make() builds the pair only
 * when the machine gives an output.
 */
#include "tests/support/DeviceSoundSink.h"

#include "platform/media/AudioDevices.h"

namespace test {

std::shared_ptr<DeviceSoundSink> DeviceSoundSink::make(std::shared_ptr<RecordingAudioSink> record) {
    auto* devices = platform::detail::AudioDevices::shared();
    auto device = devices ? devices->makeOutput() : nullptr;
    if (!device)
        return nullptr;
    // std::make_shared cannot reach the private constructor, hence the plain new.
    return std::shared_ptr<DeviceSoundSink>(new DeviceSoundSink(device, std::move(record)));
}

DeviceSoundSink::DeviceSoundSink(std::shared_ptr<platform::AudioSink> device,
                                 std::shared_ptr<RecordingAudioSink> record)
    : m_device(std::move(device)), m_record(std::move(record)) {}

bool DeviceSoundSink::start(const platform::AudioFormat& format) {
    // If the device refuses the format, && stops there and the recording is not started.
    return m_device->start(format) && m_record->start(format);
}

void DeviceSoundSink::write(std::span<const std::int16_t> samples) {
    // A device write that blocks holds up the recording too, which so grows at the device's pace.
    m_device->write(samples);
    m_record->write(samples);
}

void DeviceSoundSink::pause() {
    m_device->pause();
    m_record->pause();
}

void DeviceSoundSink::resume() {
    m_device->resume();
    m_record->resume();
}

void DeviceSoundSink::stop() {
    m_device->stop();
    m_record->stop();
}

} // namespace test
