/*
 * Keeps the sink factory in one slot for the process; the default passed to it asks the device
 * library for an output and gives null when that library is not loaded.
 */
#include "platform/media/AudioSink.h"

#include "platform/media/AudioDevices.h"
#include "platform/media/FactorySlot.h"

namespace platform {
namespace {
FactorySlot<AudioSink>& slot() {
    static FactorySlot<AudioSink> made;
    return made;
}
} // namespace

std::shared_ptr<AudioSink> AudioSink::makeDefault() {
    return slot().make([]() -> std::shared_ptr<AudioSink> {
        auto* devices = detail::AudioDevices::shared();
        return devices ? devices->makeOutput() : nullptr;
    });
}

void AudioSink::setFactory(Factory made) {
    slot().set(std::move(made));
}

} // namespace platform
