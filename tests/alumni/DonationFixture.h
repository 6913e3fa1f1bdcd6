#pragma once

#include "tests/support/ShellFixture.h"

#include <string>
#include <vector>

class DonateViewController;
class MyDonateViewController;

namespace test {

// The shell over the stand-in main service with its donations, a merchant whose signing key is
// made for the run, and the payment service answering through the app's return address.
class DonationFixture : public ShellFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The payment service's answer to a correctly signed order.
    static void answerPayments(const std::string& status);
    DonateViewController& openDonate();
    MyDonateViewController& openRecords();
    platform::ViewController* top() const;

    static std::string toast();
    static std::string alert();
    // The texts of the thank-you pop-up's labels, or empty when none shows.
    static std::vector<std::string> thankYou();
    // A touch on the dimmed ground outside the pop-up; waits until the pop-up has gone.
    bool touchOutsidePopup();
};

} // namespace test
