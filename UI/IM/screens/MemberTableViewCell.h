#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform

// One member of a discussion group: picture, name and the button that starts a chat.
class MemberTableViewCell final : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "MemberTableViewCell";

    MemberTableViewCell();

    const std::shared_ptr<platform::ImageView>& headview() const { return m_headview; }
    const std::shared_ptr<platform::Label>& nameLable() const { return m_nameLable; }
    const std::shared_ptr<platform::Button>& IMBtn() const { return m_IMBtn; }

private:
    std::shared_ptr<platform::ImageView> m_headview;
    std::shared_ptr<platform::Label> m_nameLable;
    std::shared_ptr<platform::Button> m_IMBtn;
};
