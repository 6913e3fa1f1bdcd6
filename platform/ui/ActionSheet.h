#pragma once

#include "platform/ui/AlertView.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

// Action sheets answer the same delegate as alerts.
using ActionSheetDelegate = AlertViewDelegate;

// Buttons rising from the bottom of the window: the destructive one first (index 0, red), the
// others, then the cancel button, set apart, last.
class ActionSheet final : public AlertOverlay {
public:
    ActionSheet(const std::optional<std::string>& title, ActionSheetDelegate* delegate,
                const std::optional<std::string>& cancelButtonTitle,
                const std::optional<std::string>& destructiveButtonTitle,
                const std::vector<std::string>& otherButtonTitles);

    const std::optional<std::string>& title() const { return m_title; }
    int destructiveButtonIndex() const { return m_destructiveIndex; }
    // Over the whole window whatever view is named.
    void showInView(const View& view);

private:
    void build() override;
    void animateIn() override;

    std::optional<std::string> m_title;
    int m_destructiveIndex = -1;
    std::shared_ptr<View> m_sheet;
};

} // namespace platform
