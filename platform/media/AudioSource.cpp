#include "platform/media/AudioSource.h"

#include "platform/media/DeviceAudioSource.h"
#include "platform/media/FactorySlot.h"

namespace platform {
namespace {
FactorySlot<AudioSource>& slot() {
    static FactorySlot<AudioSource> made;
    return made;
}
} // namespace

std::shared_ptr<AudioSource> AudioSource::makeDefault() {
    return slot().make([] { return std::shared_ptr<AudioSource>(DeviceAudioSource::make()); });
}

void AudioSource::setFactory(Factory made) {
    slot().set(std::move(made));
}

} // namespace platform
