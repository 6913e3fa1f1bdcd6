#include "platform/ui/UIDriver.h"

#include "platform/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ToastOverlay.h"
#include "platform/ui/Window.h"
#include "platform/ui/internal/Animator.h"
#include "platform/ui/internal/QtBridge.h"
#include "platform/ui/internal/ViewWidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <utility>

namespace platform {
namespace {

constexpr double kProgressWaitSeconds = 10.0;

struct Token {
    std::string text;
    bool quoted = false;
};

// Splits a command line into words and "quoted texts" (\" and \\ escape inside quotes).
bool tokenize(const std::string& line, std::vector<Token>& out, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        Token token;
        if (line[i] == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '\\' && i < line.size()) {
                    token.text += line[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    token.text += c;
                }
            }
            if (!closed) {
                error = "unterminated quoted text";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t')
                token.text += line[i++];
        }
        out.push_back(std::move(token));
    }
    return true;
}

std::string targetText(const Token& t) {
    return t.quoted ? "\"" + t.text + "\"" : t.text;
}

bool isTarget(const Token& t) {
    return t.quoted || (t.text.size() > 1 && t.text[0] == '@');
}

// The number a token spells, or nothing.
std::optional<double> number(const Token& t) {
    if (t.quoted || t.text.empty())
        return std::nullopt;
    try {
        std::size_t used = 0;
        const double value = std::stod(t.text, &used);
        return used == t.text.size() && std::isfinite(value) ? std::optional(value) : std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

// The view itself when it scrolls, else the nearest scroll view holding it.
ScrollView* enclosingScrollView(View* view) {
    for (; view; view = view->superview())
        if (auto* scroll = dynamic_cast<ScrollView*>(view))
            return scroll;
    return nullptr;
}

std::function<bool(std::size_t)>& tabSelector() {
    static std::function<bool(std::size_t)> selector;
    return selector;
}

std::string formatNumber(double v) {
    std::ostringstream out;
    out << (std::abs(v - std::round(v)) < 1e-9 ? std::round(v) : v);
    return out.str();
}

// The navigation stack the user sees: in the top screen, through the selected tab.
NavigationController* visibleNavigation(Window& window) {
    ViewController* vc = window.topScreen();
    NavigationController* found = nullptr;
    while (vc) {
        if (auto* nav = dynamic_cast<NavigationController*>(vc)) {
            found = nav;
            vc = nav->topViewController();
        } else if (auto* tabs = dynamic_cast<TabBarController*>(vc)) {
            vc = tabs->selectedViewController();
        } else {
            break;
        }
    }
    return found;
}

TabBarController* rootTabs(Window& window) {
    return dynamic_cast<TabBarController*>(window.rootViewController().get());
}

} // namespace

UIDriver::UIDriver(Window& window)
    : m_window(window), m_output([](const std::string& text) {
          std::fputs(text.c_str(), stdout);
          std::fflush(stdout);
      }) {}

void UIDriver::setTabSelector(std::function<bool(std::size_t)> selector) {
    tabSelector() = std::move(selector);
}

void UIDriver::settle() {
    QCoreApplication::processEvents();
    RunLoop::runUntil([] { return !detail::Animator::shared().hasRunning(); }, 5.0);
    QCoreApplication::processEvents();
}

bool UIDriver::isVisible(const View& view) const {
    if (view.window() != &m_window)
        return false;
    QWidget* top = m_window.widget();
    QRectF area;
    bool first = true;
    for (const View* v = &view; v; v = v->superview()) {
        if (v->isHidden() || v->alpha() <= 0.01 || !v->widget())
            return false;
        const QWidget* w = v->widget();
        const QRectF r(w->mapTo(top, QPoint(0, 0)), QSizeF(w->size()));
        area = first ? r : area.intersected(r);
        first = false;
    }
    return !area.isEmpty();
}

std::shared_ptr<View> UIDriver::find(const std::string& target) const {
    const bool byName = !target.empty() && target[0] == '@';
    std::string value = byName ? target.substr(1) : target;
    if (!byName && value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    // Front-most first: the last subview is on top.
    std::function<std::shared_ptr<View>(const std::shared_ptr<View>&)> search =
        [&](const std::shared_ptr<View>& v) -> std::shared_ptr<View> {
        if (v->isHidden())
            return nullptr;
        const auto& subs = v->subviews();
        for (auto it = subs.rbegin(); it != subs.rend(); ++it)
            if (auto found = search(*it))
                return found;
        const bool match = byName ? v->name() == value : v->displayedText() == value;
        return match && isVisible(*v) ? v : nullptr;
    };
    const auto& subs = m_window.subviews();
    for (auto it = subs.rbegin(); it != subs.rend(); ++it)
        if (auto found = search(*it))
            return found;
    return nullptr;
}

namespace {

// Where a finger touches a view: the widget under the view's centre, and the point there.
struct Touch {
    QPointer<QWidget> widget;
    QPointF local;
    QPointF global;
};

// The touch of "press" until its "release".
Touch& pressedTouch() {
    static Touch touch;
    return touch;
}

void send(const Touch& touch, QEvent::Type type) {
    if (!touch.widget)
        return;
    QMouseEvent event(type, touch.local, touch.global, Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(touch.widget, &event);
}

} // namespace

std::optional<std::string> UIDriver::touch(const View& view, int qtEventType) {
    const auto type = static_cast<QEvent::Type>(qtEventType);
    if (!isVisible(view))
        return "not visible";
    QWidget* top = m_window.widget();
    QWidget* target = view.widget();
    const QPointF center = QPointF(target->mapTo(top, QPoint(0, 0))) +
                           QPointF(target->width() / 2.0, target->height() / 2.0);
    auto hitAtCenter = [&] {
        QWidget* hit = top->childAt(center.toPoint());
        return hit ? hit : top;
    };
    // A user waits for a progress indicator to go before tapping what it covers.
    auto coveringProgress = [&](QWidget* hit) -> const View* {
        for (QWidget* w = hit; w && w != target; w = w->parentWidget())
            if (auto* v = dynamic_cast<detail::ViewWidget*>(w);
                v && dynamic_cast<const ProgressHUD*>(v->owner()))
                return v->owner();
        return nullptr;
    };
    if (coveringProgress(hitAtCenter()))
        RunLoop::runUntil([&] { return !coveringProgress(hitAtCenter()); }, kProgressWaitSeconds);
    QWidget* hit = hitAtCenter();
    const bool related = hit == target || target->isAncestorOf(hit) || hit->isAncestorOf(target);
    if (!related) {
        auto* hitView = dynamic_cast<detail::ViewWidget*>(hit);
        std::string cover = hitView && hitView->owner() ? hitView->owner()->className() : "view";
        if (hitView && hitView->owner() && !hitView->owner()->name().empty())
            cover += " @" + hitView->owner()->name();
        return "covered by " + cover;
    }
    const Touch at{.widget = hit,
                   .local = center - QPointF(hit->mapTo(top, QPoint(0, 0))),
                   .global = QPointF(top->mapToGlobal(center.toPoint()))};
    send(at, QEvent::MouseButtonPress);
    if (type == QEvent::MouseButtonRelease)
        send(at, QEvent::MouseButtonRelease);
    else
        pressedTouch() = at;
    settle();
    return std::nullopt;
}

bool UIDriver::tap(const View& view, std::string* why) {
    const auto failed = touch(view, QEvent::MouseButtonRelease);
    if (failed && why)
        *why = *failed;
    return !failed;
}

UIDriver::Result UIDriver::fail(const std::string& message) const {
    Result r;
    r.ok = false;
    r.message = message;
    return r;
}

UIDriver::Result UIDriver::runCommand(const std::string& command) {
    std::vector<Token> tokens;
    std::string error;
    if (!tokenize(command, tokens, error))
        return fail(error);
    if (tokens.empty())
        return {};
    const std::string verb = tokens[0].quoted ? std::string() : tokens[0].text;
    const std::size_t args = tokens.size() - 1;
    auto needTarget = [&](std::size_t index) -> std::optional<Result> {
        if (tokens.size() <= index || !isTarget(tokens[index]))
            return fail(verb + " needs a target: @name or \"text\"");
        return std::nullopt;
    };
    auto missing = [&](const Token& t) { return fail("no visible view " + targetText(t)); };

    if (verb == "tap") {
        if (auto r = needTarget(1))
            return *r;
        auto view = find(targetText(tokens[1]));
        if (!view)
            return missing(tokens[1]);
        std::string why;
        if (!tap(*view, &why))
            return fail("cannot tap " + targetText(tokens[1]) + ": " + why);
        return {};
    }
    if (verb == "press") {
        if (auto r = needTarget(1))
            return *r;
        auto view = find(targetText(tokens[1]));
        if (!view)
            return missing(tokens[1]);
        if (auto why = touch(*view, QEvent::MouseButtonPress))
            return fail("cannot press " + targetText(tokens[1]) + ": " + *why);
        return {};
    }
    if (verb == "release") {
        Touch pressed = std::exchange(pressedTouch(), {});
        if (!pressed.widget)
            return fail("release: nothing is pressed");
        send(pressed, QEvent::MouseButtonRelease);
        settle();
        return {};
    }
    if (verb == "type") {
        if (auto r = needTarget(1))
            return *r;
        if (args < 2 || !tokens[2].quoted)
            return fail("type needs the text in quotes");
        auto view = find(targetText(tokens[1]));
        if (!view)
            return missing(tokens[1]);
        if (!view->replaceTypedText(tokens[2].text))
            return fail(targetText(tokens[1]) + " is not a text field or text view");
        settle();
        return {};
    }
    if (verb == "return") {
        if (auto r = needTarget(1))
            return *r;
        auto view = find(targetText(tokens[1]));
        if (!view)
            return missing(tokens[1]);
        auto* field = dynamic_cast<TextField*>(view.get());
        if (!field)
            return fail(targetText(tokens[1]) + " is not a text field");
        field->pressReturn();
        settle();
        return {};
    }
    if (verb == "tab") {
        if (args != 1 || tokens[1].quoted || tokens[1].text.empty() ||
            tokens[1].text.find_first_not_of("0123456789") != std::string::npos)
            return fail("tab needs a tab number (0 is the first tab)");
        const std::size_t index = std::stoul(tokens[1].text);
        bool done = false;
        if (tabSelector()) {
            done = tabSelector()(index);
        } else if (auto* tabs = rootTabs(m_window);
                   tabs && index < tabs->viewControllers().size()) {
            tabs->setSelectedIndex(index);
            done = true;
        }
        if (!done)
            return fail("there is no tab " + tokens[1].text);
        settle();
        return {};
    }
    if (verb == "back") {
        NavigationController* nav = visibleNavigation(m_window);
        if (!nav)
            return fail("no navigation stack on screen");
        auto& bar = nav->navigationBar();
        if (auto left = bar.leftView(); left && !nav->isNavigationBarHidden() && isVisible(*left)) {
            std::string why;
            if (!tap(*left, &why))
                return fail("cannot tap the back item: " + why);
            return {};
        }
        if (nav->viewControllers().size() < 2)
            return fail("nothing to go back to");
        nav->popViewControllerAnimated(true);
        settle();
        return {};
    }
    if (verb == "alert") {
        if (args != 1 || !tokens[1].quoted)
            return fail("alert needs the button text in quotes");
        auto overlays = AlertOverlay::visibleOverlays();
        if (overlays.empty())
            return fail("no alert or action sheet on screen");
        auto& top = overlays.back();
        for (auto& button : top->buttons()) {
            if (button && button->currentTitle() == tokens[1].text) {
                std::string why;
                if (!tap(*button, &why))
                    return fail("cannot tap \"" + tokens[1].text + "\": " + why);
                return {};
            }
        }
        std::string titles;
        for (int i = 0; i < top->numberOfButtons(); ++i)
            titles += (i ? ", \"" : "\"") + top->buttonTitleAtIndex(i) + "\"";
        return fail("the alert has no button \"" + tokens[1].text + "\" (it has " + titles + ")");
    }
    // The optional time-out after the target (10 s).
    auto timeout = [&](double& value) -> std::optional<Result> {
        value = 10;
        if (args < 2)
            return std::nullopt;
        if (const auto given = number(tokens[2]); given && *given >= 0) {
            value = *given;
            return std::nullopt;
        }
        return fail(verb + ": bad number of seconds '" + tokens[2].text + "'");
    };
    if (verb == "wait") {
        if (auto r = needTarget(1))
            return *r;
        double seconds = 10;
        if (auto r = timeout(seconds))
            return *r;
        const std::string target = targetText(tokens[1]);
        if (!RunLoop::runUntil([&] { return find(target) != nullptr; }, seconds))
            return fail(target + " did not appear within " + formatNumber(seconds) + " s");
        settle();
        return {};
    }
    if (verb == "wait-toast") {
        if (args < 1 || !tokens[1].quoted)
            return fail("wait-toast needs the text in quotes");
        double seconds = 10;
        if (auto r = timeout(seconds))
            return *r;
        const auto& shown = ToastOverlay::shownStatuses();
        const bool seen = RunLoop::runUntil(
            [&] { return std::find(shown.begin(), shown.end(), tokens[1].text) != shown.end(); },
            seconds);
        if (!seen)
            return fail("no toast \"" + tokens[1].text + "\" within " + formatNumber(seconds) +
                        " s");
        ToastOverlay::clearShownStatuses();
        return {};
    }
    if (verb == "scroll") {
        if (auto r = needTarget(1))
            return *r;
        const auto dx = args == 3 ? number(tokens[2]) : std::nullopt;
        const auto dy = args == 3 ? number(tokens[3]) : std::nullopt;
        if (!dx || !dy)
            return fail("scroll needs a target and two distances in points");
        auto view = find(targetText(tokens[1]));
        if (!view)
            return missing(tokens[1]);
        ScrollView* scroll = enclosingScrollView(view.get());
        if (!scroll || !isVisible(*scroll))
            return fail("no scroll view under " + targetText(tokens[1]));
        scroll->dragBy({*dx, *dy});
        settle();
        return {};
    }
    if (verb == "expect" || verb == "expect-not") {
        if (auto r = needTarget(1))
            return *r;
        const bool present = find(targetText(tokens[1])) != nullptr;
        if (verb == "expect" && !present)
            return missing(tokens[1]);
        if (verb == "expect-not" && present)
            return fail(targetText(tokens[1]) + " is on screen");
        return {};
    }
    if (verb == "dump") {
        m_output(dump());
        return {};
    }
    if (verb == "shot") {
        if (args != 1)
            return fail("shot needs a file name");
        const std::filesystem::path file = tokens[1].text;
        std::error_code ec;
        if (file.has_parent_path())
            std::filesystem::create_directories(file.parent_path(), ec);
        settle();
        if (!m_window.screenshot().writePng(file))
            return fail("cannot write " + file.string());
        return {};
    }
    if (verb == "pause") {
        if (args != 1 || tokens[1].text.find_first_not_of("0123456789") != std::string::npos ||
            tokens[1].text.empty())
            return fail("pause needs milliseconds");
        RunLoop::runFor(std::stod(tokens[1].text) / 1000.0);
        return {};
    }
    if (verb == "quit") {
        Result r;
        r.quit = true;
        return r;
    }
    return fail("unknown command '" + tokens[0].text + "'");
}

UIDriver::Result UIDriver::runScript(const std::string& script) {
    std::istringstream in(script);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#')
            continue;
        Result r = runCommand(line);
        if (!r.ok) {
            r.line = number;
            r.lineText = line;
            return r;
        }
        if (r.quit)
            return r;
    }
    return {};
}

std::string UIDriver::dumpView(const View& view, int depth) const {
    if (view.isHidden())
        return {};
    std::string out(std::size_t(depth) * 2, ' ');
    out += view.className();
    if (!view.name().empty())
        out += " @" + view.name();
    if (auto text = view.displayedText(); text && !text->empty())
        out += " \"" + *text + "\"";
    const Rect f = view.frame();
    out += " (" + formatNumber(f.x) + ", " + formatNumber(f.y) + ", " + formatNumber(f.width) +
           ", " + formatNumber(f.height) + ")\n";
    for (const auto& sub : view.subviews())
        out += dumpView(*sub, depth + 1);
    return out;
}

std::string UIDriver::dump() const {
    return dumpView(m_window, 0);
}

} // namespace platform
