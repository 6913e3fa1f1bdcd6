#include "app/ui/MainTabView.h"

#include "PXLibrary/PXRichSegment.h"

#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutFactory.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <string>

namespace {

struct Tab {
    const char* name;    // the button's object name
    const char* title;   // shown under the icon
    const char* picture; // "<picture>.png" normal, "<picture>_on.png" selected
};

constexpr std::array<Tab, 4> kTabs{{
    {"tabHome", "首页", "tab_home"},
    {"tabUserCentre", "用户中心", "tab_user"},
    {"tabSettings", "设置", "tab_settings"},
    {"tabMore", "更多", "tab_more"},
}};

constexpr double kWidth = 320;
constexpr double kHeight = 49;
constexpr double kIconLift = 8;   // the icon's centre above the button's
constexpr double kTitleDrop = 15; // the title's centre below the button's
const platform::Color kIdle = platform::Color::fromRGB(150, 160, 172);
const platform::Color kActive = platform::Color::fromRGB(64, 172, 240);

// The icon above the title: the button puts them side by side, the insets stack them. Both
// pictures of a tab have the icon's size.
void stack(platform::Button& button, const std::string& title, double iconWidth) {
    const double titleWidth = button.titleFont().sizeOfText(title).width;
    button.setImageEdgeInsets({-kIconLift, titleWidth / 2, kIconLift, -titleWidth / 2});
    button.setTitleEdgeInsets({kTitleDrop, -iconWidth / 2, -kTitleDrop, iconWidth / 2});
}

// The tab's picture when not selected.
platform::Image setNormalPicture(platform::Button& button, const Tab& tab) {
    const platform::Image picture = platform::Image::named(std::string(tab.picture) + ".png");
    button.setImage(picture);
    return picture;
}

// The tab's picture when selected or touched.
platform::Image setSelectedPicture(platform::Button& button, const Tab& tab) {
    const platform::Image picture = platform::Image::named(std::string(tab.picture) + "_on.png");
    for (const unsigned state : {platform::StateSelected, platform::StateHighlighted})
        button.setImage(picture, state);
    return picture;
}

std::vector<std::shared_ptr<platform::View>> build(platform::LayoutOwner*) {
    auto strip = std::make_shared<PXRichSegment>(platform::Rect{0, 0, kWidth, kHeight});
    strip->setName("mainTabSegment");
    auto background = std::make_shared<platform::ImageView>(platform::Rect{0, 0, kWidth, kHeight});
    background->setImage(platform::Image::named("tab_bg.png"));
    strip->addSubview(background);

    const double width = kWidth / kTabs.size();
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
        auto button = std::make_shared<platform::Button>(
            platform::Rect{width * static_cast<double>(i), 0, width, kHeight});
        button->setName(kTabs[i].name);
        button->setTag(static_cast<int>(i) + 1);
        button->setAdjustsImageWhenHighlighted(false);
        button->setTitleFont(platform::Font::systemFont(10));
        button->setTitle(kTabs[i].title);
        for (const unsigned state : {platform::StateSelected, platform::StateHighlighted})
            button->setTitleColor(kActive, state);
        button->setTitleColor(kIdle);
        // The strip opens on the first tab: each button decodes the picture it shows then.
        const platform::Image shown =
            i == 0 ? setSelectedPicture(*button, kTabs[i]) : setNormalPicture(*button, kTabs[i]);
        stack(*button, kTabs[i].title, shown.size().width);
        strip->addSubview(button);
    }
    strip->awakeFromNib();
    return {strip};
}

} // namespace

void MainTabView::loadOtherPictures(PXRichSegment& strip) {
    const auto& buttons = strip.buttons();
    for (std::size_t i = 0; i < std::min(buttons.size(), kTabs.size()); ++i) {
        setNormalPicture(*buttons[i], kTabs[i]);
        setSelectedPicture(*buttons[i], kTabs[i]);
    }
}

void MainTabView::registerLayout() {
    static std::once_flag once;
    std::call_once(once, [] { platform::LayoutFactory::add(kName, build); });
}
