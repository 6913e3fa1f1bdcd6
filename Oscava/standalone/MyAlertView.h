#pragma once

#include <memory>
#include <string>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace oscava {

// A dark box with a spinner and a message under it, 200 x 150 in the middle of the window.
class MyAlertView final : public platform::View {
public:
    MyAlertView();

    const std::string& mMessageStr() const { return m_mMessageStr; }
    void setMMessageStr(std::string message);
    // Lays the box out 200 x 150 centred in the window, whatever frame is asked for.
    void setAlertFrame(const platform::Rect& frame);

    const std::shared_ptr<platform::ActivityIndicatorView>& spinner() const { return m_spinner; }
    const std::shared_ptr<platform::Label>& messageLabel() const { return m_label; }

private:
    std::string m_mMessageStr;
    std::shared_ptr<platform::ActivityIndicatorView> m_spinner;
    std::shared_ptr<platform::Label> m_label;
};

} // namespace oscava
