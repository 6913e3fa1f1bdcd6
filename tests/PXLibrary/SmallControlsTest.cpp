/*
 * Checks two small helpers by their exact results: the mapping from an animation curve to its
 * option bits, and a layout that places views in rows and returns the total height.
 */
#include "PXLibrary/standalone/AnimationOptionsForCurve.h"
#include "PXLibrary/standalone/PXLayoutManager.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>

using platform::Rect;
using platform::View;

namespace {

TEST(SmallControlsTest, AnimationOptionsOfCurves) {
    const struct {
        int curve;
        // Curves 0 to 3 are shifted left by 16 bits, so 2 gives 0x20000; values outside that range
        // give 0.
        unsigned option;
    } cases[] = {{0, 0}, {1, 0x10000}, {2, 0x20000}, {3, 0x30000}, {4, 0}, {-1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(AnimationOptionsForCurve::animationOptionsForCurve(c.curve), c.option) << c.curve;
}

TEST(SmallControlsTest, RowFlowWrapsAndGivesTheHeight) {
    // The views start at 7, 7 so that a position the layout fails to set is noticed.
    auto make = [](double w, double h) { return std::make_shared<View>(Rect{7, 7, w, h}); };
    std::vector<std::shared_ptr<View>> views{make(100, 20), make(100, 20), make(150, 20)};
    // The third view would end at 350, past the width of 300, so it wraps: two rows of 20 make 40.
    // Positions count from 0, not from the 50, 50 of the rectangle.
    EXPECT_EQ(PXLayoutManager::layoutSubviews(views, {50, 50, 300, 0}), 40);
    EXPECT_EQ(views[0]->frame(), (Rect{0, 0, 100, 20}));
    EXPECT_EQ(views[1]->frame(), (Rect{100, 0, 100, 20}));
    EXPECT_EQ(views[2]->frame(), (Rect{0, 20, 150, 20}));

    // A view wider than the row stands alone; the next starts a new row.
    std::vector<std::shared_ptr<View>> wide{make(400, 30), make(50, 15)};
    EXPECT_EQ(PXLayoutManager::layoutSubviews(wide, {0, 0, 300, 0}), 45);
    EXPECT_EQ(wide[0]->frame(), (Rect{0, 0, 400, 30}));
    EXPECT_EQ(wide[1]->frame(), (Rect{0, 30, 50, 15}));
    EXPECT_EQ(PXLayoutManager::layoutSubviews({}, {0, 0, 300, 0}), 0);
}

} // namespace
