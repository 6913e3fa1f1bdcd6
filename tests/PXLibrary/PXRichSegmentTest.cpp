/*
 * Drives PXRichSegment along its two ways of being set up: a strip with ready-made buttons woken
 * by awakeFromNib, and one configured through setters and built by show(). Selection is changed in
 * code or by simulated taps, then read back from the buttons and from a delegate that records each
 * index it is told. The two ways differ at the start: a loaded strip has no selected button, while
 * a built one selects the first without telling the delegate.
 */
#include "PXLibrary/PXRichSegment.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/support/ScreenTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps the indexes in the order they arrive, repeats included, so tests can check how often the
// delegate was told as well as what.
struct RecordingSegmentDelegate final : PXRichSegmentDelegate {
    std::vector<std::uint32_t> indexes;
    void didSelectedAtIndex(PXRichSegment&, std::uint32_t index) override {
        indexes.push_back(index);
    }
};

class PXRichSegmentTest : public ScreenTest {
protected:
    // A strip as a layout makes it: four titled buttons tagged 1 to 4, then awakeFromNib.
    std::shared_ptr<PXRichSegment> layoutStrip() {
        auto strip = std::make_shared<PXRichSegment>(platform::Rect{0, 400, 320, 49});
        // Tags start at 1 while indexes start at 0, so the button at index 2 carries tag 3. Four
        // buttons of width 80 fill the strip's 320.
        for (int i = 0; i < 4; ++i) {
            auto button = std::make_shared<platform::Button>(platform::Rect{80.0 * i, 0, 80, 49});
            button->setTag(i + 1);
            button->setTitle("tab" + std::to_string(i));
            strip->addSubview(button);
        }
        strip->awakeFromNib();
        strip->setDelegate(&delegate);
        window->addSubview(strip);
        platform::UIDriver::settle();
        return strip;
    }
    bool tap(const platform::View& view) { return driver->tap(view); }

    // Every strip from layoutStrip reports to this one recorder, so a test that makes several
    // strips has to clear it between them.
    RecordingSegmentDelegate delegate;
};

// Exactly the button at index is selected and ignores touches; the others take them.
void expectSelected(const PXRichSegment& strip, std::uint32_t index) {
    EXPECT_EQ(strip.selectedIndex(), index);
    for (std::size_t i = 0; i < strip.buttons().size(); ++i) {
        const auto& button = *strip.buttons()[i];
        EXPECT_EQ(button.isSelected(), i == index) << "button " << i;
        // Callers leave enableRepeatTouch at its default. With it on, a second tap must still
        // reach the selected button, so this check does not suit such a strip.
        EXPECT_EQ(button.isUserInteractionEnabled(), i != index) << "button " << i;
    }
}

TEST_F(PXRichSegmentTest, SelectingInCodeSelectsOneButtonAndTellsTheDelegate) {
    auto strip = layoutStrip();
    ASSERT_EQ(strip->buttons().size(), 4u);
    for (const auto& button : strip->buttons())
        EXPECT_FALSE(button->isSelected()) << "a loaded strip selects nothing by itself";

    // Starting with 0 shows that the first index is reported even though no button was selected
    // before. Coming back to 2 shows that a button can be selected again after losing the
    // selection.
    for (const std::uint32_t index : {0u, 2u, 3u, 2u}) {
        strip->setSelectedIndex(index);
        expectSelected(*strip, index);
    }
    EXPECT_EQ(delegate.indexes, (std::vector<std::uint32_t>{0, 2, 3, 2}));

    strip->setSelectedIndex(4); // no fifth button
    // An index past the end leaves the earlier selection in place and is not reported.
    expectSelected(*strip, 2);
    EXPECT_EQ(delegate.indexes.size(), 4u);
}

TEST_F(PXRichSegmentTest, TouchingTheSelectedButtonAgainOnlyCountsWithRepeatTouch) {
    struct Case {
        bool enableRepeatTouch;
        std::vector<std::uint32_t> told;
    };
    for (const Case& c : {Case{false, {1}}, Case{true, {1, 1}}}) {
        SCOPED_TRACE(c.enableRepeatTouch);
        delegate.indexes.clear();
        // A new strip for each round makes the first tap land on an unselected button, so only the
        // second tap depends on the setting.
        auto strip = layoutStrip();
        strip->setEnableRepeatTouch(c.enableRepeatTouch);
        tap(*strip->buttons()[1]);
        tap(*strip->buttons()[1]);
        EXPECT_EQ(delegate.indexes, c.told);
        EXPECT_TRUE(strip->buttons()[1]->isSelected());
        EXPECT_EQ(strip->selectedIndex(), 1u);
        // The next round's strip has the same frame, so this one leaves the window first and
        // cannot lie under it.
        strip->removeFromSuperview();
    }
}

TEST_F(PXRichSegmentTest, TheOverlayTakesEveryTouchWhileForbidden) {
    auto strip = layoutStrip();
    auto overlay = strip->subviewWithTag(PXRichSegment::kOverlayTag);
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->isHidden());
    // Later subviews lie in front of earlier ones, so the overlay must be last to receive touches
    // before the buttons do.
    EXPECT_EQ(strip->subviews().back(), overlay) << "above the buttons";

    strip->forbidUserInteraction();
    tap(*strip->buttons()[3]);
    EXPECT_TRUE(delegate.indexes.empty());
    strip->enableUserInteraction();
    // The same tap now gets through, which proves that the silence before came from the overlay
    // and not from a tap that missed.
    EXPECT_TRUE(tap(*strip->buttons()[3]));
    EXPECT_EQ(delegate.indexes, (std::vector<std::uint32_t>{3}));
}

TEST_F(PXRichSegmentTest, AStripBuiltInCodeFallsBackToDefaultPictures) {
    auto strip = std::make_shared<PXRichSegment>(platform::Rect{0, 0, 300, 49});
    strip->setDelegate(&delegate);
    // Three titles meet only two pictures per state, so the third button has to use the defaults.
    // The width of 300 is shared equally, which puts that button at x = 200.
    strip->setRichSegmentItems({"甲", "乙", "丙"});
    strip->setNormalItemImages({"tab_home.png", "tab_user.png"});
    strip->setSelectedItemImages({"tab_home_on.png", "tab_user_on.png"});
    strip->setShowsTouchWhenHighlighted(true);
    strip->show();

    const auto png = [](const std::string& name) {
        const auto picture = platform::Image::named(name);
        // Without this check, a picture missing on both sides could compare equal and hide the
        // failure.
        EXPECT_FALSE(picture.isNull()) << name;
        return picture.pngData();
    };
    struct Expected {
        const char* title;
        const char* normal;
        const char* selected;
    };
    const Expected expected[] = {{"甲", "tab_home.png", "tab_home_on.png"},
                                 {"乙", "tab_user.png", "tab_user_on.png"},
                                 {"丙", "icon_default_blue.png", "icon_default_red.png"}};
    ASSERT_EQ(strip->buttons().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& button = *strip->buttons()[i];
        EXPECT_EQ(button.tag(), static_cast<int>(i) + 1);
        EXPECT_EQ(button.frame(), (platform::Rect{100.0 * i, 0, 100, 49}));
        EXPECT_EQ(button.titleForState(platform::StateNormal), expected[i].title);
        EXPECT_TRUE(button.showsTouchWhenHighlighted());
        EXPECT_EQ(button.imageForState(platform::StateNormal).pngData(), png(expected[i].normal));
        // The selected picture also serves the highlighted state, so a button being pressed
        // already looks selected.
        for (const unsigned state : {platform::StateSelected, platform::StateHighlighted})
            EXPECT_EQ(button.imageForState(state).pngData(), png(expected[i].selected));
    }
    expectSelected(*strip, 0);
    EXPECT_TRUE(delegate.indexes.empty()) << "building selects without telling";
    auto overlay = strip->subviewWithTag(PXRichSegment::kOverlayTag);
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->isHidden());
}

} // namespace
