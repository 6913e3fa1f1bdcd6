#include "platform/media/AudioDevices.h"

#include "platform/Log.h"
#include "platform/ModuleLibrary.h"

namespace platform::detail {

AudioDevices* AudioDevices::shared() {
    static AudioDevices* const loaded = []() -> AudioDevices* {
        const auto entry = reinterpret_cast<AudioDevicesEntry>(
            ModuleLibrary::entry({.environment = "ILANYI_AUDIO_MODULE",
                                  .fileName = "platform_audio",
                                  .builtPath = ILANYI_AUDIO_MODULE},
                                 kAudioDevicesEntryName));
        if (!entry) {
            Log::debug("The sound device library could not be loaded");
            return nullptr;
        }
        return entry([](const std::string& line) { Log::debug(line); });
    }();
    return loaded;
}

} // namespace platform::detail
