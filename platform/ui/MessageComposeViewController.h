/*
 * Declares the text-message composer, its result values and its delegate; the setters fill the
 * message and didFinish passes the outcome on.
 */
#pragma once

#include "platform/ui/ComposeViewController.h"
#include "platform/ui/Delegate.h"

namespace platform {

class MessageComposeViewController;

// Has no Saved value, unlike the mail result, so didFinish folds outcomes it cannot express into
// Cancelled.
enum class MessageComposeResult { Cancelled, Sent, Failed };

class MessageComposeViewControllerDelegate : public DelegateAnchor {
public:
    virtual void didFinishWithResult(MessageComposeViewController& controller,
                                     MessageComposeResult result) = 0;
};

// The text-message composer (see ComposeViewController).
class MessageComposeViewController final : public ComposeViewController {
public:
    MessageComposeViewController();

    // Whether a text-message sender is installed; this machine has none of its own.
    static bool canSendText();
    // Fills the same slot that canSendText tests.
    static void setTextMessageSender(Sender sender);

    void setMessageComposeDelegate(MessageComposeViewControllerDelegate* delegate) {
        m_delegate = delegate;
    }
    void setRecipients(const std::vector<std::string>& recipients);
    void setBody(const std::string& body);
    void addAttachmentData(const std::string& data, const std::string& typeIdentifier,
                           const std::string& fileName);

private:
    // Overrides the base's hook, which is the one place here where m_delegate is called.
    void didFinish(ComposedMessage::Outcome outcome) override;
    DelegateRef<MessageComposeViewControllerDelegate> m_delegate;
};

} // namespace platform
