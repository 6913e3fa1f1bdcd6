#pragma once

#include "platform/ui/ComposeViewController.h"
#include "platform/ui/Delegate.h"

namespace platform {

class MailComposeViewController;

enum class MailComposeResult { Cancelled, Saved, Sent, Failed };

class MailComposeViewControllerDelegate : public DelegateAnchor {
public:
    // error is empty unless the result is Failed.
    virtual void didFinishWithResult(MailComposeViewController& controller,
                                     MailComposeResult result, const std::string& error) = 0;
};

// The mail composer (see ComposeViewController).
class MailComposeViewController final : public ComposeViewController {
public:
    MailComposeViewController();

    // Whether a mail sender is installed (the platform's "a mail account is set up").
    static bool canSendMail();
    static void setMailSender(Sender sender);

    void setMailComposeDelegate(MailComposeViewControllerDelegate* delegate) {
        m_delegate = delegate;
    }
    void setToRecipients(const std::vector<std::string>& recipients);
    void setCcRecipients(const std::vector<std::string>& recipients);
    void setSubject(const std::string& subject);
    void setMessageBody(const std::string& body, bool isHTML);
    void addAttachmentData(const std::string& data, const std::string& mimeType,
                           const std::string& fileName);

private:
    void didFinish(ComposedMessage::Outcome outcome) override;
    DelegateRef<MailComposeViewControllerDelegate> m_delegate;
};

} // namespace platform
