/*
 * Lays out a row of picture buttons from a small table and forwards each tap to the delegate
 * method named in that table. Another button needs one more entry.
 */
#include "UI/IM/screens/WCChatSelectionView.h"

#include "platform/ui/Button.h"

namespace {
constexpr double kButtonSide = 70;
} // namespace

WCChatSelectionView::WCChatSelectionView() : platform::View({0, 0, 320, kHeight}) {
    setBackgroundColor(platform::Color::whiteColor());
    struct Choice {
        const char* name;
        const char* picture;
        void (WCShareMoreDelegate::*action)();
    };
    const Choice choices[] = {
        {.name = "photoAlbumButton",
         .picture = "xiangce.png",
         .action = &WCShareMoreDelegate::pickPhoto},
        {.name = "cameraButton",
         .picture = "paizhao.png",
         .action = &WCShareMoreDelegate::openCamera},
    };
    double x = 10;
    for (const auto& choice : choices) {
        auto button =
            std::make_shared<platform::Button>(platform::Rect{x, 10, kButtonSide, kButtonSide});
        button->setName(choice.name);
        button->setBackgroundImage(platform::Image::named(choice.picture));
        // The delegate is looked up at the tap, so it may be set after construction; without one
        // the tap does nothing.
        button->addAction(platform::ControlEvent::TouchUpInside, [this, action = choice.action] {
            if (auto* delegate = m_delegate.get())
                (delegate->*action)();
        });
        addSubview(button);
        // The buttons start at x 10 and 90: a side of 70 and a gap of 10.
        x += kButtonSide + 10;
    }
}
