#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

// A sheet that rises from the bottom of the window over a dimmed screen: a bar with "取消",
// the title and "完成", and a picker below it. Shown, it keeps itself alive until one of the two
// buttons (or a tap on the dimmed part, which cancels) takes it away.
class PickerSheet : public View {
public:
    static constexpr double kBarHeight = 44;

    void setShowsCancelButton(bool shows) { m_showsCancel = shows; }
    // The view the sheet was opened from (handed back with the answer).
    void setOrigin(std::weak_ptr<View> origin) { m_origin = std::move(origin); }
    std::shared_ptr<View> origin() const { return m_origin.lock(); }

    void show();
    bool isShown() const { return m_shown; }
    // As if the user tapped the button.
    void done();
    void cancel();

protected:
    explicit PickerSheet(const std::string& title);
    // The picker shown under the bar (made once, when the sheet is first shown).
    virtual std::shared_ptr<View> makePicker(double width) = 0;
    virtual void didFinish(bool done) = 0;

private:
    void close(bool done);
    std::string m_title;
    bool m_showsCancel = true;
    bool m_shown = false;
    std::weak_ptr<View> m_origin;
    std::shared_ptr<View> m_panel;
};

} // namespace platform
