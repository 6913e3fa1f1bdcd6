/*
 * Declares a table row with a fixed layout and height, filled through a single setter.
 */
#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

namespace platform {
class ImageView;
class Label;
} // namespace platform

// A row of a member list: the member's picture and name.
class MemberCell final : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "MemberCellID";
    // Matches the layout built in the constructor: 6 above the picture, 42 for it and 6 below make
    // 54, also the name label's height.
    static constexpr double kHeight = 54;

    MemberCell();

    void setMember(const std::string& name, const std::string& head);

    const std::shared_ptr<platform::ImageView>& imgV() const { return m_imgV; }
    const std::shared_ptr<platform::Label>& nameL() const { return m_nameL; }

private:
    std::shared_ptr<platform::ImageView> m_imgV;
    std::shared_ptr<platform::Label> m_nameL;
};
