/*
 * Collects a text message field by field in the base composer's m_message and calls refresh after
 * each change, then translates the base's outcome for the delegate. The sender sits in a slot
 * reached from static methods, so it belongs to no single composer.
 */
#include "platform/ui/MessageComposeViewController.h"

namespace platform {

MessageComposeViewController::MessageComposeViewController()
    : ComposeViewController(ComposedMessage::Kind::TextMessage) {
    refresh();
}

bool MessageComposeViewController::canSendText() {
    return bool(senderFor(ComposedMessage::Kind::TextMessage));
}

void MessageComposeViewController::setTextMessageSender(Sender sender) {
    senderFor(ComposedMessage::Kind::TextMessage) = std::move(sender);
}

void MessageComposeViewController::setRecipients(const std::vector<std::string>& recipients) {
    m_message.recipients = recipients;
    refresh();
}

void MessageComposeViewController::setBody(const std::string& body) {
    m_message.body = body;
    refresh();
}

void MessageComposeViewController::addAttachmentData(const std::string& data,
                                                     const std::string& typeIdentifier,
                                                     const std::string& fileName) {
    // Attachments add up from call to call, whereas setRecipients and setBody replace what was
    // there.
    m_message.attachments.push_back({data, typeIdentifier, fileName});
    refresh();
}

// An outcome other than Sent or Failed reaches the delegate as Cancelled; without a delegate
// nothing is reported.
void MessageComposeViewController::didFinish(ComposedMessage::Outcome outcome) {
    if (auto* delegate = m_delegate.get())
        delegate->didFinishWithResult(
            *this, outcome == ComposedMessage::Outcome::Sent     ? MessageComposeResult::Sent
                   : outcome == ComposedMessage::Outcome::Failed ? MessageComposeResult::Failed
                                                                 : MessageComposeResult::Cancelled);
}

} // namespace platform
