/*
 * Holds the code and picture of every face and lays one page of them out as a grid of buttons. The
 * constructor fills the whole table whatever the page, so a button's face index is also its index
 * in the table. loadFacialView makes the buttons, and a tap passes through selected to the
 * delegate, if there is one.
 */
#include "UI/IM/faces/FacialView.h"

#include "UI/IM/faces/CreateChatMsgView.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"

FacialView::FacialView(const platform::Rect& frame, CreateChatMsgView::Codes codes)
    : platform::View(frame) {
    m_faces.reserve(CreateChatMsgView::kFaceCount);
    for (int i = 0; i < CreateChatMsgView::kFaceCount; ++i)
        m_faces.emplace_back(CreateChatMsgView::faceCode(i, codes),
                             platform::Image::named(CreateChatMsgView::faceImageName(i)));
}

void FacialView::loadFacialView(int page, platform::Size size) {
    platform::Log::debug("载入表情");
    const int perPage = kRows * kColumns;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            // On page 2, row 3, column 1 is 72 + 27 + 1 = 100, the last face; column 2 would be
            // 101 and ends the row.
            const int index = perPage * page + kColumns * r + c;
            if (index >= CreateChatMsgView::kFaceCount)
                break;
            auto button = std::make_shared<platform::Button>(
                platform::Rect{c * size.width, r * size.height, kButtonSide, kButtonSide});
            button->setBackgroundImage(m_faces[index].second);
            button->setTag(index);
            button->setName("face" + std::to_string(index));
            button->addAction(platform::ControlEvent::TouchUpInside,
                              [this, index] { selected(index); });
            addSubview(button);
        }
    }
}

void FacialView::selected(int index) {
    if (auto* delegate = m_delegate.get())
        delegate->selectedFacialView(m_faces[static_cast<std::size_t>(index)], index);
}
