/*
 * Builds the home screen's two scrolling pages in code, in two stages, so that the first frame
 * needs only the tiles it can show. load registers build under the controller's name and asks the
 * layout factory for it; build makes both pages but fills only the main one, with the header and
 * the first rows of buttons. loadRest, called later on those same pages, adds the remaining main
 * buttons and the whole set on the plain page. Both stages take their split from
 * firstScreenButtons, so the feature list must not change between them.
 */
#include "app/home/MainViewLayout.h"

#include "app/home/HomeFeature.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

#include <mutex>
#include <string>

namespace {

constexpr double kWidth = 320;
constexpr double kTileWidth = 94;
constexpr double kTileHeight = 80;
// Vertical distance between row tops: the 80-point tile plus a gap of 10.
constexpr double kTileStep = 90;
constexpr double kPageHeight = 568;

std::shared_ptr<platform::Label> label(const platform::Rect& frame, const std::string& name,
                                       double size, platform::TextAlignment alignment) {
    auto view = std::make_shared<platform::Label>(frame);
    view->setName(name);
    view->setFont(platform::Font::boldSystemFont(size));
    view->setTextColor(platform::Color::whiteColor());
    view->setTextAlignment(alignment);
    return view;
}

// The countdown header: the app's name on the left, "还有 N 天！" on the right.
std::shared_ptr<platform::ImageView> header() {
    auto top = std::make_shared<platform::ImageView>(
        platform::Rect{0, 0, kWidth, MainViewLayout::kHeaderHeight});
    top->setName("topImageView");
    top->setBackgroundColor(platform::Color::fromRGB(22, 116, 186));
    auto name = label({16, 60, 150, 36}, "", 26, platform::TextAlignment::Left);
    name->setText("爱·岚医");
    top->addSubview(name);
    auto school = label({16, 100, 150, 20}, "", 13, platform::TextAlignment::Left);
    school->setText("岚川医科大学");
    top->addSubview(school);
    // The three countdown labels abut, at 158 to 202, 202 to 266 and 266 to 312, and their right,
    // centre and left alignment keeps the words close to the number. They get no text here.
    top->addSubview(label({158, 104, 44, 23}, "remainLabel", 16, platform::TextAlignment::Right));
    top->addSubview(
        label({202, 92, 64, 40}, "countdownLabel", 30, platform::TextAlignment::Center));
    top->addSubview(label({266, 104, 46, 23}, "dayLabel", 16, platform::TextAlignment::Left));
    return top;
}

// The card, mail and panorama effects have fixed colours whatever their guards; for the others the
// colour tells guarded features from open ones.
platform::Color tileColour(const HomeFeature& feature) {
    switch (feature.effect) {
    case HomeFeature::Effect::CampusCard:
        return platform::Color::fromRGB(253, 118, 49);
    case HomeFeature::Effect::Mail:
    case HomeFeature::Effect::Panorama:
        return platform::Color::fromRGB(46, 160, 120);
    default:
        return feature.guards.empty() ? platform::Color::fromRGB(64, 140, 214)
                                      : platform::Color::fromRGB(92, 110, 190);
    }
}

double buttonY(double top, std::size_t index) {
    // The integer division must come before the conversion to double, or tiles of one row would
    // step downwards. With top 0, indexes 3 to 5 all give 12 + 90 = 102.
    return top + 12 + double(index / 3) * kTileStep;
}

// The main page's buttons that its first screen shows.
std::size_t firstScreenButtons() {
    // Tests a tile's top edge, so a row cut off by the page's bottom still counts. With a header
    // of 200, rows would start at 212, 302, 392, 482 and 572; the last is not below 568, which
    // leaves at most twelve buttons.
    std::size_t count = 0;
    while (count < HomeFeature::all().size() &&
           buttonY(MainViewLayout::kHeaderHeight, count) < kPageHeight)
        ++count;
    return count;
}

// The feature buttons from first up to last in rows of three from y top, connected to owner
// when given.
void addButtons(platform::ScrollView& page, double top, std::size_t first, std::size_t last,
                platform::LayoutOwner* owner) {
    const auto& features = HomeFeature::all();
    for (std::size_t index = first; index < last && index < features.size(); ++index) {
        const HomeFeature& feature = features[index];
        // Columns start at 10, 113 and 216; the last tile ends at 310, leaving the same margin of
        // 10 on the right.
        const double x = 10 + double(index % 3) * 103;
        auto button = std::make_shared<platform::Button>(
            platform::Rect{x, buttonY(top, index), kTileWidth, kTileHeight});
        // Tag 0 marks a feature known by its action name; other tags give names such as
        // "menu1000".
        button->setName(feature.tag != 0 ? MainViewLayout::tagButtonName(feature.tag)
                                         : feature.action);
        button->setTag(feature.tag);
        button->setTitle(feature.label);
        button->setTitleColor(platform::Color::whiteColor());
        button->setTitleFont(platform::Font::systemFont(15));
        button->setBackgroundColor(tileColour(feature));
        button->setCornerRadius(6);
        page.addSubview(button);
        if (owner)
            owner->connectOutlet(button->name(), button);
    }
}

std::shared_ptr<platform::ScrollView> page(const std::string& name) {
    auto scroll = std::make_shared<platform::ScrollView>(platform::Rect{0, 0, kWidth, kPageHeight});
    scroll->setName(name);
    scroll->setAutoresizingMask(platform::FlexibleWidth | platform::FlexibleHeight);
    scroll->setBackgroundColor(platform::Color::fromRGB(240, 240, 240));
    scroll->setShowsHorizontalScrollIndicator(false);
    return scroll;
}

} // namespace

std::string MainViewLayout::tagButtonName(int tag) {
    return "menu" + std::to_string(tag);
}

std::vector<std::shared_ptr<platform::View>> MainViewLayout::build() {
    auto container = page("container");
    container->addSubview(header());
    // No owner is at hand while building, so addButtons connects none of these.
    addButtons(*container, kHeaderHeight, 0, firstScreenButtons(), nullptr);
    return {container, page("noAdsContenter")};
}

void MainViewLayout::loadRest(platform::LayoutOwner& owner, platform::ScrollView& container,
                              platform::ScrollView& plain) {
    const std::size_t all = HomeFeature::all().size();
    // Starts at the index where build stopped, so no button is doubled or skipped. A second call
    // on the same pages would add them again.
    addButtons(container, kHeaderHeight, firstScreenButtons(), all, &owner);
    // The plain page has no header, hence top 0 and the full list. Its buttons reuse the main
    // page's names, so the owner can receive one name for two different buttons.
    addButtons(plain, 0, 0, all, &owner);
}

std::vector<std::shared_ptr<platform::View>> MainViewLayout::load(platform::LayoutOwner* owner) {
    static std::once_flag once;
    // The builder must be registered before the factory is asked for it; call_once keeps repeated
    // or concurrent loads from registering it twice.
    std::call_once(once, [] {
        platform::LayoutFactory::add("MainViewController",
                                     [](platform::LayoutOwner*) { return build(); });
    });
    return platform::LayoutFactory::load("MainViewController", owner);
}
