#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Oscava/net/HttpDownLoadData.h"
#include "Oscava/entry/WaitIndicator.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

namespace oscava {

// A base of the forms that act on the card with one request: the background and top bar, the
// wait while the request is on its way and the fading failure banner. The password fields are
// emptied whatever the request's outcome; their texts go nowhere but into the request.
class CardFormViewController : public platform::ViewController,
                               public HttpDownLoadDataDelegate,
                               public platform::TextFieldDelegate {
public:
    void barButtonItemClicked();
    // Ends the wait, shows the banner (or, when a write's outcome is unknown, the alert that says
    // so) and empties the password fields.
    void downLoadFaild(HttpDownLoadData& client) override;

    // The return key: the field's background "input", editing ends.
    bool textFieldShouldReturn(platform::TextField& textField) override;

    bool isWaiting() const { return m_wait.isShown(); }

protected:
    // The "bgrepeat" background and the top bar with the title picture (none when empty).
    void buildScreen(const std::string& titleImage);
    // Blocks the screen with the wait indicator (waitText in its box) and posts the form.
    void send(const std::string& path, const CardForm& form, int tag,
              const std::string& waitText = "请稍后");
    // Posts the form without blocking the screen.
    void post(const std::string& path, const CardForm& form, int tag);
    // Lets the screen take touches again.
    void endWait();
    void emptyPasswords();
    void alert(const std::string& message, const std::string& button);

    // A secure field on the "input" background with the "form_ico_ps" icon and number keys.
    std::shared_ptr<platform::TextField> passwordField(const platform::Rect& frame,
                                                       const std::string& placeholder,
                                                       const std::string& name);
    // A red button with a white title in Futura-Medium 25 that calls action.
    static std::shared_ptr<platform::View>
    redButton(const platform::Rect& frame, const std::string& title, std::function<void()> action);

    // The fields emptied after every outcome.
    virtual std::vector<platform::TextField*> passwordFields() const = 0;
    // The banner's text when the request fails.
    virtual std::string failureText() const = 0;

private:
    std::unique_ptr<HttpDownLoadData> m_hd;
    WaitIndicator m_wait;
    std::shared_ptr<platform::Label> m_typeLabel;
};

} // namespace oscava
