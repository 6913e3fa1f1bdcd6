// Qt Multimedia behind the sound devices' seam (platform/media/AudioDevices.h).
#include "platform/media/AudioDevices.h"
#include "platform/media/device/DeviceAudioSink.h"
#include "platform/media/device/DeviceAudioSource.h"
#include "platform/media/device/DeviceFormat.h"

namespace {

// Stateless: each call makes a new sink or source, or gives null when the machine has no such
// device.
class QtAudioDevices final : public platform::detail::AudioDevices {
public:
    std::shared_ptr<platform::AudioSink> makeOutput() override {
        return platform::DeviceAudioSink::make();
    }
    std::shared_ptr<platform::AudioSource> makeInput() override {
        return platform::DeviceAudioSource::make();
    }
};

} // namespace

// C linkage and default visibility keep the symbol findable by its plain name in the built
// library.
extern "C" __attribute__((visibility("default"))) platform::detail::AudioDevices*
ilanyi_audio_devices(void (*log)(const std::string& line)) {
    platform::detail::setDeviceLog(log);
    // One object serves all calls and stays owned here, so the caller must not delete it. A later
    // call merely replaces the log function.
    static QtAudioDevices devices;
    return &devices;
}
