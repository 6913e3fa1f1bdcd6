#pragma once

#include "platform/ui/Button.h"

// A button of the face keyboard: the face it stands for, 1 to 85.
class FaceButton final : public platform::Button {
public:
    using platform::Button::Button;

    int buttonIndex() const { return m_buttonIndex; }
    void setButtonIndex(int index) { m_buttonIndex = index; }

private:
    int m_buttonIndex = 0;
};
