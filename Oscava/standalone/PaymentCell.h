#pragma once

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"

namespace oscava {

// A captioned input row for a room number that keeps its field clear of the keyboard by growing
// and scrolling the table it sits in. The field's tag is its distance from the screen's top.
class PaymentCell final : public platform::TableViewCell, public platform::TextFieldDelegate {
public:
    explicit PaymentCell(const std::string& reuseIdentifier);

    void textFieldDidBeginEditing(platform::TextField& textField) override;
    void textFieldDidEndEditing(platform::TextField& textField) override;
    bool textFieldShouldReturn(platform::TextField& textField) override;
    // The keyboard of keyboardHeight is about to show; it is about to go.
    void keyboardWillShow(double keyboardHeight);
    void keyboardWillHide();

    const std::shared_ptr<platform::Label>& mLabel() const { return m_mLabel; }
    const std::shared_ptr<platform::ImageView>& mImageView() const { return m_mImageView; }
    const std::shared_ptr<platform::TextField>& mTextField() const { return m_mTextField; }
    platform::TableView* mTableView() const { return m_mTableView; }
    void setMTableView(platform::TableView* tableView) { m_mTableView = tableView; }

private:
    void resizeTable(double extraHeight);

    std::shared_ptr<platform::Label> m_mLabel;
    std::shared_ptr<platform::ImageView> m_mImageView;
    std::shared_ptr<platform::TextField> m_mTextField;
    platform::TableView* m_mTableView = nullptr;
};

} // namespace oscava
