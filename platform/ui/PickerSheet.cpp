/*
 * Runs a modal sheet that asks for a choice. show() builds the panel, lays the sheet over the key
 * window as an overlay and slides the panel up; done() and cancel() both end in close(), which
 * takes the sheet away and hands the answer to didFinish(). m_shown guards both ends, so a second
 * show() or a second close is ignored. The panel is built once and kept, so its width, title and
 * cancel button stay as they were at the first showing.
 */
#include "platform/ui/PickerSheet.h"

#include "platform/ui/Window.h"

namespace platform {

PickerSheet::PickerSheet(const std::string& title) : m_title(title) {
    setBackgroundColor(Color::withWhite(0, 0.4));
    setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    setName("pickerSheet");
    addTapHandler([this] { cancel(); });
}

void PickerSheet::show() {
    Window* window = Window::keyWindow();
    if (!window || m_shown)
        return;
    const Rect bounds = window->bounds();
    setFrame(bounds);
    if (!m_panel) {
        auto picker = makePicker(bounds.width);
        // A picker 216 high gives 44 + 216 = 260, so in a window 568 high the panel starts at y =
        // 308. Without a picker the bar stands alone.
        const double height = kBarHeight + (picker ? picker->frame().height : 0);
        m_panel = std::make_shared<View>(Rect{0, bounds.height - height, bounds.width, height});
        m_panel->setBackgroundColor(Color::withWhite(0.97));
        m_panel->addTapHandler([] {}); // taps on the panel do not cancel
        auto title = std::make_shared<Label>(Rect{70, 0, bounds.width - 140, kBarHeight});
        title->setName("pickerSheetTitle");
        title->setText(m_title);
        title->setFont(Font::boldSystemFont(16));
        title->setTextAlignment(TextAlignment::Center);
        m_panel->addSubview(title);
        auto makeButton = [this](const std::string& text, const std::string& name, double x,
                                 std::function<void()> action) {
            auto button = std::make_shared<Button>(Rect{x, 0, 60, kBarHeight});
            button->setName(name);
            button->setTitle(text);
            button->setTitleColor(Color::fromRGB(0, 122, 255));
            button->addAction(ControlEvent::TouchUpInside, std::move(action));
            m_panel->addSubview(button);
        };
        // The sheet owns the panel and the panel its buttons, so a strong pointer in their actions
        // would be a cycle that keeps the sheet alive for good.
        std::weak_ptr<View> weak = weak_from_this();
        auto act = [weak](bool isDone) {
            return [weak, isDone] {
                if (auto self = std::static_pointer_cast<PickerSheet>(weak.lock()))
                    isDone ? self->done() : self->cancel();
            };
        };
        if (m_showsCancel)
            makeButton("取消", "pickerSheetCancel", 5, act(false));
        makeButton("完成", "pickerSheetDone", bounds.width - 65, act(true));
        if (picker) {
            picker->setFrame({0, kBarHeight, bounds.width, picker->frame().height});
            m_panel->addSubview(picker);
        }
        addSubview(m_panel);
    }
    m_shown = true;
    window->addOverlay(shared_from_this());
    const Rect target = m_panel->frame();
    // The slide starts with the panel just below the bottom edge and ends at the frame it was
    // built with.
    m_panel->setFrame({target.x, bounds.height, target.width, target.height});
    View::animate(0.25, [this, target] { m_panel->setFrame(target); });
}

void PickerSheet::done() {
    close(true);
}

void PickerSheet::cancel() {
    close(false);
}

void PickerSheet::close(bool isDone) {
    if (!m_shown)
        return;
    // Leaving the window may drop the last reference, and didFinish() still has to run on this
    // object. m_shown is cleared before that call, so didFinish() may show the sheet again.
    auto keep = shared_from_this();
    m_shown = false;
    removeFromSuperview();
    didFinish(isDone);
}

} // namespace platform
