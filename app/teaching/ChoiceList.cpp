/*
 * Shows a table of labels over a host view, marks the one in use and reports a tapped row to the
 * handler. The labels and the checked text are held here, and the table asks for them again after
 * each change. Choosing a row neither hides the list nor moves the check mark: the handler has to
 * call hide and setChecked itself. The optional cover lies directly under the table and hides both
 * when tapped.
 */
#include "app/teaching/ChoiceList.h"

#include "PXLibrary/TableFactory.h"
#include "PXLibrary/TableRows.h"
#include "platform/ui/TableViewCell.h"

namespace {
constexpr const char* kCellId = "choiceCellId";
}

// The table gets this object as data source and delegate, and the cover's action captures it, so
// the object has to stay in place for as long as those views are in use.
ChoiceList::ChoiceList(Style style, ChooseHandler onChoose)
    : m_style(std::move(style)), m_onChoose(std::move(onChoose)) {
    m_table = TableFactory::make({.frame = m_style.frame,
                                  .dataSource = this,
                                  .delegate = this,
                                  .name = m_style.name,
                                  .noEmptyRows = true,
                                  .backgroundColor = platform::Color::whiteColor()});
    m_table->setRowHeight(m_style.rowHeight);
    if (m_style.shadow)
        m_table->setShadow(*m_style.shadow);
    else
        m_table->setBorder(0.5, platform::Color::lightGrayColor());
    if (m_style.covering) {
        m_cover = std::make_shared<platform::Button>();
        m_cover->setName("hiddenBtn");
        m_cover->setBackgroundColor(platform::Color(0, 0, 0, 0.15));
        m_cover->addAction(platform::ControlEvent::TouchUpInside, [this] { hide(); });
    }
    // The list starts hidden; the owner calls show or toggle once there is something to choose.
    hide();
}

void ChoiceList::addTo(platform::View& host) {
    if (m_cover) {
        // The cover takes the host's bounds at this moment, so the host needs its final size
        // before addTo is called.
        m_cover->setFrame(host.bounds());
        host.addSubview(m_cover);
    }
    host.addSubview(m_table);
}

void ChoiceList::setLabels(std::vector<std::string> labels) {
    m_labels = std::move(labels);
    m_table->reloadData();
}

void ChoiceList::setChecked(const std::string& label) {
    m_checked = label;
    m_table->reloadData();
}

// The cover is raised first and the table second. In the other order the cover would lie over the
// rows and take their taps. Before addTo there is no superview, and only the hidden flags change.
void ChoiceList::show() {
    m_table->setHidden(false);
    if (m_cover)
        m_cover->setHidden(false);
    if (auto* host = m_table->superview()) {
        if (m_cover)
            host->bringSubviewToFront(m_cover.get());
        host->bringSubviewToFront(m_table.get());
    }
}

void ChoiceList::hide() {
    m_table->setHidden(true);
    if (m_cover)
        m_cover->setHidden(true);
}

void ChoiceList::toggle() {
    if (isShown())
        hide();
    else
        show();
}

int ChoiceList::numberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_labels.size());
}

std::shared_ptr<platform::TableViewCell>
ChoiceList::cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellId);
    if (!cell)
        cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default,
                                                         kCellId);
    const auto row = rowIndex(indexPath);
    const std::string label = row < m_labels.size() ? m_labels[row] : std::string();
    cell->textLabel()->setText(label);
    cell->textLabel()->setFont(platform::Font::systemFont(m_style.fontSize));
    // The mark goes by text, not by row: equal labels are all marked, and an empty label gets no
    // mark even while m_checked is empty.
    cell->setAccessoryType(!label.empty() && label == m_checked
                               ? platform::TableViewCellAccessoryType::Checkmark
                               : platform::TableViewCellAccessoryType::None);
    return cell;
}

void ChoiceList::didSelectRowAtIndexPath(platform::TableView& tableView,
                                         platform::IndexPath indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    // A row beyond the current labels is dropped, so the handler gets only rows that had a label
    // at the time of the tap.
    if (rowIndex(indexPath) >= m_labels.size())
        return;
    if (m_onChoose)
        m_onChoose(indexPath.row);
}
