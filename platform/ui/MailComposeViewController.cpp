/*
 * Fills the shared compose screen with a mail message and reports how it ended. Each setter
 * changes m_message and calls refresh to bring the screen up to date; at the end didFinish
 * translates the general outcome into a mail result for the delegate.
 */
#include "platform/ui/MailComposeViewController.h"

namespace platform {

MailComposeViewController::MailComposeViewController()
    : ComposeViewController(ComposedMessage::Kind::Mail) {
    refresh();
}

bool MailComposeViewController::canSendMail() {
    // Both this and setMailSender are static, so one sender serves all mail screens.
    return bool(senderFor(ComposedMessage::Kind::Mail));
}

void MailComposeViewController::setMailSender(Sender sender) {
    senderFor(ComposedMessage::Kind::Mail) = std::move(sender);
}

void MailComposeViewController::setToRecipients(const std::vector<std::string>& recipients) {
    m_message.recipients = recipients;
    refresh();
}

void MailComposeViewController::setCcRecipients(const std::vector<std::string>& recipients) {
    m_message.ccRecipients = recipients;
    refresh();
}

void MailComposeViewController::setSubject(const std::string& subject) {
    m_message.subject = subject;
    refresh();
}

void MailComposeViewController::setMessageBody(const std::string& body, bool isHTML) {
    m_message.body = body;
    m_message.isHTML = isHTML;
    refresh();
}

void MailComposeViewController::addAttachmentData(const std::string& data,
                                                  const std::string& mimeType,
                                                  const std::string& fileName) {
    // Attachments add up over calls, whereas the setters above replace the earlier value.
    m_message.attachments.push_back({data, mimeType, fileName});
    refresh();
}

void MailComposeViewController::didFinish(ComposedMessage::Outcome outcome) {
    auto* delegate = m_delegate.get();
    if (!delegate)
        return;
    switch (outcome) {
    case ComposedMessage::Outcome::Sent:
        delegate->didFinishWithResult(*this, MailComposeResult::Sent, {});
        break;
    case ComposedMessage::Outcome::Failed:
        // The error text depends on whether a sender is set at this moment.
        delegate->didFinishWithResult(*this, MailComposeResult::Failed,
                                      canSendMail() ? "邮件未能发出" : "没有可用的邮件帐户");
        break;
    // Any outcome other than sent or failed reaches the delegate as cancelled, including values
    // added later.
    default:
        delegate->didFinishWithResult(*this, MailComposeResult::Cancelled, {});
        break;
    }
}

} // namespace platform
