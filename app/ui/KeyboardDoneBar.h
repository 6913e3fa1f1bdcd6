#pragma once

#include <functional>
#include <memory>

namespace platform {
class View;
} // namespace platform

// The bar a form's keyboard carries: "完成" at its right ends editing. This platform has no
// on-screen keyboard, so the bar lies at the foot of its host while a field of the form is
// being edited, and is hidden otherwise.
class KeyboardDoneBar final {
public:
    static constexpr double kHeight = 30;

    // done runs on "完成" (it ends editing in the host).
    KeyboardDoneBar(platform::View& host, std::function<void()> done);

    // At the host's foot and in front while editing; hidden otherwise.
    void place(bool editing);
    const std::shared_ptr<platform::View>& view() const { return m_bar; }

private:
    platform::View& m_host;
    std::shared_ptr<platform::View> m_bar;
};
