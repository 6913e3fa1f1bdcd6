/*
 * Lays out two square picture buttons side by side and passes their taps to the delegate as
 * pickPhoto and openCamera.
 */
#include "UI/IM/WCChatSelectionView.h"

#include "platform/ui/Button.h"

namespace {
constexpr double kButtonSide = 70;
} // namespace

WCChatSelectionView::WCChatSelectionView() : platform::View({0, 0, 320, kHeight}) {
    setBackgroundColor(platform::Color::whiteColor());
    auto album =
        std::make_shared<platform::Button>(platform::Rect{10, 10, kButtonSide, kButtonSide});
    album->setName("photoAlbumButton");
    album->setBackgroundImage(platform::Image::named("xiangce.png"));
    album->addAction(platform::ControlEvent::TouchUpInside, [this] {
        // The delegate is looked up at the moment of the tap, so it can be set after construction;
        // without one the tap does nothing.
        if (auto* delegate = m_delegate.get())
            delegate->pickPhoto();
    });
    addSubview(album);
    auto camera = std::make_shared<platform::Button>(
        platform::Rect{10 + kButtonSide + 10, 10, kButtonSide, kButtonSide});
    camera->setName("cameraButton");
    camera->setBackgroundImage(platform::Image::named("paizhao.png"));
    camera->addAction(platform::ControlEvent::TouchUpInside, [this] {
        if (auto* delegate = m_delegate.get())
            delegate->openCamera();
    });
    addSubview(camera);
}
