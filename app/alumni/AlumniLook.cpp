/*
 * Gives avatars and row buttons their common appearance, strips leftover views from reused cells
 * and loads profile pictures. The functions keep no state and work on the views passed to them, so
 * callers can apply them while building or refilling a cell.
 */
#include "app/alumni/AlumniLook.h"

#include "PXLibrary/ImageViewHttpFetch.h"
#include "PXLibrary/PXUtil.h"
#include "app/api/CVNetworkManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

void AlumniLook::roundAvatar(platform::ImageView& view) {
    view.setBorder(0.5, platform::Color::whiteColor());
    view.setCornerRadius(8);
    // Without clipping, the picture's square corners would show beyond the rounded border.
    view.setClipsToBounds(true);
}

void AlumniLook::outlineButton(platform::Button& button) {
    button.setBorder(1, platform::Color::fromRGB(68, 119, 204));
    button.setCornerRadius(4);
    button.setClipsToBounds(true);
    button.setAdjustsImageWhenHighlighted(true);
}

// Looks at direct children only; a view with a matching name deeper in the tree stays.
void AlumniLook::removeNamed(platform::View& content, std::initializer_list<const char*> names) {
    const auto shown = content.subviews(); // a copy: removing changes the list
    for (const auto& sub : shown)
        for (const char* name : names)
            if (sub->name() == name)
                sub->removeFromSuperview();
}

void AlumniLook::fetchAvatar(const std::shared_ptr<platform::ImageView>& view,
                             const std::string& head, platform::Size size,
                             const std::string& defaultImage) {
    const auto fallback = platform::Image::named(defaultImage);
    // Setting the default here also replaces the picture a reused cell still carries from its
    // former row.
    if (PXUtil::isEmptyString(head)) {
        view->setImage(fallback);
        return;
    }
    ImageViewHttpFetch::fetchImageFromURLScaleSize(
        view, gNetworkManager().serviceBases().main + head, true, size, fallback);
}
