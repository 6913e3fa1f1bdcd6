#include "app/forum/ForumFaceText.h"

#include "UI/IM/CreateChatMsgView.h"
#include "platform/ui/Label.h"

ForumFaceText::ForumFaceText(std::shared_ptr<platform::Label> label, platform::View& container)
    : m_label(std::move(label)), m_container(container) {}

void ForumFaceText::show(const std::string& text, const std::string& plain,
                         const platform::Rect& frame) {
    if (m_faceLayout) {
        m_faceLayout->removeFromSuperview();
        m_faceLayout.reset();
    }
    const std::string coded = CreateChatMsgView::forumStringToFaceGif(text);
    if (coded.find('[') == std::string::npos || coded.find(']') == std::string::npos) {
        m_label->setText(plain);
        return;
    }
    m_label->setText("");
    m_faceLayout = CreateChatMsgView::forumCreatePopView(coded);
    m_faceLayout->setName("faceLayout");
    m_faceLayout->setFrame(frame);
    m_container.addSubview(m_faceLayout);
}
