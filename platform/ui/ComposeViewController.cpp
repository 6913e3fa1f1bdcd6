/*
 * Shows a message in a form under a cancel and a send button and brings it to one recorded
 * outcome. The message is the shared state: refresh draws it into the form, send passes it to the
 * sender of its kind, and finish stores the outcome in it. Both buttons end in finish, which
 * appends to a process-wide history before it calls didFinish.
 */
#include "platform/ui/ComposeViewController.h"

#include "platform/ui/Label.h"

namespace platform {
namespace {

// The separator depends on the text so far, so "a" and "b" give "a, b", while empty items at the
// front add no comma.
std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (const auto& item : items)
        text += (text.empty() ? "" : ", ") + item;
    return text;
}

// The form under the composer's bar.
class ComposeForm final : public ViewController {
public:
    // Rebuilds the form from nothing, so it can be called again whenever the message changes.
    // Widths come from the root's frame at the time of the call.
    void show(const ComposedMessage& message) {
        auto& root = view();
        // Walks a copy, since removing a view changes the root's own list.
        for (auto& sub : std::vector<std::shared_ptr<View>>(root->subviews()))
            sub->removeFromSuperview();
        root->setBackgroundColor(Color::whiteColor());
        double y = 8;
        auto add = [&](const std::string& name, const std::string& text, int lines) {
            auto label = std::make_shared<Label>();
            label->setName(name);
            label->setText(text);
            label->setFont(Font::systemFont(15));
            label->setNumberOfLines(lines);
            label->setLineBreakMode(LineBreakMode::WordWrap);
            const double width = root->frame().width - 20;
            // Single lines are 24 high; the body (0 lines, no limit) is measured at the label's
            // width. With 8 between rows, a mail without copies has its recipients at 8, its
            // subject at 40 and its body at 72.
            const double height = lines == 1 ? 24 : label->sizeThatFits({width, 0}).height;
            label->setFrame({10, y, width, height});
            root->addSubview(label);
            y += height + 8;
        };
        add("composeRecipients", "收件人：" + joined(message.recipients), 1);
        if (!message.ccRecipients.empty())
            add("composeCc", "抄送：" + joined(message.ccRecipients), 1);
        if (message.kind == ComposedMessage::Kind::Mail)
            add("composeSubject", "主题：" + message.subject, 1);
        add("composeBody", message.body, 0);
        for (const auto& attachment : message.attachments)
            add("composeAttachment", "附件：" + attachment.fileName, 1);
    }
};

std::vector<ComposedMessage>& records() {
    static std::vector<ComposedMessage> list;
    return list;
}

} // namespace

ComposeViewController::ComposeViewController(ComposedMessage::Kind kind)
    : NavigationController(std::make_shared<ComposeForm>()) {
    m_message.kind = kind;
    // This is the ComposeForm given to the base above; the cast in refresh relies on that.
    m_form = viewControllers().front();
    auto& item = m_form->navigationItem();
    item.setTitle(kind == ComposedMessage::Kind::Mail ? "新邮件" : "新信息");
    auto cancelItem = BarButtonItem::withTitle("取消", {});
    auto sendItem = BarButtonItem::withTitle("发送", {});
    // The items live in this screen's own bar: plain pointers cannot outlive it.
    cancelItem->setAction([this] { cancel(); });
    sendItem->setAction([this] { send(); });
    item.setLeftBarButtonItem(cancelItem);
    item.setRightBarButtonItem(sendItem);
}

void ComposeViewController::refresh() {
    static_cast<ComposeForm&>(*m_form).show(m_message);
}

// Answers a reference to the one sender kept per kind, so assigning to it installs a sender for
// all composers of that kind.
ComposeViewController::Sender& ComposeViewController::senderFor(ComposedMessage::Kind kind) {
    static Sender text;
    static Sender mail;
    return kind == ComposedMessage::Kind::Mail ? mail : text;
}

void ComposeViewController::send() {
    // A copy keeps the callable alive if the sender is replaced during the call. With no sender
    // installed the outcome is Failed.
    const Sender sender = senderFor(m_message.kind);
    const bool sent = sender && sender(m_message);
    finish(sent ? ComposedMessage::Outcome::Sent : ComposedMessage::Outcome::Failed);
}

void ComposeViewController::cancel() {
    finish(ComposedMessage::Outcome::Cancelled);
}

void ComposeViewController::finish(ComposedMessage::Outcome outcome) {
    if (m_finished)
        return;
    m_finished = true;
    // didFinish may drop the last outside reference to this composer. shared_from_this needs the
    // composer to be owned by a shared_ptr.
    auto keep = shared_from_this();
    m_message.outcome = outcome;
    records().push_back(m_message);
    didFinish(outcome);
}

const std::vector<ComposedMessage>& ComposeViewController::history() {
    return records();
}

void ComposeViewController::clearHistory() {
    records().clear();
}

} // namespace platform
