// The app binary: the platform's application loop with AppDelegate as the application delegate.
#include "UI/IM/service/IMMessageManager.h"
#include "app/account/LoginSession.h"
#include "app/settings/MoreViewController.h"
#include "app/shell/AppDelegate.h"
#include "ilanyi/AppScreens.h"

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
            // them by that name (AppScreens).
            AppScreens::registerAll();
            LoginSession::shared();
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
