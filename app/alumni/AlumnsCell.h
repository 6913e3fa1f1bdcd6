/*
 * Declares a table row whose views are made in the constructor and filled per record by one
 * setter. The accessors hand out the views themselves, so a screen can set up the button for its
 * row.
 */
#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

class Alumnus;

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform

// A row of the association list: picture, name, description and the join button.
class AlumnsCell final : public platform::TableViewCell {
public:
    // Also passed to the base class on construction, so that the table can find the cell again for
    // reuse.
    static constexpr const char* kReuseIdentifier = "alumnsCellId";
    // The frames set in the constructor are laid out for this height.
    static constexpr double kHeight = 60;

    AlumnsCell();

    void setAlumnus(const Alumnus& alumnus);

    const std::shared_ptr<platform::ImageView>& imageV() const { return m_imageV; }
    const std::shared_ptr<platform::Label>& nameL() const { return m_nameL; }
    const std::shared_ptr<platform::Label>& signL() const { return m_signL; }
    const std::shared_ptr<platform::Button>& joinBtn() const { return m_joinBtn; }

private:
    std::shared_ptr<platform::ImageView> m_imageV;
    std::shared_ptr<platform::Label> m_nameL;
    std::shared_ptr<platform::Label> m_signL;
    std::shared_ptr<platform::Button> m_joinBtn;
};
