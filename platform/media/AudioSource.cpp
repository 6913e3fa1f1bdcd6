/*
 * Keeps the source factory in one slot for the process; the default passed to it asks the device
 * library for an input and gives null when that library is not loaded.
 */
#include "platform/media/AudioSource.h"

#include "platform/media/AudioDevices.h"
#include "platform/media/FactorySlot.h"

namespace platform {
namespace {
FactorySlot<AudioSource>& slot() {
    static FactorySlot<AudioSource> made;
    return made;
}
} // namespace

std::shared_ptr<AudioSource> AudioSource::makeDefault() {
    return slot().make([]() -> std::shared_ptr<AudioSource> {
        auto* devices = detail::AudioDevices::shared();
        return devices ? devices->makeInput() : nullptr;
    });
}

void AudioSource::setFactory(Factory made) {
    slot().set(std::move(made));
}

} // namespace platform
