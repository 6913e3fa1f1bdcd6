/*
 * Places a view on a navigation bar, measuring its frame from the top of the bar's lowest 44
 * points.
 */
#include "app/campus/CampusLayouts.h"

#include "platform/ui/NavigationBar.h"

void CampusLayouts::placeOnBar(platform::NavigationBar& bar,
                               const std::shared_ptr<platform::View>& view,
                               const platform::Rect& frame) {
    constexpr double kBarContentHeight = 44;
    // With a bar 64 points high this is 20, so a frame at y 7 lands at 27.
    const double top = bar.frame().height - kBarContentHeight;
    view->setFrame({frame.x, top + frame.y, frame.width, frame.height});
    bar.addSubview(view);
}
