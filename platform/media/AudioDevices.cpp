/*
 * Loads the sound device library on first use and gives later callers the same pointer; a failed
 * load is remembered as null and not tried again in this process.
 */
#include "platform/media/AudioDevices.h"

#include "platform/Log.h"
#include "platform/ModuleLibrary.h"

namespace platform::detail {

AudioDevices* AudioDevices::shared() {
    static AudioDevices* const loaded = [] {
        const auto entry = ModuleLibrary::entry<AudioDevicesEntry>(
            {.environment = "ILANYI_AUDIO_MODULE",
             .fileName = "platform_audio",
             .builtPath = ILANYI_AUDIO_MODULE,
             .missing = "The sound device library could not be loaded"},
            kAudioDevicesEntryName);
        return entry ? entry([](const std::string& line) { Log::debug(line); }) : nullptr;
    }();
    return loaded;
}

} // namespace platform::detail
