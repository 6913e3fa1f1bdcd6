/*
 * Decides whether a user counts as signed in, and leads one who does not to the sign-in tab.
 */
#include "app/shell/SignInPrompt.h"

#include "PXLibrary/PXRichSegment.h"
#include "app/api/CVNetworkManager.h"
#include "app/shell/AppDelegate.h"
#include "app/ui/Dialog.h"
#include "app/state/GlobalSetting.h"
#include "app/state/User.h"
#include "platform/RunLoop.h"

namespace {
constexpr double kPromptSeconds = 1;
} // namespace

std::shared_ptr<User> SignInPrompt::signedInUser() {
    auto user = gSetting().loginUser();
    return user && !user->userId().empty() ? user : nullptr;
}

void SignInPrompt::show() {
    Dialog::simpleToast(CVNetworkManager::kSignInPrompt);
    // One pending prompt: a second one before it fires replaces it.
    static std::unique_ptr<platform::Timer> pending;
    // Held in a static so that the timer outlives this call.
    pending = platform::Timer::scheduled(kPromptSeconds, false, [] { loginAction(); });
}

void SignInPrompt::loginAction() {
    // Index 1 is the second entry of AppDelegate's tab list; without a strip nothing happens.
    if (const auto strip = gMainTabSegment())
        strip->setSelectedIndex(1);
}
