/*
 * Lays out a row of tabs and creates buttons only for those near the visible part. Each scroll
 * event runs tile, which takes distant buttons off into a spare list and reuses them for tabs
 * coming near. The chosen index is kept in the strip, not in a button, so it survives recycling.
 */
#include "app/base/TypeTabStrip.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

using namespace platform;

TypeTabStrip::TypeTabStrip(std::shared_ptr<ScrollView> scrollView, std::vector<Tab> tabs,
                           std::function<void(std::size_t)> chosen)
    : m_scrollView(std::move(scrollView)), m_tabs(std::move(tabs)), m_chosen(std::move(chosen)) {
    const double height = m_scrollView->frame().height;
    // Three tabs give a content width of 304, so nothing scrolls; five give 380.
    m_scrollView->setContentSize(
        {m_tabs.size() < 4 ? kWidth : kWideTabWidth * double(m_tabs.size()), height});
    m_scrollView->setDelegate(this);
    tile();
}

TypeTabStrip::~TypeTabStrip() {
    // The buttons' actions point here: they go with the strip.
    for (const auto& [index, button] : m_shown)
        button->removeFromSuperview();
    // The delegate is cleared only if it is still this strip, so a successor on the same scroll
    // view keeps its place.
    if (m_scrollView->delegate() == this)
        m_scrollView->setDelegate(nullptr);
}

double TypeTabStrip::tabWidth() const {
    // Whole-number division keeps widths integral: three tabs get 101 points each. The minimum of
    // 1 avoids dividing by zero when there are no tabs.
    return m_tabs.size() < 4 ? double(int(kWidth) / int(std::max<std::size_t>(1, m_tabs.size())))
                             : kWideTabWidth;
}

void TypeTabStrip::scrollViewDidScroll(ScrollView&) {
    tile();
}

void TypeTabStrip::tile() {
    // Without tabs, size() - 1 below would wrap round to a huge index.
    if (m_tabs.empty())
        return;
    const double width = tabWidth();
    const Rect shown = m_scrollView->bounds();
    // With 20 tabs of 76 points and 304 points showing from x 760, the range runs from 456 to
    // 1368, which keeps tabs 6 to 18. The clamps at zero matter when the strip is pulled past its
    // start, as a negative value must not be converted to size_t.
    const double from = std::max(0.0, shown.x - shown.width);
    const double to = shown.maxX() + shown.width;
    const std::size_t first = std::min(m_tabs.size() - 1, std::size_t(std::floor(from / width)));
    const std::size_t last =
        std::min(m_tabs.size() - 1, std::size_t(std::max(0.0, std::ceil(to / width))));
    // Buttons out of range are released before the gaps are filled, so the loop below can reuse
    // them at once.
    for (auto it = m_shown.begin(); it != m_shown.end();) {
        if (it->first >= first && it->first <= last) {
            ++it;
            continue;
        }
        it->second->removeFromSuperview();
        m_spare.push_back(std::move(it->second));
        it = m_shown.erase(it);
    }
    for (std::size_t i = first; i <= last; ++i) {
        if (m_shown.count(i))
            continue;
        std::shared_ptr<Button> button;
        if (m_spare.empty()) {
            button = makeButton();
        } else {
            button = std::move(m_spare.back());
            m_spare.pop_back();
        }
        button->setFrame({width * double(i), 0, width, m_scrollView->frame().height});
        // A spare button still carries its former tab's tag, title and selection, so all are set
        // again.
        button->setTag(m_tabs[i].tag);
        button->setTitle(m_tabs[i].title);
        button->setSelected(i == m_selected);
        m_scrollView->addSubview(button);
        m_shown.emplace(i, std::move(button));
    }
}

std::shared_ptr<Button> TypeTabStrip::makeButton() {
    auto button = std::make_shared<Button>();
    button->setTitleColor(Color::fromRGB(52, 63, 84));
    button->setTitleFont(Font::systemFont(14));
    button->setBackgroundImage(Image::named("type_p.png"), StateSelected);
    // A shared pointer captured here would make the button own itself and never be freed. No index
    // is captured either, because recycling gives the button another tab.
    const Button* raw = button.get();
    button->addAction(ControlEvent::TouchUpInside, [this, raw] { tapped(*raw); });
    return button;
}

void TypeTabStrip::tapped(const Button& button) {
    const auto it = std::find_if(m_shown.begin(), m_shown.end(),
                                 [&](const auto& shown) { return shown.second.get() == &button; });
    if (it == m_shown.end())
        return;
    m_selected = it->first;
    for (const auto& [index, other] : m_shown)
        other->setSelected(index == m_selected);
    // Called last, so the receiver already sees the new selectedIndex. It also runs when the
    // chosen tab is tapped again, and must hold a callable.
    m_chosen(m_selected);
}
