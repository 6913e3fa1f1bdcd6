/*
 * Sets up what the derived screens share when the view loads: title view, background and spinner.
 */
#include "Oscava/entry/InfoViewController.h"

#include "Oscava/entry/Spinner.h"
#include "Oscava/entry/TitleView.h"
#include "platform/ui/ImageView.h"

namespace oscava {

void InfoViewController::viewDidLoad() {
    // The title is read once here, so it has to be set before the view loads.
    navigationItem().setTitleView(TitleView::make(title()));
    auto& root = *view();
    root.setBackgroundColor(platform::Color::whiteColor());
    auto background = std::make_shared<platform::ImageView>(root.bounds());
    background->setImage(platform::Image::named("bgrepeat"));
    root.addSubview(background);
    // Added after the background so that it lies above it; aiv() is null until this has run.
    m_aiv = Spinner::addBlack(root);
}

} // namespace oscava
