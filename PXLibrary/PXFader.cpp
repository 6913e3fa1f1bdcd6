/*
 * Runs the alpha animations around a picture change: fadeIn applies the change at once while the
 * view is transparent, fadeOutAndIn applies it between two animations.
 */
#include "PXLibrary/PXFader.h"

#include "platform/ui/View.h"

void PXFader::fadeIn(const std::shared_ptr<platform::View>& view,
                     const std::function<void()>& apply) {
    view->setAlpha(0);
    apply();
    platform::View* raw = view.get();
    platform::View::animate(kFadeSeconds, [raw] { raw->setAlpha(1); });
}

void PXFader::fadeOutAndIn(const std::shared_ptr<platform::View>& view,
                           std::function<void()> apply) {
    // The completion holds the view weakly, so a pending fade does not prolong its life; apply may
    // point into the view and is skipped once it is gone.
    std::weak_ptr<platform::View> weak = view;
    platform::View* raw = view.get();
    platform::View::animate(
        kFadeSeconds, [raw] { raw->setAlpha(0); },
        [weak, apply = std::move(apply)](bool) {
            auto self = weak.lock();
            if (!self)
                return;
            apply();
            platform::View* shown = self.get();
            platform::View::animate(kFadeSeconds, [shown] { shown->setAlpha(1); });
        });
}
