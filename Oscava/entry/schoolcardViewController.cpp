#include "Oscava/entry/schoolcardViewController.h"

namespace oscava {
namespace {
constexpr double kTop = 64;
constexpr const char* kCell = "cell";
} // namespace

void schoolcardViewController::viewDidLoad() {
    InfoViewController::viewDidLoad();
    auto& root = *view();
    const auto bounds = root.bounds();
    m_tableView = std::make_shared<platform::TableView>(
        platform::Rect{10, kTop, bounds.width - 20, bounds.height - kTop});
    m_tableView->setName("tableView");
    m_tableView->setHidden(true);
    m_tableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    m_tableView->setBackgroundColor(platform::Color::clearColor());
    m_tableView->setAutoresizingMask(platform::FlexibleWidth | platform::FlexibleHeight);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    root.addSubview(m_tableView);
}

void schoolcardViewController::downLoadComplete(HttpDownLoad&) {}

void schoolcardViewController::downLoadFailed(HttpDownLoad&) {
    if (m_tableView)
        m_tableView->setHidden(false);
}

int schoolcardViewController::numberOfRowsInSection(platform::TableView&, int) {
    return 0;
}

std::shared_ptr<platform::TableViewCell>
schoolcardViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                                platform::IndexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCell);
    if (!cell)
        cell =
            std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default, kCell);
    return cell;
}

} // namespace oscava
