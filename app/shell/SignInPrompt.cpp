#include "app/shell/SignInPrompt.h"

#include "PXLibrary/PXRichSegment.h"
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
    Dialog::simpleToast("需要登录后才能查看哦~");
    // The one-shot timer keeps itself until it has fired.
    auto timer = std::make_shared<std::unique_ptr<platform::Timer>>();
    *timer = platform::Timer::scheduled(kPromptSeconds, false, [timer] {
        loginAction();
        platform::RunLoop::post([timer] { timer->reset(); });
    });
}

void SignInPrompt::loginAction() {
    if (const auto strip = gMainTabSegment())
        strip->setSelectedIndex(1);
}
