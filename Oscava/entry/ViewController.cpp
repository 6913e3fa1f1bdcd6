/*
 * Sets up a screen's common parts when its view loads and gives default answers to request
 * outcomes. The spinner runs from viewDidLoad on; a failure stops it here, while a success leaves
 * it turning until a derived screen stops it through aiv().
 */
#include "Oscava/entry/ViewController.h"

#include "Oscava/entry/Spinner.h"
#include "Oscava/entry/TitleView.h"
#include "platform/WhileAlive.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ToastOverlay.h"

namespace oscava {
namespace {
constexpr double kToastSeconds = 3;
} // namespace

void ViewController::viewDidLoad() {
    navigationItem().setTitleView(TitleView::make(title()));
    navigationItem().setHidesBackButton(true);
    auto back = std::make_shared<platform::Button>(platform::Rect{0, 0, 50, 32});
    back->setName("backButton");
    back->setImage(platform::Image::named("Btn_Back_Off.png"));
    back->setImage(platform::Image::named("Btn_Back_On.png"), platform::StateSelected);
    back->addAction(platform::ControlEvent::TouchUpInside,
                    platform::whileAlive(this, &ViewController::backAction));
    navigationItem().setLeftBarButtonItem(platform::BarButtonItem::withCustomView(back));

    auto& root = *view();
    auto background = std::make_shared<platform::ImageView>(root.bounds());
    background->setImage(platform::Image::named("bgrepeat"));
    background->setAutoresizingMask(platform::FlexibleWidth | platform::FlexibleHeight);
    root.addSubview(background);
    // Added after the background, because later subviews lie on top; in the other order the
    // picture would cover the spinner.
    m_aiv = Spinner::addBlack(root);
}

void ViewController::backAction() {
    // Without a navigation controller there is nothing to pop, and the tap has no effect.
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void ViewController::barButtonItemClicked() {
    backAction();
}

void ViewController::downLoadComplete(HttpDownLoadData&) {}

void ViewController::downLoadFaild(HttpDownLoadData&) {
    // The spinner is null until viewDidLoad has run; a failure before that still shows the toast.
    if (m_aiv)
        m_aiv->stopAnimating();
    platform::ToastOverlay::showStatus("连接失败", kToastSeconds);
}

} // namespace oscava
