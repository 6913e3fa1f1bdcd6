/*
 * Declares a busy wheel that starts out stopped and hidden. Its animating flag is separate from
 * its visibility: startAnimating shows it, while stopAnimating hides it only if hidesWhenStopped
 * is set.
 */
#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace platform {

// The first two are white and differ in size; Gray has the small size.
enum class ActivityIndicatorViewStyle { WhiteLarge, White, Gray };

// A spinning wheel of twelve spokes: 37 points wide for the large style, else 20.
class ActivityIndicatorView : public View {
public:
    explicit ActivityIndicatorView(
        ActivityIndicatorViewStyle style = ActivityIndicatorViewStyle::White);
    // Defined in the source file, where Spinner is complete, as the unique_ptr needs to delete it.
    ~ActivityIndicatorView() override;

    ActivityIndicatorViewStyle activityIndicatorViewStyle() const { return m_style; }
    // Also sets the style's colour and size.
    void setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style);
    const Color& color() const { return m_color; }
    void setColor(const Color& color);
    bool hidesWhenStopped() const { return m_hidesWhenStopped; }
    void setHidesWhenStopped(bool hides);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_animating; }

protected:
    void drawRect(GraphicsContext& context, const Rect& rect) override;

private:
    struct Spinner;
    ActivityIndicatorViewStyle m_style;
    Color m_color;
    bool m_hidesWhenStopped = true;
    bool m_animating = false;
    // Index of the strongest spoke, 0 to 11. Stopping keeps it, so the next start goes on from
    // there.
    int m_step = 0;
    std::unique_ptr<Spinner> m_spinner;
};

} // namespace platform
