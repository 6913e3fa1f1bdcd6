#include "platform/media/AudioSink.h"

#include "platform/media/DeviceAudioSink.h"
#include "platform/media/FactorySlot.h"

namespace platform {
namespace {
FactorySlot<AudioSink>& slot() {
    static FactorySlot<AudioSink> made;
    return made;
}
} // namespace

std::shared_ptr<AudioSink> AudioSink::makeDefault() {
    return slot().make([] { return std::shared_ptr<AudioSink>(DeviceAudioSink::make()); });
}

void AudioSink::setFactory(Factory made) {
    slot().set(std::move(made));
}

} // namespace platform
