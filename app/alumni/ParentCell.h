#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

namespace platform {
class ImageView;
class Label;
} // namespace platform

// The header row of a contact section: its title and an arrow that points down while open.
class ParentCell final : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "ParentCell";

    ParentCell();

    void changeArrowWithUp(bool up);
    bool isArrowUp() const { return m_up; }

    const std::shared_ptr<platform::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<platform::ImageView>& arrowImageView() const { return m_arrowImageView; }

private:
    std::shared_ptr<platform::Label> m_titleLabel;
    std::shared_ptr<platform::ImageView> m_arrowImageView;
    bool m_up = false;
};
