/*
 * Turns raw forum values into what the screens show: dates, text heights and pictures. An avatar
 * passes through fetchAvatar, which builds the full address, and then through fetchPicture, which
 * either starts a fetch or sets the fallback at once. No state is kept between calls.
 */
#include "app/forum/ForumFormat.h"

#include "PXLibrary/ImageViewHttpFetch.h"
#include "PXLibrary/PXUtil.h"
#include "app/api/CVNetworkManager.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

bool isWebAddress(const std::string& address) {
    std::string scheme = address.substr(0, std::min<std::size_t>(address.size(), 8));
    // The unsigned char parameter matters because std::tolower is undefined for negative values,
    // which bytes of UTF-8 text can be.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return (scheme.starts_with("http://") && address.size() > 7) ||
           (scheme.starts_with("https://") && address.size() > 8);
}

} // namespace

std::string ForumFormat::date(const std::string& milliseconds) {
    long long value = 0;
    const char* end = milliseconds.data() + milliseconds.size();
    const auto [rest, error] = std::from_chars(milliseconds.data(), end, value);
    // The whole text must be a number: "12a" stops before the end, and an empty text is an error.
    if (error != std::errc() || rest != end)
        return {};
    // Integer division drops the milliseconds: 1999 becomes 1 second.
    return PXUtil::timeIntervalSince1970(static_cast<double>(value / 1000), "yyyy-MM-dd");
}

double ForumFormat::textHeight(const std::string& text, double fontSize, double width) {
    return platform::Label::heightOfText(text, platform::Font::systemFont(fontSize), width);
}

void ForumFormat::fetchPicture(const std::shared_ptr<platform::ImageView>& view,
                               const std::string& address, platform::Size size,
                               const std::optional<platform::Image>& fallback) {
    if (!view)
        return;
    if (!isWebAddress(address)) {
        view->setImage(fallback.value_or(platform::Image()));
        return;
    }
    ImageViewHttpFetch::fetchImageFromURLScaleSize(view, address, true, size, fallback);
}

void ForumFormat::fetchAvatar(const std::shared_ptr<platform::ImageView>& view,
                              const std::string& path) {
    const auto fallback = platform::Image::named("defaultHeader@2x");
    // An empty path stops here, since otherwise the bare service base would be fetched as a
    // picture.
    if (path.empty()) {
        if (view)
            view->setImage(fallback);
        return;
    }
    fetchPicture(view, gNetworkManager().serviceBases().main + path, {50, 50}, fallback);
}

void ForumFormat::roundPicture(platform::ImageView& view) {
    view.setBorder(0.5, platform::Color::whiteColor());
    view.setCornerRadius(8);
    view.setClipsToBounds(true);
}
