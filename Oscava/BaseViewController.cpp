/*
 * Gives a screen's root view a white background once it loads.
 */
#include "Oscava/BaseViewController.h"

namespace oscava {

void BaseViewController::viewDidLoad() {
    view()->setBackgroundColor(platform::Color::whiteColor());
}

} // namespace oscava
