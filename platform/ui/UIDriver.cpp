/*
 * Drives a window by text commands, as a user's finger and keyboard would. runScript() feeds lines
 * to runCommand(), which splits a line into tokens and looks its first word up in Verbs::kTable;
 * the handler checks its words, finds the view with find() and acts on it. Taps and presses go
 * through touch(), which sends Qt mouse events to the widget at the view's centre, and settle()
 * then lets events and animations finish before the next command. The held press and the tab
 * selector are process-wide, so drivers share them.
 */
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

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>
#include <variant>

namespace platform {
namespace {

// How long touch() waits for a progress indicator to go before it reports the view as covered.
constexpr double kProgressWaitSeconds = 10.0;

// The quoted flag outlives the quotes, so that "5" is a text while 5 is a number, and "@x" is a
// text while @x is a name.
struct Token {
    std::string text;
    bool quoted = false;
};

// Splits a command line into words and "quoted texts" (\" and \\ escape inside quotes).
bool tokenize(const std::string& line, std::vector<Token>& out, std::string& error) {
    // The line type @name "a \"b\"" gives three tokens: type, @name and the quoted a "b".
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
                // The byte after a backslash is taken as it is, so \n yields the letter n and not
                // a newline. A backslash at the very end of the line is kept as text, and the
                // quote then counts as unterminated.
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
            // A quote inside a bare word is an ordinary character, so ab"c is one token. After a
            // closing quote a new token begins even without a space: "a"b makes two.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t')
                token.text += line[i++];
        }
        out.push_back(std::move(token));
    }
    return true;
}

std::string targetText(const Token& t) {
    // The quotes are put back because find() tells texts from names by the first character.
    // Escapes are not restored, which works since find() strips just the outer pair.
    return t.quoted ? "\"" + t.text + "\"" : t.text;
}

bool isTarget(const Token& t) {
    // A lone @ has no name after it and is refused.
    return t.quoted || (t.text.size() > 1 && t.text[0] == '@');
}

// The number a token spells, or nothing.
std::optional<double> number(const Token& t) {
    // A quoted number is text, whatever it spells.
    if (t.quoted || t.text.empty())
        return std::nullopt;
    try {
        std::size_t used = 0;
        const double value = std::stod(t.text, &used);
        // std::stod stops at the first character it cannot use: for 12px it reads 2 of 4, so the
        // token is refused. It also accepts inf and nan, which the finite test keeps out.
        return used == t.text.size() && std::isfinite(value) ? std::optional(value) : std::nullopt;
    } catch (...) {
        // std::stod throws when there is no number at all or when it is out of range; both mean
        // that the token is no number.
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
    // While this is empty, the tab command falls back on the window's root tab bar controller.
    static std::function<bool(std::size_t)> selector;
    return selector;
}

std::string formatNumber(double v) {
    std::ostringstream out;
    // Values within 1e-9 of a whole number are rounded to it; others print with the stream's
    // default six significant digits, so 44.5 stays 44.5 and 1234.567 becomes 1234.57.
    out << (std::abs(v - std::round(v)) < 1e-9 ? std::round(v) : v);
    return out.str();
}

// The navigation stack the user sees: in the top screen, through the selected tab.
NavigationController* visibleNavigation(Window& window) {
    ViewController* vc = window.topScreen();
    NavigationController* found = nullptr;
    while (vc) {
        // Going down, the last stack met replaces the one before, so the innermost wins: from tabs
        // to a stack to a plain screen, the result is that stack. A controller of another kind
        // ends the walk.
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
          // Flushed after each text, so a program reading the output through a pipe gets it at
          // once.
          std::fputs(text.c_str(), stdout);
          std::fflush(stdout);
      }) {}

void UIDriver::setTabSelector(std::function<bool(std::size_t)> selector) {
    tabSelector() = std::move(selector);
}

void UIDriver::settle() {
    // Events handled here may start animations, and the end of an animation may post more events,
    // hence the second pass. The 5 seconds bound the wait for an animation that does not end.
    QCoreApplication::processEvents();
    RunLoop::runUntil([] { return !detail::Animator::shared().hasRunning(); }, 5.0);
    QCoreApplication::processEvents();
    // A step is over as an event of the app's is: what it let go goes now, though a script of
    // the app's own runs inside one call of the loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool UIDriver::isVisible(const View& view) const {
    // A view in another window, or in none, is not visible to this driver.
    if (view.window() != &m_window)
        return false;
    QWidget* top = m_window.widget();
    QRectF area;
    bool first = true;
    for (const View* v = &view; v; v = v->superview()) {
        // One hidden, nearly transparent or widget-less view on the way up is enough to hide what
        // it holds.
        if (v->isHidden() || v->alpha() <= 0.01 || !v->widget())
            return false;
        // The view's own frame; an ancestor's widget may have grown over what it does not clip.
        const QWidget* w = v->widget();
        const QSizeF size = first ? detail::toQRectF(v->frame()).size() : QSizeF(w->size());
        const QRectF r(w->mapTo(top, QPoint(0, 0)), size);
        // Ancestor by ancestor the area shrinks to what they share: a view 40 wide at x 300 in a
        // window 320 wide keeps 20 and counts as visible, while one scrolled out of its container
        // keeps nothing. A sibling lying on top goes unnoticed here; touch() finds that.
        area = first ? r : area.intersected(r);
        first = false;
    }
    return !area.isEmpty();
}

std::shared_ptr<View> UIDriver::find(const std::string& target) const {
    // Three forms are taken: @name, a text in quotes, and a bare text. The quotes let a text that
    // starts with @ be searched for as a text.
    const bool byName = !target.empty() && target[0] == '@';
    std::string value = byName ? target.substr(1) : target;
    if (!byName && value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    // Front-most first: the last subview is on top.
    std::function<std::shared_ptr<View>(const std::shared_ptr<View>&)> search =
        [&](const std::shared_ptr<View>& v) -> std::shared_ptr<View> {
        // Nothing inside a hidden view can be seen, so the whole branch is skipped.
        if (v->isHidden())
            return nullptr;
        // Subviews are searched before the view holding them, so when a button and its label show
        // the same text, the label is found.
        const auto& subs = v->subviews();
        for (auto it = subs.rbegin(); it != subs.rend(); ++it)
            if (auto found = search(*it))
                return found;
        // The whole text must match, and a view that displays none does not match even an empty
        // text. A match that is not visible is passed over and the search goes on.
        const bool match = byName ? v->name() == value : v->displayedText() == value;
        return match && isVisible(*v) ? v : nullptr;
    };
    // The search starts below the window, so the window itself is not found.
    const auto& subs = m_window.subviews();
    for (auto it = subs.rbegin(); it != subs.rend(); ++it)
        if (auto found = search(*it))
            return found;
    return nullptr;
}

namespace {

// Where a finger touches a view: the widget under the view's centre, and the point there.
struct Touch {
    // Becomes null when Qt deletes the widget: a tap whose press closes the screen then sends no
    // release to a dead widget.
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
    // Qt wants the button that caused the event and also the buttons held after it: left after a
    // press, none after a release.
    QMouseEvent event(type, touch.local, touch.global, Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    // Delivery happens inside this call, which is why the event can live on the stack.
    QApplication::sendEvent(touch.widget, &event);
}

} // namespace

std::optional<std::string> UIDriver::touch(const View& view, int qtEventType) {
    // A release asks for a full tap, press and release; another type leaves the press held for the
    // release command. The answer is empty on success, else the reason for failure.
    const auto type = static_cast<QEvent::Type>(qtEventType);
    if (!isVisible(view))
        return "not visible";
    QWidget* top = m_window.widget();
    QWidget* target = view.widget();
    // The view's centre in the coordinates of the window's widget, where the hit test is made.
    const QPointF center = QPointF(target->mapTo(top, QPoint(0, 0))) +
                           QPointF(view.frame().width / 2.0, view.frame().height / 2.0);
    auto hitAtCenter = [&] {
        QWidget* hit = top->childAt(center.toPoint());
        // QWidget::childAt() gives null where no child lies, and the touch then falls on the
        // window's own widget.
        return hit ? hit : top;
    };
    // A user waits for a progress indicator to go before tapping what it covers.
    auto coveringProgress = [&](QWidget* hit) -> const View* {
        // Climbs from the widget hit and stops at the target, so an indicator that itself contains
        // the target does not count as covering it.
        for (QWidget* w = hit; w && w != target; w = w->parentWidget())
            if (auto* v = dynamic_cast<detail::ViewWidget*>(w);
                v && dynamic_cast<const ProgressHUD*>(v->owner()))
                return v->owner();
        return nullptr;
    };
    // The hit test is repeated on each turn of the loop, since what lies at the centre changes
    // while the app runs. When the time runs out, the check below reports the indicator as the
    // cover.
    if (coveringProgress(hitAtCenter()))
        RunLoop::runUntil([&] { return !coveringProgress(hitAtCenter()); }, kProgressWaitSeconds);
    QWidget* hit = hitAtCenter();
    // A touch on a label inside a button still reaches the button, so a hit inside the target is
    // accepted; so is a hit on a widget that contains the target. Anything else lies over it.
    const bool related = hit == target || target->isAncestorOf(hit) || hit->isAncestorOf(target);
    if (!related) {
        // The message names the class and, if there is one, the name of the covering view; a plain
        // Qt widget is called just "view".
        auto* hitView = dynamic_cast<detail::ViewWidget*>(hit);
        std::string cover = hitView && hitView->owner() ? hitView->owner()->className() : "view";
        if (hitView && hitView->owner() && !hitView->owner()->name().empty())
            cover += " @" + hitView->owner()->name();
        return "covered by " + cover;
    }
    // With the centre at (100, 60) and the hit widget's corner at (80, 50), the local point is
    // (20, 10).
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
    // why may be null when the caller does not need the reason.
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

namespace {

// A command line: its verb and the words after it.
struct Command {
    UIDriver& driver;
    std::vector<Token> tokens;
    std::string verb;

    // Needs at least the verb, or the subtraction wraps around; runCommand() returns before any
    // handler when a line has no tokens.
    std::size_t args() const { return tokens.size() - 1; }
    UIDriver::Result fail(const std::string& message) const {
        UIDriver::Result r;
        r.ok = false;
        r.message = message;
        return r;
    }
    // A failure when the word at index is no target.
    std::optional<UIDriver::Result> needTarget(std::size_t index) const {
        if (tokens.size() <= index || !isTarget(tokens[index]))
            return fail(verb + " needs a target: @name or \"text\"");
        return std::nullopt;
    }
    UIDriver::Result missing(const Token& t) const {
        return fail("no visible view " + targetText(t));
    }
    // The view of the target after the verb, or the failure that it is not there.
    std::variant<std::shared_ptr<View>, UIDriver::Result> target() const {
        // The word is checked before the search, so a forgotten target is not reported as a view
        // that is missing.
        if (auto r = needTarget(1))
            return *r;
        // The handler holds the view by shared pointer, so it stays alive even if the action takes
        // it off the screen.
        if (auto view = driver.find(targetText(tokens[1])))
            return view;
        return missing(tokens[1]);
    }
    // The optional time-out after the target (10 s).
    std::optional<UIDriver::Result> timeout(double& value) const {
        value = 10;
        if (args() < 2)
            return std::nullopt;
        // The time-out is the word after the target. A negative number is refused like a word that
        // is no number, while 0 is accepted.
        if (const auto given = number(tokens[2]); given && *given >= 0) {
            value = *given;
            return std::nullopt;
        }
        return fail(verb + ": bad number of seconds '" + tokens[2].text + "'");
    }
};

} // namespace

// The commands, one handler a verb.
struct UIDriver::Verbs {
    using Handler = Result (*)(const Command&);

    static Result tap(const Command& c) {
        const auto view = c.target();
        if (const auto* failed = std::get_if<Result>(&view))
            return *failed;
        std::string why;
        if (!c.driver.tap(*std::get<0>(view), &why))
            return c.fail("cannot tap " + targetText(c.tokens[1]) + ": " + why);
        return {};
    }

    static Result press(const Command& c) {
        const auto view = c.target();
        if (const auto* failed = std::get_if<Result>(&view))
            return *failed;
        // Sends no release; touch() remembers where the press went.
        if (auto why = c.driver.touch(*std::get<0>(view), QEvent::MouseButtonPress))
            return c.fail("cannot press " + targetText(c.tokens[1]) + ": " + *why);
        return {};
    }

    static Result release(const Command& c) {
        // The record is emptied as it is taken, so a second release fails. It fails too when the
        // pressed widget has been deleted meanwhile.
        Touch pressed = std::exchange(pressedTouch(), {});
        if (!pressed.widget)
            return c.fail("release: nothing is pressed");
        send(pressed, QEvent::MouseButtonRelease);
        settle();
        return {};
    }

    static Result type(const Command& c) {
        if (auto r = c.needTarget(1))
            return *r;
        // The text must be quoted so that spaces and an empty text are plain to see; "" empties
        // the view.
        if (c.args() < 2 || !c.tokens[2].quoted)
            return c.fail("type needs the text in quotes");
        const auto view = c.target();
        if (const auto* failed = std::get_if<Result>(&view))
            return *failed;
        // False means that this kind of view takes no text.
        if (!std::get<0>(view)->replaceTypedText(c.tokens[2].text))
            return c.fail(targetText(c.tokens[1]) + " is not a text field or text view");
        settle();
        return {};
    }

    static Result pressReturn(const Command& c) {
        const auto view = c.target();
        if (const auto* failed = std::get_if<Result>(&view))
            return *failed;
        // Return is a text field's action; a text view gets a message instead.
        auto* field = dynamic_cast<TextField*>(std::get<0>(view).get());
        if (!field)
            return c.fail(targetText(c.tokens[1]) + " is not a text field");
        field->pressReturn();
        settle();
        return {};
    }

    static Result tab(const Command& c) {
        // With a wrong count of words an empty token takes the place of the argument, and the
        // const reference keeps that temporary alive to the end of the handler.
        const auto& word = c.tokens.size() == 2 ? c.tokens[1] : Token{};
        if (c.args() != 1 || word.quoted || word.text.empty() ||
            word.text.find_first_not_of("0123456789") != std::string::npos)
            return c.fail("tab needs a tab number (0 is the first tab)");
        const std::size_t index = std::stoul(word.text);
        bool done = false;
        // A selector set by the app decides alone, and its false means that there is no such tab.
        // Without one the index is checked against the root controller's tabs.
        if (tabSelector()) {
            done = tabSelector()(index);
        } else if (auto* tabs = rootTabs(c.driver.m_window);
                   tabs && index < tabs->viewControllers().size()) {
            tabs->setSelectedIndex(index);
            done = true;
        }
        if (!done)
            return c.fail("there is no tab " + word.text);
        settle();
        return {};
    }

    static Result back(const Command& c) {
        NavigationController* nav = visibleNavigation(c.driver.m_window);
        if (!nav)
            return c.fail("no navigation stack on screen");
        auto& bar = nav->navigationBar();
        // A visible left item is tapped as a user would, so its own action runs, whatever it does.
        // The direct pop serves screens whose bar or left item is not showing.
        if (auto left = bar.leftView();
            left && !nav->isNavigationBarHidden() && c.driver.isVisible(*left)) {
            std::string why;
            if (!c.driver.tap(*left, &why))
                return c.fail("cannot tap the back item: " + why);
            return {};
        }
        // The first screen of a stack has nothing under it to return to.
        if (nav->viewControllers().size() < 2)
            return c.fail("nothing to go back to");
        nav->popViewControllerAnimated(true);
        settle();
        return {};
    }

    static Result alert(const Command& c) {
        if (c.args() != 1 || !c.tokens[1].quoted)
            return c.fail("alert needs the button text in quotes");
        const std::string& title = c.tokens[1].text;
        auto overlays = AlertOverlay::visibleOverlays();
        if (overlays.empty())
            return c.fail("no alert or action sheet on screen");
        // Just the last overlay is searched, so an alert beneath it cannot be answered first.
        auto& top = overlays.back();
        for (auto& button : top->buttons()) {
            if (button && button->currentTitle() == title) {
                std::string why;
                if (!c.driver.tap(*button, &why))
                    return c.fail("cannot tap \"" + title + "\": " + why);
                // Returns straight after the tap, which may close the alert and change the buttons
                // being looped over.
                return {};
            }
        }
        std::string titles;
        // Lists the titles that do exist, as in "OK", "Cancel", so that a wrong script line can be
        // corrected from the message.
        for (int i = 0; i < top->numberOfButtons(); ++i)
            titles += (i ? ", \"" : "\"") + top->buttonTitleAtIndex(i) + "\"";
        return c.fail("the alert has no button \"" + title + "\" (it has " + titles + ")");
    }

    static Result wait(const Command& c) {
        if (auto r = c.needTarget(1))
            return *r;
        double seconds = 10;
        if (auto r = c.timeout(seconds))
            return *r;
        const std::string target = targetText(c.tokens[1]);
        // The search is repeated while the loop runs, so a view that is found but not yet visible
        // keeps the wait going.
        if (!RunLoop::runUntil([&] { return c.driver.find(target) != nullptr; }, seconds))
            return c.fail(target + " did not appear within " + formatNumber(seconds) + " s");
        settle();
        return {};
    }

    static Result waitToast(const Command& c) {
        // Toasts are matched by text alone, so an @name is refused here.
        if (c.args() < 1 || !c.tokens[1].quoted)
            return c.fail("wait-toast needs the text in quotes");
        double seconds = 10;
        if (auto r = c.timeout(seconds))
            return *r;
        const std::string& text = c.tokens[1].text;
        // A status found is used up: two waits for the same text need two toasts.
        if (!ToastOverlay::waitForShownStatus(text, seconds))
            return c.fail("no toast \"" + text + "\" within " + formatNumber(seconds) + " s");
        return {};
    }

    static Result scroll(const Command& c) {
        if (auto r = c.needTarget(1))
            return *r;
        // Both distances are required, and a missing one, a bad one or an extra word ends in the
        // same message.
        const auto dx = c.args() == 3 ? number(c.tokens[2]) : std::nullopt;
        const auto dy = c.args() == 3 ? number(c.tokens[3]) : std::nullopt;
        if (!dx || !dy)
            return c.fail("scroll needs a target and two distances in points");
        const auto view = c.target();
        if (const auto* failed = std::get_if<Result>(&view))
            return *failed;
        // The target may be the scroll view or something inside it; the scroll view must be
        // visible as well.
        ScrollView* scroll = enclosingScrollView(std::get<0>(view).get());
        if (!scroll || !c.driver.isVisible(*scroll))
            return c.fail("no scroll view under " + targetText(c.tokens[1]));
        scroll->dragBy({*dx, *dy});
        settle();
        return {};
    }

    static Result expect(const Command& c) {
        if (auto r = c.needTarget(1))
            return *r;
        // Looks once and does not wait; the wait command is for views still to come.
        if (!c.driver.find(targetText(c.tokens[1])))
            return c.missing(c.tokens[1]);
        return {};
    }

    static Result expectNot(const Command& c) {
        if (auto r = c.needTarget(1))
            return *r;
        // Also looks once, and a view that exists but is hidden passes.
        if (c.driver.find(targetText(c.tokens[1])))
            return c.fail(targetText(c.tokens[1]) + " is on screen");
        return {};
    }

    static Result dump(const Command& c) {
        c.driver.m_output(c.driver.dump());
        return {};
    }

    static Result shot(const Command& c) {
        if (c.args() != 1)
            return c.fail("shot needs a file name");
        // An error in making the folders is not reported here; the picture then cannot be written,
        // and that is the failure told.
        const std::filesystem::path file = c.tokens[1].text;
        std::error_code ec;
        if (file.has_parent_path())
            std::filesystem::create_directories(file.parent_path(), ec);
        // Lets running animations end, so the picture does not catch them halfway.
        settle();
        if (!c.driver.m_window.screenshot().writePng(file))
            return c.fail("cannot write " + file.string());
        return {};
    }

    static Result pause(const Command& c) {
        const auto& word = c.tokens.size() == 2 ? c.tokens[1] : Token{};
        if (c.args() != 1 || word.text.find_first_not_of("0123456789") != std::string::npos ||
            word.text.empty())
            return c.fail("pause needs milliseconds");
        // The run loop keeps turning meanwhile, so timers and animations go on; 250 waits 0.25
        // seconds.
        RunLoop::runFor(std::stod(word.text) / 1000.0);
        return {};
    }

    static Result quit(const Command&) {
        Result r;
        r.quit = true;
        return r;
    }

    // Maps the words of a script to handlers, matched exactly. A new command needs a handler and a
    // row here.
    static constexpr std::pair<std::string_view, Handler> kTable[] = {
        {"tap", tap},
        {"press", press},
        {"release", release},
        {"type", type},
        {"return", pressReturn},
        {"tab", tab},
        {"back", back},
        {"alert", alert},
        {"wait", wait},
        {"wait-toast", waitToast},
        {"scroll", scroll},
        {"expect", expect},
        {"expect-not", expectNot},
        {"dump", dump},
        {"shot", shot},
        {"pause", pause},
        {"quit", quit},
    };
};

UIDriver::Result UIDriver::runCommand(const std::string& line) {
    Command command{.driver = *this, .tokens = {}, .verb = {}};
    std::string error;
    if (!tokenize(line, command.tokens, error))
        return fail(error);
    if (command.tokens.empty())
        return {};
    const Token& first = command.tokens[0];
    // A quoted first word gives an empty verb, which no row has, so "tap" in quotes is an unknown
    // command.
    command.verb = first.quoted ? std::string() : first.text;
    for (const auto& [verb, handler] : Verbs::kTable)
        if (verb == command.verb)
            return handler(command);
    return fail("unknown command '" + first.text + "'");
}

UIDriver::Result UIDriver::runScript(const std::string& script) {
    std::istringstream in(script);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank lines and comments are counted too, so a reported line number matches the script
        // as written.
        ++number;
        // std::getline() leaves the \r of a Windows line ending, which would otherwise become part
        // of the last word.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto start = line.find_first_not_of(" \t");
        // A # opens a comment only as the first character after the indent; later in a line it is
        // ordinary text.
        if (start == std::string::npos || line[start] == '#')
            continue;
        Result r = runCommand(line);
        // The first failure ends the script, with the line's number and text added for the report.
        if (!r.ok) {
            r.line = number;
            r.lineText = line;
            return r;
        }
        // The result itself is returned so that the caller sees the quit flag.
        if (r.quit)
            return r;
    }
    return {};
}

std::string UIDriver::dumpView(const View& view, int depth) const {
    // A hidden view takes its subviews out of the dump with it. Views outside the window's area
    // are still listed, since isVisible() is not asked.
    if (view.isHidden())
        return {};
    std::string out(std::size_t(depth) * 2, ' ');
    out += view.className();
    if (!view.name().empty())
        out += " @" + view.name();
    if (auto text = view.displayedText(); text && !text->empty())
        out += " \"" + *text + "\"";
    const Rect f = view.frame();
    // A line at depth 1 might read: two spaces, the class, @ok "OK" (10, 20, 44, 44), the last
    // being x, y, width and height.
    out += " (" + formatNumber(f.x) + ", " + formatNumber(f.y) + ", " + formatNumber(f.width) +
           ", " + formatNumber(f.height) + ")\n";
    // Subviews come in stacking order, so among siblings the one listed last is on top.
    for (const auto& sub : view.subviews())
        out += dumpView(*sub, depth + 1);
    return out;
}

std::string UIDriver::dump() const {
    return dumpView(m_window, 0);
}

} // namespace platform
