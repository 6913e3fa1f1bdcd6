#pragma once

#include "platform/ui/Geometry.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace detail {
struct ImageData;
}

// An immutable picture (PNG, JPEG, GIF, animated GIF frames too), sized in points. Copies are
// cheap. A picture that does not decode is a null image: it draws nothing.
class Image final {
public:
    Image() = default;

    // From the resources folder: "name@2x.png" when present (scale 2), else "name.png"; a name
    // without extension is taken as PNG.
    static Image named(const std::string& name);
    static Image fromFile(const std::filesystem::path& file);
    static Image fromData(std::string_view bytes);
    // A copy of packed 8-bit RGB pixels, one pixel per point.
    static Image fromRGB24(const std::uint8_t* pixels, int width, int height, int bytesPerLine);

    static void setResourceDirectory(const std::filesystem::path& dir);
    static std::filesystem::path resourceDirectory();
    // The names given to named() that no file answered (the empty name aside), each once, since
    // the last call: what a check of the screens' pictures reads.
    static std::vector<std::string> takeNamesWithoutPicture();

    bool isNull() const;
    explicit operator bool() const { return !isNull(); }
    Size size() const;    // in points
    double scale() const; // pixels per point

    // Stretches the middle and keeps the caps (in points) when drawn larger.
    Image resizableImage(const EdgeInsets& capInsets) const;
    // Old style: right cap = width - left - 1, bottom cap = height - top - 1 (0 means no cap).
    Image stretchableImage(int leftCapWidth, int topCapHeight) const;
    bool isResizable() const;
    EdgeInsets capInsets() const;

    Image scaledToSize(const Size& size) const;
    Image cropped(const Rect& rect) const; // rect in points
    Image rounded(double cornerRadius) const;

    // Animated GIF frames (one for a still picture) and their durations in seconds.
    std::vector<Image> frames() const;
    std::vector<double> frameDurations() const;

    std::string pngData() const;
    std::string jpegData(double quality) const;
    bool writePng(const std::filesystem::path& file) const;

    const detail::ImageData* data() const { return m_data.get(); }
    // The pixels shared by every copy of this picture (its use count tells how many there are).
    const std::shared_ptr<const detail::ImageData>& sharedData() const { return m_data; }
    explicit Image(std::shared_ptr<const detail::ImageData> data);

private:
    std::shared_ptr<const detail::ImageData> m_data;
};

} // namespace platform
