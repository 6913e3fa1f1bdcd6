#pragma once

#include "app/home/MainViewController.h"
#include "app/shell/AppDelegate.h"
#include "tests/support/SampleUsers.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/doubles/FixedClock.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace test {

// The shell with the home screen at the root of tab 0, over stand-in main and card services on
// loopback; the screens the home opens by class name register in the fixture of their folder.
// Every test starts signed out with an empty preferences store, the clock at 2015-03-01 09:00.
class ShellFixture : public ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The clock stands at 09:00 of that day ("yyyy-MM-dd").
    void setToday(const std::string& day);
    // Builds the shell (the home screen loads and asks for its adverts).
    void showHome();
    MainViewController& home() const;
    platform::NavigationController& homeStack() const;
    // Touches up inside the home button of that name (the feature's action), on screen or
    // below the fold; a test failure when there is none.
    void pressHomeButton(const std::string& name) const;

    // Stores the stand-in's sample user of that account as the login user.
    static void signInAs(const std::string& account);
    // The main service's requests to path (under "/corvane").
    std::vector<RecordedRequest> requestsTo(const std::string& path) const;
    // The main server's requests to path itself (pages outside the service).
    std::vector<RecordedRequest> requestsAt(const std::string& path) const;
    std::vector<RecordedRequest> cardRequestsTo(const std::string& path) const;
    // The "requestBody" JSON of a main-service request.
    static nlohmann::json body(const RecordedRequest& request);

    HttpStandin m_main;
    HttpStandin m_card;
    std::unique_ptr<AppDelegate> m_shell;
    std::unique_ptr<FixedClock> m_clock;
};

} // namespace test
