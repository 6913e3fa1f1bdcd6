/*
 * Builds the pictures, buttons and fields that give the account forms one look. Each background
 * goes through stretched(), and formButton() takes its own by way of setButtonBackground().
 * Nothing is kept between calls: the caller adds a returned widget to its view and attaches the
 * actions.
 */
#include "app/account/AccountStyle.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"

platform::Image AccountStyle::stretched(const std::string& name, const platform::EdgeInsets& caps) {
    return platform::Image::named(name).resizableImage(caps);
}

platform::Image AccountStyle::fieldGroupBackground() {
    return stretched("bg_tf.png", {7, 8, 7, 8});
}

void AccountStyle::setButtonBackground(platform::Button& button, const std::string& name) {
    // The caps keep their size and only the middle stretches: a button of 300 by 44 leaves 300 - 5
    // - 5 = 290 across and 44 - 20 - 20 = 4 down.
    const auto image = stretched(name, {20, 5, 20, 5});
    button.setBackgroundImage(image, platform::StateNormal);
    // Set for both states, so a press keeps the same picture.
    button.setBackgroundImage(image, platform::StateHighlighted);
}

std::shared_ptr<platform::Button> AccountStyle::formButton(const platform::Rect& frame,
                                                           const std::string& name,
                                                           const std::string& title,
                                                           const std::string& picture) {
    auto button = std::make_shared<platform::Button>(frame);
    button->setName(name);
    button->setTitle(title);
    button->setTitleColor(platform::Color::whiteColor());
    setButtonBackground(*button, picture);
    return button;
}

std::shared_ptr<platform::TextField> AccountStyle::formField(const platform::Rect& frame,
                                                             const std::string& name,
                                                             const std::string& placeholder,
                                                             bool secure) {
    auto field = std::make_shared<platform::TextField>(frame);
    field->setName(name);
    field->setPlaceholder(placeholder);
    field->setSecureTextEntry(secure);
    field->setFont(platform::Font::systemFont(15));
    field->setClearButtonMode(platform::TextFieldViewMode::WhileEditing);
    return field;
}

void AccountStyle::endEditing() {
    // Asks for the current responder, so a form need not know which field has the keyboard;
    // without one nothing happens.
    if (auto* responder = platform::TextInput::firstResponder())
        responder->resignFirstResponder();
}
