/*
 * Declares a sheet that lets the user pick one text from a list fixed at construction. The class
 * plugs into PickerSheet by supplying the wheel and handling the finish, and serves that wheel as
 * its data source and delegate.
 */
#pragma once

#include "platform/ui/PickerSheet.h"
#include "platform/ui/PickerView.h"

#include <vector>

namespace platform {

// A picker sheet over one wheel of texts.
class StringPickerSheet final : public PickerSheet,
                                public PickerViewDataSource,
                                public PickerViewDelegate {
public:
    // The chosen row and its text, and the view the sheet was opened from.
    using DoneHandler =
        std::function<void(int selectedIndex, const std::string& selectedValue, View* origin)>;
    using CancelHandler = std::function<void(View* origin)>;

    // Only prepares the sheet; the wheel is made later, in makePicker. Either handler may be
    // empty.
    StringPickerSheet(const std::string& title, std::vector<std::string> rows, int initialSelection,
                      DoneHandler onDone, CancelHandler onCancel = {});

    // Makes the sheet and shows it.
    static std::shared_ptr<StringPickerSheet>
    showPickerWithTitle(const std::string& title, std::vector<std::string> rows,
                        int initialSelection, DoneHandler onDone, CancelHandler onCancel,
                        std::weak_ptr<View> origin);

    // The wheel's current row, or -1 before there is a wheel.
    int selectedIndex() const;
    // Null until makePicker has run.
    const std::shared_ptr<PickerView>& pickerView() const { return m_picker; }

    int numberOfComponentsInPickerView(PickerView& pickerView) override;
    int numberOfRowsInComponent(PickerView& pickerView, int component) override;
    std::string titleForRow(PickerView& pickerView, int row, int component) override;

private:
    std::shared_ptr<View> makePicker(double width) override;
    void didFinish(bool done) override;

    // Not changed after construction, so the wheel's row numbers keep matching these texts.
    std::vector<std::string> m_rows;
    // Passed to the wheel as given, without a range check here.
    int m_initial;
    DoneHandler m_onDone;
    CancelHandler m_onCancel;
    std::shared_ptr<PickerView> m_picker;
};

} // namespace platform
