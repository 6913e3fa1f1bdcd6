/*
 * Adds a window and the main service to the session fixture; on the way down the window closes
 * before the chat and user state are cleared.
 */
#include "tests/account/ScreenFixture.h"

namespace test {

void ScreenFixture::SetUp() {
    SessionFixture::SetUp();
    openWindow(0.05);
    useService(m_main, "/corvane");
}

void ScreenFixture::TearDown() {
    closeWindow();
    SessionFixture::TearDown();
}

bool ScreenFixture::typeSignIn(const std::string& account, const std::string& password) {
    return drive("type @loginId \"" + account + "\"\ntype @loginPwd \"" + password +
                 "\"\ntap @loginBtn");
}

} // namespace test
