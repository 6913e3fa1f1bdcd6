#include "platform/media/AudioSink.h"

#include "platform/media/DeviceAudioSink.h"

#include <mutex>

namespace platform {
namespace {
std::mutex& factoryMutex() {
    static std::mutex mutex;
    return mutex;
}
AudioSink::Factory& factory() {
    static AudioSink::Factory made;
    return made;
}
} // namespace

std::shared_ptr<AudioSink> AudioSink::makeDefault() {
    Factory chosen;
    {
        std::lock_guard lock(factoryMutex());
        chosen = factory();
    }
    if (chosen)
        return chosen();
    return DeviceAudioSink::make();
}

void AudioSink::setFactory(Factory made) {
    std::lock_guard lock(factoryMutex());
    factory() = std::move(made);
}

} // namespace platform
