#pragma once

#include "platform/ui/NavigationController.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

struct ComposedAttachment {
    std::string data;
    std::string mimeType;
    std::string fileName;
};

// What a composer was asked to send, and how it ended.
struct ComposedMessage {
    enum class Kind { TextMessage, Mail };
    enum class Outcome { Pending, Cancelled, Sent, Failed };
    Kind kind = Kind::TextMessage;
    std::vector<std::string> recipients;
    std::vector<std::string> ccRecipients;
    std::string subject;
    std::string body;
    bool isHTML = false;
    std::vector<ComposedAttachment> attachments;
    Outcome outcome = Outcome::Pending;
};

// The stand-in of the platform's message and mail composers: a screen showing the recipients, the
// subject and the body under a bar with "取消" and "发送". This machine sends nothing by itself:
// "发送" hands the message to the sender installed for its kind, and the result says whether it
// went. Every finished composer is recorded.
class ComposeViewController : public NavigationController {
public:
    // Answers whether the message went.
    using Sender = std::function<bool(const ComposedMessage&)>;

    const ComposedMessage& message() const { return m_message; }

    // As if the user tapped the button.
    void send();
    void cancel();

    static const std::vector<ComposedMessage>& history();
    static void clearHistory();

protected:
    explicit ComposeViewController(ComposedMessage::Kind kind);
    ComposedMessage m_message;
    void refresh();
    static Sender& senderFor(ComposedMessage::Kind kind);
    // Tells the delegate; the delegate dismisses the composer.
    virtual void didFinish(ComposedMessage::Outcome outcome) = 0;

private:
    void finish(ComposedMessage::Outcome outcome);
    std::shared_ptr<ViewController> m_form;
    bool m_finished = false;
};

} // namespace platform
