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

#include <algorithm>
#include <filesystem>
#include <memory>

int main(int argc, char** argv) {
    std::unique_ptr<AppDelegate> delegate;
    const int result = platform::applicationMain(
        argc, argv, [&delegate](platform::Window& window, const platform::LaunchOptions& options) {
            // --developer: the More tab offers the route to the recent chats.
            MoreViewController::setRecentChatsRouteShown(
                std::find(options.unknown.begin(), options.unknown.end(), "--developer") !=
                options.unknown.end());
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
            // --audio-input FILE.wav: the recorder hears that file (the headless demo has no
            // microphone).
            const auto input =
                std::find(options.unknown.begin(), options.unknown.end(), "--audio-input");
            if (input != options.unknown.end() && input + 1 != options.unknown.end())
                platform::AudioSource::setFactory([file = std::filesystem::path(*(input + 1))]()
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
