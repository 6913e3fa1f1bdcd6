#pragma once

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/TableViewCell.h"

namespace oscava {

// The settings list's update row: its text and, while a newer version is known, the badge.
class UpdateCell final : public platform::TableViewCell {
public:
    explicit UpdateCell(const std::string& reuseIdentifier);

    const std::shared_ptr<platform::ImageView>& mNewImage() const { return m_mNewImage; }

private:
    std::shared_ptr<platform::ImageView> m_mNewImage;
};

} // namespace oscava
