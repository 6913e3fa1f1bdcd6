/*
 * Carries one pop-up's state from show to hide as plain get and set pairs, so whoever fills it
 * must set the view, rectangle and mask before they are read. The view and the mask are held by
 * shared pointers and stay alive while this object does.
 */
#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <functional>
#include <memory>

// One pop-up on the presenter's stack: the view shown, where, how, its mask and what runs when
// its show and hide animations end.
class ViewInfo final {
public:
    std::int32_t aType() const { return m_aType; }
    void setAType(std::int32_t type) { m_aType = type; }
    const std::shared_ptr<platform::View>& displayView() const { return m_displayView; }
    void setDisplayView(std::shared_ptr<platform::View> view) { m_displayView = std::move(view); }
    platform::Rect displayRect() const { return m_displayRect; }
    void setDisplayRect(const platform::Rect& rect) { m_displayRect = rect; }
    const std::shared_ptr<platform::Control>& maskView() const { return m_maskView; }
    void setMaskView(std::shared_ptr<platform::Control> mask) { m_maskView = std::move(mask); }
    // Empty until set, and calling an empty std::function throws, so test it before the call; the
    // same goes for the hide block.
    const std::function<void(bool)>& showBlock() const { return m_showBlock; }
    void setShowBlock(std::function<void(bool)> block) { m_showBlock = std::move(block); }
    const std::function<void(bool)>& hideBlock() const { return m_hideBlock; }
    void setHideBlock(std::function<void(bool)> block) { m_hideBlock = std::move(block); }

private:
    // Zero equals ViewAnimation::TV, so an object whose type was never set counts as TV.
    std::int32_t m_aType = 0;
    std::shared_ptr<platform::View> m_displayView;
    platform::Rect m_displayRect;
    std::shared_ptr<platform::Control> m_maskView;
    std::function<void(bool)> m_showBlock;
    std::function<void(bool)> m_hideBlock;
};
