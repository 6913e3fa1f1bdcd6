/*
 * Builds a fixed page in a scroll view: a heading, two buttons side by side and the chapters of
 * kChapters one below the other. Both buttons open the same kind of bulletin list, set up for
 * history, and differ only in the bulletin type id they pass.
 */
#include "app/campus/HistoryViewController.h"

#include "app/campus/NewsViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"

using namespace platform;

namespace {

struct Chapter {
    const char* year;
    const char* text;
};

// Shown in this order at 100 points each from 125 down. Ten chapters would still fit the page
// height of 1200, the last text ending at 1025 + 86 = 1111; an eleventh would end at 1211.
const Chapter kChapters[] = {
    {"1912", "岚川医学堂创立于岚川城南，首届招收学生四十名。"},
    {"1937", "抗战期间学堂西迁云杉，弦歌不辍，培养了大批战地医护人员。"},
    {"1952", "院系调整后定名岚川医学院，设医疗、卫生两系。"},
    {"1978", "恢复研究生招生，附属医院扩建为综合性教学医院。"},
    {"2000", "与岚川卫生学校合并组建岚川医科大学，青桐校区落成。"},
    {"2012", "百年校庆，云杉新校区启用，学校进入新的发展阶段。"},
};

std::shared_ptr<Label> label(const Rect& frame, const std::string& text, const Font& font) {
    auto view = std::make_shared<Label>(frame);
    view->setText(text);
    view->setFont(font);
    // Zero lifts the limit on lines, so a long chapter text wraps.
    view->setNumberOfLines(0);
    view->setTextColor(Color::fromRGB(52, 63, 84));
    return view;
}

} // namespace

HistoryViewController::HistoryViewController() {
    setTitle("掌上校史");
}

void HistoryViewController::viewDidLoad() {
    QZBaseViewController::viewDidLoad();
    const Rect bounds = view()->bounds();
    m_baseScrollView = std::make_shared<ScrollView>(bounds);
    m_baseScrollView->setName("baseScrollView");
    m_baseScrollView->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    m_baseScrollView->setScrollEnabled(true);
    // The content is as wide as the view, so the page scrolls only up and down.
    m_baseScrollView->setContentSize({bounds.width, kPageHeight});
    view()->addSubview(m_baseScrollView);

    m_baseScrollView->addSubview(
        label({15, 15, 290, 30}, "百年岚医 · 薪火相传", Font::boldSystemFont(20)));
    struct Entry {
        const char* name;
        const char* title;
        void (HistoryViewController::*action)();
    };
    const Entry entries[] = {{"famousBtn", "名人名家", &HistoryViewController::famous},
                             {"careBtn", "领导关怀", &HistoryViewController::care}};
    // The buttons start at 15 and 168, with a gap of 16; the second ends at 305, level with the
    // right edge of the texts.
    double x = 15;
    for (const auto& entry : entries) {
        auto button = std::make_shared<Button>(Rect{x, 60, 137, 44});
        button->setName(entry.name);
        button->setTitle(entry.title);
        button->setTitleColor(Color::whiteColor());
        button->setBackgroundColor(Color::fromRGB(32, 122, 190));
        button->setCornerRadius(6);
        // The action is copied into the closure, because the entries are gone by the time of a
        // tap.
        button->addAction(ControlEvent::TouchUpInside,
                          [this, action = entry.action] { (this->*action)(); });
        m_baseScrollView->addSubview(button);
        x += 153;
    }
    double y = 125;
    for (const auto& chapter : kChapters) {
        m_baseScrollView->addSubview(
            label({15, y, 290, 24}, chapter.year, Font::boldSystemFont(17)));
        m_baseScrollView->addSubview(
            label({15, y + 26, 290, 60}, chapter.text, Font::systemFont(15)));
        y += 100;
    }
}

void HistoryViewController::famous() {
    openHistoryList("3");
}

void HistoryViewController::care() {
    openHistoryList("2");
}

void HistoryViewController::openHistoryList(const char* bulletinTypeId) {
    auto list = std::make_shared<NewsViewController>();
    // These settings make the list load at once, without asking for categories first, and the id
    // also picks its title. They are set before the push because the list reads them when its view
    // loads.
    list->setIsXQ(true);
    list->setType("2");
    list->setIsHistory(true);
    list->setBulletinTypeId(bulletinTypeId);
    if (auto* navigation = navigationController())
        navigation->pushViewController(list, true);
}
