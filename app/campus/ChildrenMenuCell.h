#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

class Menu;
class PXFadeImageView;

namespace platform {
class Label;
} // namespace platform

// A sub-module row: the module's icon from the main service and its name.
class ChildrenMenuCell final : public platform::TableViewCell {
public:
    static constexpr double kHeight = 50;

    ChildrenMenuCell();

    void reloadContent(const Menu& menu);

    const std::shared_ptr<PXFadeImageView>& icon() const { return m_icon; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return m_titleLabel; }

private:
    std::shared_ptr<PXFadeImageView> m_icon;
    std::shared_ptr<platform::Label> m_titleLabel;
};
