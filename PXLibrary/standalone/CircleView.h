#pragma once

#include "platform/ui/View.h"

// A red progress arc: from -60 degrees clockwise over progress times 330 degrees.
class CircleView final : public platform::View {
public:
    explicit CircleView(const platform::Rect& frame = {});

    float progress() const { return m_progress; }
    // Asks for no redraw.
    void setProgress(float progress) { m_progress = progress; }

protected:
    void drawRect(platform::GraphicsContext& context, const platform::Rect& rect) override;

private:
    float m_progress = 0;
};
