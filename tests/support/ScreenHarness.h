#pragma once

#include "tests/support/HttpStandin.h"

#include "platform/ui/UIDriver.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Label;
class TableView;
} // namespace platform

namespace test {

// What a screen test works with: a key window, the UI driver, the toasts shown, the screen on
// top, waits on conditions and the requests a stand-in received. ScreenTest wraps it as a
// fixture; a fixture that already derives from another one opens and closes it itself.
class ScreenHarness {
public:
    // A fresh key window and its driver; every delay of the app runs at timeScale.
    void openWindow(double timeScale);
    // Dismisses alerts left on screen, drops the window and the driver, lets the run loop settle
    // and restores the time scale; then expectEveryPictureFound.
    void closeWindow();
    // Fails the test on each picture name the screens asked for since the window opened (or the
    // last call) that no file of the resources answers.
    static void expectEveryPictureFound();

    // Runs a driver script as it is (tests of the driver itself).
    platform::UIDriver::Result run(const std::string& script);
    // Runs a driver script; a failing line fails the test with the visible view tree.
    bool drive(const std::string& script);
    // The screen on top: through what is presented, the top of a navigation stack and the
    // selected tab, from the window's root.
    platform::ViewController* top() const;
    // The text of the label or text field with this name, "(none)" without one.
    std::string text(const std::string& name) const;
    // Scrolls the table to the end of the label that label() finds (asked again after the scroll,
    // since cells are reused) and tells whether the window draws the label's last line there: the
    // label is as tall as every line of its text, and that line shows inside the table.
    ::testing::AssertionResult
    drawsLastLine(platform::TableView& table,
                  const std::function<std::shared_ptr<platform::Label>()>& label) const;
    // A text of 5,000 characters: the five-character sentence 998 times, then kLastWords.
    static std::string fiveThousandCharacters(const std::string& sentence);
    static constexpr const char* kLastWords = "这是全文最后十个字。";

    // The text of the toast on screen; nothing without one.
    static std::optional<std::string> toast();
    // Turns the run loop until a toast with this text was shown (one that came and went under
    // load counts too), then forgets it and those shown before it; later ones stay.
    static bool waitForToast(const std::string& text);
    // The message of the alert on top, or "".
    static std::string shownAlert();
    // The messages of the alerts on screen titled title.
    static std::vector<std::string> alertsTitled(const std::string& title);
    // Dismisses every alert on screen through its cancel button.
    static void dismissAlerts();
    // Turns the run loop until cond holds; generous, the machine may be busy.
    static bool waitFor(const std::function<bool()>& cond, double timeoutSeconds = 30);
    // The requests the stand-in received at path, in order.
    static std::vector<RecordedRequest> requestsTo(const HttpStandin& standin,
                                                   const std::string& path);
    // A main-service request's "requestBody" without the fields every request carries (device
    // and app version); null when the body is no JSON.
    static nlohmann::json ownFields(const RecordedRequest& request);
    // The "requestBody" of each request the stand-in received at path, in order, without the
    // dropped fields; null where a body is no JSON.
    static std::vector<nlohmann::json> bodiesTo(const HttpStandin& standin, const std::string& path,
                                                std::initializer_list<const char*> dropped = {});
    // Answers every later request at path with envelope.
    static void reply(HttpStandin& standin, const std::string& path,
                      const nlohmann::json& envelope);

    // The service that reply and bodiesTo name by path alone: its stand-in, what each of its paths
    // begins with ("/corvane" for the main service) and the fields bodiesTo leaves out.
    void useService(HttpStandin& standin, std::string prefix,
                    std::initializer_list<const char*> dropped = {});
    // Answers every later request at path of the service with envelope.
    void reply(const std::string& path, const nlohmann::json& envelope) const;
    // The "requestBody" of each request to path of the service, in order, without the dropped
    // fields.
    std::vector<nlohmann::json> bodiesTo(const std::string& path) const;

    std::shared_ptr<platform::Window> window;
    std::unique_ptr<platform::UIDriver> driver;
    std::string output; // what the driver printed

private:
    // The service's stand-in or nothing before useService.
    HttpStandin& service() const;

    HttpStandin* m_service = nullptr;
    std::string m_prefix;
    std::vector<const char*> m_dropped;
};

} // namespace test
