/*
 * Holds the views of one message row and lends them out through read accessors, so that the code
 * filling a table can set texts, pictures and the button's action. There are no setters: a caller
 * changes the view behind a pointer, but can't put another view in its place. Nothing here stores
 * the message itself.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace oscava {

// A message of the card firm's app on a ticket-shaped background, with a transparent button over
// its left end.
class MyMessageCell final : public platform::TableViewCell {
public:
    explicit MyMessageCell(const std::string& reuseIdentifier);

    // These accessors return a reference to the member, not a copy. It is good for as long as the
    // cell lives; copy the shared_ptr to keep a view longer.
    const std::shared_ptr<platform::Label>& nameLabel() const { return m_nameLabel; }
    const std::shared_ptr<platform::Label>& name2Label() const { return m_name2Label; }
    const std::shared_ptr<platform::Label>& name3Label() const { return m_name3Label; }
    const std::shared_ptr<platform::Label>& name4Label() const { return m_name4Label; }
    const std::shared_ptr<platform::Label>& name5Label() const { return m_name5Label; }
    const std::shared_ptr<platform::Label>& name6Label() const { return m_name6Label; }
    const std::shared_ptr<platform::Button>& button() const { return m_button; }
    const std::shared_ptr<platform::ImageView>& backgroudImage() const { return m_backgroudImage; }
    const std::shared_ptr<platform::ImageView>& rightImage() const { return m_rightImage; }
    const std::shared_ptr<platform::ImageView>& leftImage() const { return m_leftImage; }

private:
    // A shared_ptr starts out null, so an accessor yields a usable view only after its member has
    // been assigned.
    std::shared_ptr<platform::Label> m_nameLabel;
    std::shared_ptr<platform::Label> m_name2Label;
    std::shared_ptr<platform::Label> m_name3Label;
    std::shared_ptr<platform::Label> m_name4Label;
    std::shared_ptr<platform::Label> m_name5Label;
    std::shared_ptr<platform::Label> m_name6Label;
    std::shared_ptr<platform::Button> m_button;
    std::shared_ptr<platform::ImageView> m_backgroudImage;
    std::shared_ptr<platform::ImageView> m_rightImage;
    std::shared_ptr<platform::ImageView> m_leftImage;
};

} // namespace oscava
