#pragma once

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace oscava {

// A home-menu tile. Its label and picture are made but never placed: a tile shows only what the
// home menu adds to it.
class OscButton final : public platform::Button {
public:
    explicit OscButton(const platform::Rect& frame);

    const std::shared_ptr<platform::Label>& leftLabel() const { return m_leftLabel; }
    const std::shared_ptr<platform::ImageView>& rightImageView() const { return m_rightImageView; }

private:
    void creatUI();

    std::shared_ptr<platform::Label> m_leftLabel;
    std::shared_ptr<platform::ImageView> m_rightImageView;
};

} // namespace oscava
