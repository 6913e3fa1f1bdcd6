#pragma once

#include "app/shell/AppDelegate.h"
#include "tests/support/HttpStandin.h"
#include "tests/support/ScreenTest.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

class DonateViewController;
class MyDonateViewController;

namespace test {

// The shell over the stand-in main service with its donations, a merchant whose signing key is
// made for the run, and the payment service answering through the app's return address.
class DonationFixture : public ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static void signInAs(const std::string& account);
    // The payment service's answer to a correctly signed order.
    static void answerPayments(const std::string& status);
    DonateViewController& openDonate();
    MyDonateViewController& openRecords();
    platform::ViewController* top() const;

    std::vector<standin::RecordedRequest> requestsTo(const std::string& path) const;
    static nlohmann::json body(const standin::RecordedRequest& request);
    static std::string toast();
    static std::string alert();
    // The texts of the thank-you pop-up's labels, or empty when none shows.
    static std::vector<std::string> thankYou();
    // A touch on the dimmed ground outside the pop-up; waits until the pop-up has gone.
    bool touchOutsidePopup();
    static bool waitFor(const std::function<bool()>& cond);
    void drive(const std::string& script);

    HttpStandin m_main;
    std::unique_ptr<AppDelegate> m_shell;
};

} // namespace test
