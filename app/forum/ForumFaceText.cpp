/*
 * Shows a row's text either plain in its label or as a face layout added to the container.
 * Measuring and showing both convert the text through the same helper, so a row's height and its
 * content agree on whether there is a face.
 */
#include "app/forum/ForumFaceText.h"

#include "UI/IM/faces/CreateChatMsgView.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <optional>

ForumFaceText::ForumFaceText(std::shared_ptr<platform::Label> label, platform::View& container)
    : m_label(std::move(label)), m_container(container) {}

namespace {
// The text in forum codes when it holds a face, else nothing.
std::optional<std::string> codedWithFaces(const std::string& text) {
    std::string coded = CreateChatMsgView::forumStringToFaceGif(text);
    // Both brackets must occur in the converted text; their order and what stands between them are
    // not looked at.
    if (coded.find('[') == std::string::npos || coded.find(']') == std::string::npos)
        return std::nullopt;
    return coded;
}
} // namespace

double ForumFaceText::height(const std::string& text, double plainHeight) {
    const auto coded = codedWithFaces(text);
    if (!coded)
        return plainHeight;
    return std::max(
        plainHeight,
        CreateChatMsgView::layoutText(*coded, CreateChatMsgView::Codes::Forum).size.height);
}

void ForumFaceText::show(const std::string& text, const std::string& plain,
                         const platform::Rect& frame) {
    // The old layout goes first on both paths, so a reused row given plain text ends with no
    // layout and a null faceLayout().
    if (m_faceLayout) {
        m_faceLayout->removeFromSuperview();
        m_faceLayout.reset();
    }
    const auto coded = codedWithFaces(text);
    if (!coded) {
        m_label->setText(plain);
        return;
    }
    m_label->setText("");
    m_faceLayout = CreateChatMsgView::forumCreatePopView(*coded);
    m_faceLayout->setName("faceLayout");
    m_faceLayout->setFrame(frame);
    m_container.addSubview(m_faceLayout);
}
