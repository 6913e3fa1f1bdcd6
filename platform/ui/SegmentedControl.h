#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Control.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

// Segments side by side, each a button showing its title; tapping one selects it and sends
// ValueChanged. Momentary: the tapped segment does not stay selected.
class SegmentedControl : public Control {
public:
    static constexpr int noSegment = -1;

    explicit SegmentedControl(const std::vector<std::string>& items = {}, const Rect& frame = {});

    int numberOfSegments() const { return int(m_segments.size()); }
    void insertSegmentWithTitle(const std::string& title, int index, bool animated = false);
    void removeSegmentAtIndex(int index, bool animated = false);
    void removeAllSegments();
    std::string titleForSegmentAtIndex(int index) const;
    void setTitle(const std::string& title, int forSegmentAtIndex);

    int selectedSegmentIndex() const { return m_selected; }
    // Sends nothing; an index out of range selects none.
    void setSelectedSegmentIndex(int index);
    bool isMomentary() const { return m_momentary; }
    void setMomentary(bool momentary) { m_momentary = momentary; }
    const Color& tintColor() const { return m_tint; }
    void setTintColor(const Color& color);

    // The segment buttons, left to right.
    const std::vector<std::shared_ptr<Button>>& segments() const { return m_segments; }

protected:
    void layoutSubviews() override;
    void stateDidChange() override;

private:
    void segmentTapped(const Button* segment);
    void restyle();

    std::vector<std::shared_ptr<Button>> m_segments;
    int m_selected = noSegment;
    bool m_momentary = false;
    Color m_tint = Color::fromRGB(0, 122, 255);
};

} // namespace platform
