#include "tests/support/ScreenHarness.h"

#include "PXLibrary/WritesOnTheirWay.h"

#include "platform/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ToastOverlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace test {

void ScreenHarness::openWindow(double timeScale) {
    platform::Image::takeNamesWithoutPicture(); // asked before the screens of this test
    platform::RunLoop::setTimeScale(timeScale);
    // A status shown in an earlier test must not satisfy waitForToast() in this one.
    platform::ToastOverlay::clearShownStatuses();
    window = std::make_shared<platform::Window>();
    window->makeKeyAndVisible();
    driver = std::make_unique<platform::UIDriver>(*window);
    driver->setOutput([this](const std::string& text) { output += text; });
}

void ScreenHarness::closeWindow() {
    // A write still on its way would tell its outcome over the screens of the next test
    if (!waitFor([] { return WritesOnTheirWay::shared().onTheirWay() == 0; }))
        ADD_FAILURE() << "the test ends with " << WritesOnTheirWay::shared().onTheirWay()
                      << " write(s) on their way";
    for (const auto& alert : platform::AlertOverlay::visibleOverlays())
        alert->dismissWithClickedButtonIndex(0, false);
    // The driver was made from a reference to the window, so it goes first.
    driver.reset();
    window.reset();
    // The tab selector and the time scale belong to the process, not to this window, and would
    // carry over into the next test.
    platform::UIDriver::setTabSelector({});
    platform::UIDriver::settle();
    platform::RunLoop::setTimeScale(1);
    expectEveryPictureFound();
}

void ScreenHarness::expectEveryPictureFound() {
    const auto missing = platform::Image::takeNamesWithoutPicture();
    if (missing.empty())
        return;
    std::string names;
    for (const auto& name : missing)
        names += " \"" + name + "\"";
    ADD_FAILURE() << "the screens asked for pictures that no file of "
                  << platform::Image::resourceDirectory() << " answers:" << names;
}

platform::UIDriver::Result ScreenHarness::run(const std::string& script) {
    return driver->runScript(script);
}

std::string ScreenHarness::fiveThousandCharacters(const std::string& sentence) {
    std::string text;
    // With a sentence of five characters this makes 4990, and kLastWords then marks the end of the
    // text.
    for (int i = 0; i < 998; ++i)
        text += sentence;
    return text + kLastWords;
}

::testing::AssertionResult
ScreenHarness::drawsLastLine(platform::TableView& table,
                             const std::function<std::shared_ptr<platform::Label>()>& label) const {
    // The last line within the label, whose text is centred when the label is taller.
    const auto lastLine = [](const platform::Label& shown) {
        const double width = shown.frame().width;
        const double whole = shown.sizeThatFits({width, 0}).height;
        const double lineHeight = shown.font().lineHeight();
        // In a label 100 high with 60 of text and lines of 20, the text starts at 20 and its last
        // line runs from 60 to 80. Text taller than the label starts at 0.
        const double top = std::max(0.0, (shown.frame().height - whole) / 2);
        return platform::Rect{0, top + whole - lineHeight, width, lineHeight};
    };
    // Three things are checked in turn: the label is high enough for its text, its last line can
    // be scrolled into the table, and the label really changes the pixels there.
    auto shown = label();
    if (!shown)
        return ::testing::AssertionFailure() << "no label";
    const double whole = shown->sizeThatFits({shown->frame().width, 0}).height;
    if (shown->frame().height < whole)
        return ::testing::AssertionFailure()
               << "the label is " << shown->frame().height << " points high, its text " << whole;
    table.scrollRectToVisible(shown->convertRect(lastLine(*shown), &table), false);
    platform::UIDriver::settle();
    // Scrolling may make the table use other cells, so the label is asked for again instead of
    // trusting the one found before.
    shown = label();
    if (!shown)
        return ::testing::AssertionFailure() << "no label after scrolling to its end";
    // Both rectangles are taken in the window's coordinates, the ones the snapshot is cropped in.
    const auto line = shown->convertRect(lastLine(*shown), nullptr);
    const auto visible = table.convertRect(table.bounds(), nullptr);
    if (line.y < visible.y || line.maxY() > visible.maxY())
        return ::testing::AssertionFailure()
               << "the last line, " << line.y << " to " << line.maxY()
               << ", lies outside the table, " << visible.y << " to " << visible.maxY();
    const auto drawn = window->snapshot().cropped(line).pngData();
    // The same strip is taken again with the label hidden; equal PNG bytes mean it drew nothing
    // there. The label is shown again before either result is returned.
    shown->setHidden(true);
    const auto without = window->snapshot().cropped(line).pngData();
    shown->setHidden(false);
    if (drawn == without)
        return ::testing::AssertionFailure() << "nothing of the label shows at its last line";
    return ::testing::AssertionSuccess();
}

// Where run() leaves the result to the caller, this fails the test and adds the driver's dump, so
// the log shows the state the script stopped in.
bool ScreenHarness::drive(const std::string& script) {
    const auto result = run(script);
    if (!result.ok)
        ADD_FAILURE() << "line " << result.line << ": " << result.lineText << ": " << result.message
                      << "\n"
                      << driver->dump();
    return result.ok;
}

// Walks from the root to the screen in front: a presented controller goes before a stack's top,
// and either before a selected tab. With tabs whose selected one is a stack, the result is that
// stack's top screen. An empty stack is returned itself; without a window or root the result is
// null.
platform::ViewController* ScreenHarness::top() const {
    platform::ViewController* screen = window ? window->rootViewController().get() : nullptr;
    while (screen) {
        platform::ViewController* next = screen->presentedViewController();
        if (const auto* stack = dynamic_cast<platform::NavigationController*>(screen);
            !next && stack)
            next = stack->topViewController();
        if (const auto* tabs = dynamic_cast<platform::TabBarController*>(screen); !next && tabs)
            next = tabs->selectedViewController();
        if (!next)
            return screen;
        screen = next;
    }
    return nullptr;
}

std::string ScreenHarness::text(const std::string& name) const {
    const auto view = driver->find("@" + name);
    if (const auto* label = dynamic_cast<const platform::Label*>(view.get()))
        return label->text();
    if (const auto* field = dynamic_cast<const platform::TextField*>(view.get()))
        return field->text();
    // Stands for a name not found as well as for a view that is neither a label nor a text field.
    return "(none)";
}

std::optional<std::string> ScreenHarness::toast() {
    const auto overlay = platform::ToastOverlay::current();
    if (!overlay)
        return std::nullopt;
    return overlay->status();
}

bool ScreenHarness::waitForToast(const std::string& text) {
    return platform::ToastOverlay::waitForShownStatus(text, 10);
}

// Only the last overlay in the list is looked at. The result is empty when there is none or when
// it is not an AlertView, even if one lies further down.
std::string ScreenHarness::shownAlert() {
    const auto alerts = platform::AlertOverlay::visibleOverlays();
    const auto* alert =
        alerts.empty() ? nullptr : dynamic_cast<platform::AlertView*>(alerts.back().get());
    return alert ? alert->message() : std::string();
}

std::vector<std::string> ScreenHarness::alertsTitled(const std::string& title) {
    std::vector<std::string> messages;
    for (const auto& overlay : platform::AlertOverlay::visibleOverlays())
        if (const auto* alert = dynamic_cast<const platform::AlertView*>(overlay.get());
            alert && alert->title() == title)
            messages.push_back(alert->message());
    return messages;
}

void ScreenHarness::dismissAlerts() {
    // Each alert is closed by its own cancel button, whichever index that has, whereas
    // closeWindow() uses index 0.
    for (const auto& alert : platform::AlertOverlay::visibleOverlays())
        alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
    platform::UIDriver::settle();
}

// The run loop turns during the wait, so work queued on it can still make the condition true.
bool ScreenHarness::waitFor(const std::function<bool()>& cond, double timeoutSeconds) {
    return platform::RunLoop::runUntil(cond, timeoutSeconds);
}

std::vector<RecordedRequest> ScreenHarness::requestsTo(const HttpStandin& standin,
                                                       const std::string& path) {
    std::vector<RecordedRequest> found;
    for (auto& request : standin.requests())
        if (request.path == path)
            found.push_back(request);
    return found;
}

namespace {

nlohmann::json fieldsWithout(const RecordedRequest& request,
                             const std::vector<const char*>& dropped) {
    // A missing field is parsed as "", which like malformed JSON is discarded and becomes null.
    // The lists built from this so keep an entry for each matching request.
    auto fields = nlohmann::json::parse(request.field("requestBody").value_or(""), nullptr, false);
    if (fields.is_discarded())
        return nullptr;
    // Erasing by name throws on anything but an object, so a body that is an array, say, is
    // returned whole.
    if (fields.is_object())
        for (const char* name : dropped)
            fields.erase(name);
    return fields;
}

} // namespace

nlohmann::json ScreenHarness::ownFields(const RecordedRequest& request) {
    return fieldsWithout(request, {"deviceId", "appVersion"});
}

std::vector<nlohmann::json> ScreenHarness::bodiesTo(const HttpStandin& standin,
                                                    const std::string& path,
                                                    std::initializer_list<const char*> dropped) {
    std::vector<nlohmann::json> bodies;
    for (const auto& request : requestsTo(standin, path))
        bodies.push_back(fieldsWithout(request, dropped));
    return bodies;
}

void ScreenHarness::reply(HttpStandin& standin, const std::string& path,
                          const nlohmann::json& envelope) {
    standin.on(path,
               [text = envelope.dump()](const RecordedRequest&) { return Reply::json(text); });
}

void ScreenHarness::useService(HttpStandin& standin, std::string prefix,
                               std::initializer_list<const char*> dropped) {
    m_service = &standin;
    m_prefix = std::move(prefix);
    m_dropped.assign(dropped.begin(), dropped.end());
}

void ScreenHarness::reply(const std::string& path, const nlohmann::json& envelope) const {
    // Prefix and path are joined as they stand, with no slash put between: "/app" and "login"
    // would make "/applogin".
    reply(service(), m_prefix + path, envelope);
}

std::vector<nlohmann::json> ScreenHarness::bodiesTo(const std::string& path) const {
    std::vector<nlohmann::json> bodies;
    for (const auto& request : requestsTo(service(), m_prefix + path))
        bodies.push_back(fieldsWithout(request, m_dropped));
    return bodies;
}

HttpStandin& ScreenHarness::service() const {
    // The exception names the forgotten call, where using the null pointer would be undefined.
    if (!m_service)
        throw std::logic_error("no service: call useService first");
    return *m_service;
}

} // namespace test
