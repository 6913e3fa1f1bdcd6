// The app binary: the platform's application loop with AppDelegate as the application delegate.
#include "UI/IM/screens/IMScreens.h"
#include "UI/IM/service/IMMessageManager.h"
#include "app/account/AccountScreens.h"
#include "app/account/LoginSession.h"
#include "app/alumni/AlumniScreens.h"
#include "app/anniversary/AnniversaryScreens.h"
#include "app/campus/CampusScreens.h"
#include "app/forum/ForumScreens.h"
#include "app/home/HomeScreens.h"
#include "app/settings/MoreViewController.h"
#include "app/settings/SettingsScreens.h"
#include "app/shell/AppDelegate.h"
#include "app/teaching/TeachingScreens.h"

#include "PXLibrary/PXRichSegment.h"

#include "platform/Application.h"
#include "platform/media/FileAudioSource.h"
#include "platform/ui/ApplicationMain.h"
#include "platform/ui/UIDriver.h"

#include <filesystem>
#include <memory>

namespace {
const char* const kDeveloper = "developer";
const char* const kAudioInput = "audio-input";

const platform::AppCommandLine kCommandLine{
    .summary = "i岚医, the campus app of 岚川医科大学: a phone's screen in one window.",
    .options = {
        {.name = kDeveloper,
         .valueName = "",
         .description = "The More tab offers a route to the recent chats, which no other "
                        "screen opens."},
        {.name = kAudioInput,
         .valueName = "FILE.wav",
         .description = "The voice recorder hears this PCM WAVE file instead of a microphone."},
    }};
} // namespace

int main(int argc, char** argv) {
    std::unique_ptr<AppDelegate> delegate;
    const int result = platform::applicationMain(
        argc, argv, kCommandLine,
        [&delegate](platform::Window& window, const platform::LaunchOptions& options) {
            // --developer: the More tab offers the route to the recent chats.
            MoreViewController::setRecentChatsRouteShown(options.commandLine.isSet(kDeveloper));
            // Each feature folder registers its screens by class name and the home screen opens
            // them by that name: a new folder adds its registerAll() here and its target to the
            // link line of ilanyi, and nothing else.
            AccountScreens::registerAll();
            LoginSession::shared();
            HomeScreens::registerAll();
            AlumniScreens::registerAll();
            IMScreens::registerAll();
            AnniversaryScreens::registerAll();
            SettingsScreens::registerAll();
            CampusScreens::registerAll();
            TeachingScreens::registerAll();
            ForumScreens::registerAll();
            // The headless demo has no microphone.
            if (const auto input = options.commandLine.value(kAudioInput))
                platform::AudioSource::setFactory([file = std::filesystem::path(*input)]()
                                                      -> std::shared_ptr<platform::AudioSource> {
                    return platform::FileAudioSource::fromWaveFile(file);
                });
            delegate = std::make_unique<AppDelegate>();
            IMMessageManager::shareMessageInstance().setPrompts({
                .signedOffElsewhere =
                    [&delegate](std::function<void()> signInAgain) {
                        if (delegate)
                            delegate->chatSignedOffElsewhere(std::move(signInAgain));
                    },
                .storeFailed = &AppDelegate::chatStoreFailed,
            });
            delegate->setWindow(&window);
            auto& application = platform::Application::shared();
            application.setDelegate(delegate.get());
            application.launch();
            // The driver's "tab N" goes through the main tab strip, as a touch would.
            platform::UIDriver::setTabSelector([](std::size_t index) {
                const auto segment = gMainTabSegment();
                if (!segment || index >= segment->buttons().size())
                    return false;
                segment->setSelectedIndex(static_cast<std::uint32_t>(index));
                return true;
            });
        });
    platform::Application::shared().setDelegate(nullptr);
    return result;
}
