#pragma once

#include "platform/ui/Geometry.h"

#include <memory>
#include <string>

namespace platform {
class Button;
class Image;
class TextField;
} // namespace platform

// The look shared by the account forms: stretched field backgrounds and button pictures.
class AccountStyle final {
public:
    AccountStyle() = delete;

    // The picture stretched with cap insets (top, left, bottom, right).
    static platform::Image stretched(const std::string& name, const platform::EdgeInsets& caps);
    // "bg_tf.png" stretched 7, 8, 7, 8: behind a group of fields.
    static platform::Image fieldGroupBackground();
    // The picture stretched 20, 5, 20, 5 as the background of the normal and highlighted state.
    static void setButtonBackground(platform::Button& button, const std::string& name);
    // A titled form button with the picture as background.
    static std::shared_ptr<platform::Button> formButton(const platform::Rect& frame,
                                                        const std::string& name,
                                                        const std::string& title,
                                                        const std::string& picture);
    // A borderless text field of the form.
    static std::shared_ptr<platform::TextField> formField(const platform::Rect& frame,
                                                          const std::string& name,
                                                          const std::string& placeholder,
                                                          bool secure);
    // Gives up the keyboard, wherever it is.
    static void endEditing();
};
