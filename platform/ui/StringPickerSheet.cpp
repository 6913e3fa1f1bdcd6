/*
 * Offers a list of texts on a single wheel and reports the outcome through one of two callbacks.
 * The sheet is itself the data source and delegate of the wheel it creates in makePicker,
 * answering from m_rows. When the sheet finishes, didFinish reads the wheel's row and calls the
 * done or the cancel handler.
 */
#include "platform/ui/StringPickerSheet.h"

namespace platform {

StringPickerSheet::StringPickerSheet(const std::string& title, std::vector<std::string> rows,
                                     int initialSelection, DoneHandler onDone,
                                     CancelHandler onCancel)
    : PickerSheet(title), m_rows(std::move(rows)), m_initial(initialSelection),
      m_onDone(std::move(onDone)), m_onCancel(std::move(onCancel)) {}

std::shared_ptr<StringPickerSheet>
StringPickerSheet::showPickerWithTitle(const std::string& title, std::vector<std::string> rows,
                                       int initialSelection, DoneHandler onDone,
                                       CancelHandler onCancel, std::weak_ptr<View> origin) {
    auto sheet = std::make_shared<StringPickerSheet>(title, std::move(rows), initialSelection,
                                                     std::move(onDone), std::move(onCancel));
    sheet->setOrigin(std::move(origin));
    sheet->show();
    return sheet;
}

std::shared_ptr<View> StringPickerSheet::makePicker(double width) {
    m_picker = std::make_shared<PickerView>(Rect{0, 0, width, PickerView::kDefaultHeight});
    // The order matters: the wheel needs its source and delegate before it can load rows, and its
    // rows before one can be selected.
    m_picker->setDataSource(this);
    m_picker->setDelegate(this);
    m_picker->reloadAllComponents();
    m_picker->selectRow(m_initial, 0, false);
    return m_picker;
}

int StringPickerSheet::selectedIndex() const {
    // Gives -1 as long as makePicker has not run.
    return m_picker ? m_picker->selectedRowInComponent(0) : -1;
}

int StringPickerSheet::numberOfComponentsInPickerView(PickerView&) {
    return 1;
}

int StringPickerSheet::numberOfRowsInComponent(PickerView&, int) {
    return int(m_rows.size());
}

std::string StringPickerSheet::titleForRow(PickerView&, int row, int) {
    // A row outside the list gets an empty title instead of reading past the end.
    return row >= 0 && row < int(m_rows.size()) ? m_rows[std::size_t(row)] : std::string();
}

void StringPickerSheet::didFinish(bool done) {
    // Held in a local so that the pointer given to the handler stays valid during the call.
    const auto from = origin();
    const int index = selectedIndex();
    // An empty list has nothing to choose: done then counts as cancel.
    if (done && index >= 0) {
        // Done with a chosen row but no done handler calls nothing; it does not fall through to
        // cancel.
        if (m_onDone)
            m_onDone(index, m_rows[std::size_t(index)], from.get());
    } else if (m_onCancel) {
        m_onCancel(from.get());
    }
}

} // namespace platform
