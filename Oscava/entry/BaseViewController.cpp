/*
 * Paints the view white; an override must call this to keep it.
 */
#include "Oscava/entry/BaseViewController.h"

namespace oscava {

void BaseViewController::viewDidLoad() {
    view()->setBackgroundColor(platform::Color::whiteColor());
}

} // namespace oscava
