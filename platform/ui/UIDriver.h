#pragma once

#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Window;

// Runs driver scripts against the window, one command a line:
//   tap TARGET | type TARGET "text" | return TARGET | tab N | back | alert "button text"
//   wait TARGET [SECONDS] | expect TARGET | expect-not TARGET | dump | shot FILE.png
//   scroll TARGET DX DY | wait-toast "text" [SECONDS] | pause MS | quit
//   press TARGET | release
// return presses the return key of the text field TARGET.
// TARGET is @name (a view's object name) or "text" (a visible view showing that text).
// scroll drags the scroll view under TARGET (TARGET itself or the nearest one holding it) by DX,
// DY points as a finger would (a negative DY brings up what lies further down), then lets it
// settle. wait-toast waits for a toast with that text among those shown since the last one it
// found, so a toast already gone still counts.
// press puts a finger down on TARGET and keeps it there; release lifts it where it was, whatever
// covers that place by then.
// Blank lines and lines starting with # are skipped.
class UIDriver final {
public:
    struct Result {
        bool ok = true;
        int line = 0;         // the failing line (1-based), 0 when all held
        std::string lineText; // its text
        std::string message;  // why it failed
        bool quit = false;    // the script ended with quit
    };

    explicit UIDriver(Window& window);

    Result runScript(const std::string& script);
    // One command; Result.line is 0.
    Result runCommand(const std::string& command);

    // The visible view tree, one view a line, indented.
    std::string dump() const;
    // Where dump and messages go (stdout by default).
    void setOutput(std::function<void(const std::string&)> output) { m_output = std::move(output); }

    // The first visible view matching @name or "text", or nullptr.
    std::shared_ptr<View> find(const std::string& target) const;
    // A tap at the view's centre as the window delivers it; false with a reason when it is not
    // visible or another view covers it.
    bool tap(const View& view, std::string* why = nullptr);
    // Turns the run loop until running animations and posted work are done (at most 5 s), and
    // lets go what was let go meanwhile.
    static void settle();

    // The app's way to select a tab (the main tab strip); without one, the root tab controller.
    static void setTabSelector(std::function<bool(std::size_t)> selector);

private:
    // The table of the commands' verbs with their handlers.
    struct Verbs;

    // A finger down on the view's centre, and up again for a release; why it cannot, or nothing.
    std::optional<std::string> touch(const View& view, int qtEventType);
    bool isVisible(const View& view) const;
    std::string dumpView(const View& view, int depth) const;
    Result fail(const std::string& message) const;

    Window& m_window;
    std::function<void(const std::string&)> m_output;
};

} // namespace platform
