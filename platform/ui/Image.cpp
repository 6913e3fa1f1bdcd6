/*
 * Loads pictures from named resources, files, memory or raw RGB pixels, derives new ones from
 * them, encodes them and draws them through Qt. Data taken for PNG goes to its own decoder first;
 * the rest, and a PNG turned down there, is read frame by frame under size caps. The pixels sit in
 * an ImageData that is shared as const, so cropping, scaling or rounding builds a new one and
 * leaves the source as it was. Named pictures, names without a picture and scaled renderings are
 * kept in process-wide stores, the last two behind a mutex.
 */
#include "platform/ui/Image.h"

#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/ui/internal/PictureLimits.h"
#include "platform/ui/internal/PngDecoder.h"
#include "platform/ui/internal/QtBridge.h"

#include <QBuffer>
#include <QByteArray>
#include <QCache>
#include <QImageReader>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <set>

namespace platform {
namespace {

// Set by setResourceDirectory; empty means the bundle's resources.
std::filesystem::path& resourceDir() {
    static std::filesystem::path dir;
    return dir;
}

// Keyed by the name as it was asked for, not by the file that answered it.
std::map<std::string, Image>& namedCache() {
    static std::map<std::string, Image> cache;
    return cache;
}

// A set, so a name asked for again and again is logged once until takeNamesWithoutPicture()
// empties it.
struct MissingNames {
    std::mutex lock;
    std::set<std::string> names;
};

MissingNames& missingNames() {
    static MissingNames missing;
    return missing;
}

// Frames are read one by one, and the picture is given up as soon as one of them, their number or
// their bytes together pass the caps: the canvas a GIF declares is checked before any frame.
Image decode(QImageReader& reader, double scale) {
    // Qt counts this limit in megabytes, and it is a static setting: it holds for every reader in
    // the process, not just this one.
    reader.setAllocationLimit(int(detail::kMaxPictureBytes / (1024 * 1024)));
    // The size is invalid when the format does not tell it in advance; the check then falls to the
    // frames below.
    if (const QSize canvas = reader.size();
        canvas.isValid() && detail::pictureFrameBytes(canvas.width(), canvas.height()) < 0)
        return {};
    auto data = std::make_shared<detail::ImageData>();
    data->scale = scale;
    std::int64_t bytes = 0;
    QImage frame;
    // read() returns false at the end and on a broken frame alike, so frames decoded before an
    // error are kept.
    while (reader.read(&frame)) {
        const std::int64_t frameBytes = detail::pictureFrameBytes(frame.width(), frame.height());
        bytes += frameBytes;
        // A frame past its own cap counts as negative bytes; having added it to the sum does not
        // matter, as this test drops the whole picture. The number of frames is compared before
        // the new one is stored, so exactly kMaxPictureFrames still pass.
        if (frameBytes < 0 || bytes > detail::kMaxPictureBytes ||
            std::int64_t(data->frames.size()) == detail::kMaxPictureFrames)
            return {};
        data->frames.push_back(frame.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        const int delay = reader.nextImageDelay();
        // Qt gives milliseconds: 40 becomes 0.04 seconds. A missing or zero delay becomes 0.1, so
        // that no frame has an empty duration.
        data->durations.push_back(delay > 0 ? delay / 1000.0 : 0.1);
        if (!reader.supportsAnimation())
            break;
    }
    if (data->frames.empty())
        return {};
    // Everything that works on a single picture, such as size(), cropped() or drawing, sees the
    // first frame.
    data->image = data->frames.front();
    return Image(std::move(data));
}

// False for a GIF whose canvas (its logical screen, which every frame is decoded at) is past the
// caps: seen in its first ten bytes, before any reader allocates it.
bool gifCanvasWithinCaps(std::string_view head) {
    // Too short or no GIF: there is no canvas to judge here, and the checks in decode() still
    // follow.
    if (head.size() < 10 || !head.starts_with("GIF8"))
        return true;
    // Reads 16 bits, low byte first: 0x40 0x01 is 64 + 256 = 320. The casts keep bytes above 127
    // from turning negative. Width stands at offset 6, height at 8.
    const auto word = [&](std::size_t at) {
        return std::int64_t(static_cast<unsigned char>(head[at])) |
               std::int64_t(static_cast<unsigned char>(head[at + 1])) << 8;
    };
    return detail::pictureFrameBytes(word(6), word(8)) >= 0;
}

// A PNG goes to libpng first; other formats (and a PNG libpng turns down) to Qt's readers.
Image decodeFile(const std::filesystem::path& file, double scale) {
    if (file.extension() == ".png")
        if (QImage pixels = detail::decodePngFile(file); !pixels.isNull())
            return detail::makeImage(std::move(pixels), scale);
    // Zeroed because a file that is missing or shorter than ten bytes leaves the rest of the
    // buffer unwritten.
    char head[10] = {};
    std::ifstream(file, std::ios::binary).read(head, sizeof head);
    if (!gifCanvasWithinCaps(std::string_view(head, sizeof head)))
        return {};
    QImageReader reader(detail::qs(file.string()));
    return decode(reader, scale);
}

// Carries over the scale alone: caps, the resizable flag and further frames of the source do not
// pass to the new picture.
Image withNewPixels(const Image& from, QImage pixels) {
    if (!from.data() || pixels.isNull())
        return {};
    return detail::makeImage(std::move(pixels), from.scale());
}

} // namespace

Image::Image(std::shared_ptr<const detail::ImageData> data) : m_data(std::move(data)) {}

void Image::setResourceDirectory(const std::filesystem::path& dir) {
    resourceDir() = dir;
    // The cached pictures came from the previous folder and would otherwise still answer for their
    // names.
    namedCache().clear();
}

std::filesystem::path Image::resourceDirectory() {
    return resourceDir().empty() ? Bundle::mainBundle().resourcePath() : resourceDir();
}

Image Image::named(const std::string& name) {
    // Names stay inside the resources folder.
    const std::filesystem::path relative(name);
    // Joining an absolute path to the folder would replace the folder, and a ".." part could climb
    // out of it.
    if (name.empty() || relative.is_absolute() ||
        std::any_of(relative.begin(), relative.end(),
                    [](const auto& part) { return part == ".."; }))
        return {};
    auto& cache = namedCache();
    if (auto it = cache.find(name); it != cache.end())
        return it->second;
    std::filesystem::path base(name);
    std::string ext = base.extension().string();
    if (ext.empty())
        ext = ".png";
    const std::string stem = (base.parent_path() / base.stem()).string();
    Image image;
    for (double scale : {2.0, 1.0}) {
        const std::string file = stem + (scale == 2.0 ? "@2x" : "") + ext;
        const auto path = resourceDirectory() / file;
        if (!std::filesystem::exists(path))
            continue;
        // A "@2x" file that exists but does not decode leaves the image null, and the loop goes on
        // to the plain file.
        image = decodeFile(path, scale);
        if (image)
            break;
    }
    // Only hits are cached. A missing name is looked up on disk at each call, so a file that turns
    // up later is found.
    if (image) {
        cache.emplace(name, image);
    } else {
        auto& missing = missingNames();
        std::lock_guard hold(missing.lock);
        if (missing.names.insert(name).second)
            Log::debug("Image::named: no picture " + name + " in " + resourceDirectory().string());
    }
    return image;
}

std::vector<std::string> Image::takeNamesWithoutPicture() {
    auto& missing = missingNames();
    std::lock_guard hold(missing.lock);
    // Copied and cleared under one lock, so a name recorded by another thread in between cannot be
    // lost.
    std::vector<std::string> names(missing.names.begin(), missing.names.end());
    missing.names.clear();
    return names;
}

Image Image::fromFile(const std::filesystem::path& file) {
    const std::string stem = file.stem().string();
    // The length test leaves a file called just "@2x.png" at scale 1.
    const double scale = stem.size() > 3 && stem.ends_with("@2x") ? 2.0 : 1.0;
    return decodeFile(file, scale);
}

Image Image::fromData(std::string_view bytes) {
    // With no file extension to go by, the signature decides. Nor is there a name to carry "@2x",
    // so the scale is 1.
    if (detail::hasPngSignature(bytes))
        if (QImage pixels = detail::decodePng(bytes); !pixels.isNull())
            return detail::makeImage(std::move(pixels), 1.0);
    if (!gifCanvasWithinCaps(bytes))
        return {};
    // The buffer reads from this array and the reader from the buffer, so they are declared in
    // this order and destroyed in reverse.
    QByteArray array(bytes.data(), qsizetype(bytes.size()));
    QBuffer buffer(&array);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return decode(reader, 1.0);
}

Image Image::fromRGB24(const std::uint8_t* pixels, int width, int height, int bytesPerLine) {
    // A row may be longer than width * 3 when it is padded, but not shorter, or reading one row
    // would run into the next.
    if (!pixels || width <= 0 || height <= 0 || bytesPerLine < width * 3)
        return {};
    // This QImage only points at the caller's memory; copy() gives the picture pixels of its own,
    // so the caller may free or reuse the buffer afterwards.
    const QImage view(pixels, width, height, bytesPerLine, QImage::Format_RGB888);
    return detail::makeImage(view.copy(), 1.0);
}

bool Image::isNull() const {
    return !m_data || m_data->image.isNull();
}

Size Image::size() const {
    if (isNull())
        return {};
    return {m_data->image.width() / m_data->scale, m_data->image.height() / m_data->scale};
}

double Image::scale() const {
    return m_data ? m_data->scale : 1.0;
}

Image Image::resizableImage(const EdgeInsets& capInsets) const {
    if (isNull())
        return {};
    // Copies the record, not the pixels: QImage shares them, and its cacheKey() stays the same
    // too. That is why the cache of scaled pictures also compares the caps.
    auto data = std::make_shared<detail::ImageData>(*m_data);
    data->caps = capInsets;
    data->resizable = true;
    return Image(std::move(data));
}

Image Image::stretchableImage(int leftCapWidth, int topCapHeight) const {
    const Size s = size();
    EdgeInsets caps;
    // Leaves one point in the middle to stretch: a width of 21 with a left cap of 10 gives a right
    // cap of 10. With a cap of 0 both sides stay 0 and the whole axis stretches.
    if (leftCapWidth > 0) {
        caps.left = leftCapWidth;
        caps.right = std::max(0.0, s.width - leftCapWidth - 1);
    }
    if (topCapHeight > 0) {
        caps.top = topCapHeight;
        caps.bottom = std::max(0.0, s.height - topCapHeight - 1);
    }
    return resizableImage(caps);
}

bool Image::isResizable() const {
    return m_data && m_data->resizable;
}
EdgeInsets Image::capInsets() const {
    return m_data ? m_data->caps : EdgeInsets{};
}

Image Image::scaledToSize(const Size& target) const {
    if (isNull() || target.width <= 0 || target.height <= 0)
        return {};
    // At least one pixel, as a tiny target can round to none: 0.2 points at scale 1 would give a
    // width of 0.
    const int w = std::max(1, int(std::lround(target.width * scale())));
    const int h = std::max(1, int(std::lround(target.height * scale())));
    return withNewPixels(
        *this, m_data->image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

Image Image::cropped(const Rect& rect) const {
    if (isNull())
        return {};
    const QRect px = detail::toQRect(
        {rect.x * scale(), rect.y * scale(), rect.width * scale(), rect.height * scale()});
    // Parts outside the picture are cut off, as QImage::copy() would otherwise fill them with
    // blank pixels. The result can therefore be smaller than the rectangle asked for.
    const QRect clipped = px.intersected(m_data->image.rect());
    if (clipped.isEmpty())
        return {};
    return withNewPixels(*this, m_data->image.copy(clipped));
}

Image Image::rounded(double cornerRadius) const {
    if (isNull())
        return {};
    QImage out(m_data->image.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The radius is in points and the canvas in pixels: 8 at scale 2 clips with 16.
    const double r = cornerRadius * scale();
    path.addRoundedRect(QRectF(out.rect()), r, r);
    p.setClipPath(path);
    p.drawImage(0, 0, m_data->image);
    // The painter has to let go of the canvas before its pixels are moved into the new picture.
    p.end();
    return withNewPixels(*this, std::move(out));
}

std::vector<Image> Image::frames() const {
    std::vector<Image> out;
    if (isNull())
        return out;
    // Each frame becomes a still picture of its own; its index matches that in frameDurations(),
    // since both lists are filled together on loading.
    for (const QImage& f : m_data->frames)
        out.push_back(detail::makeImage(f, scale()));
    return out;
}

std::vector<double> Image::frameDurations() const {
    return m_data ? m_data->durations : std::vector<double>{};
}

namespace {
// Writes the first frame only. A quality of -1 leaves the choice to Qt.
std::string encode(const Image& image, const char* format, int quality) {
    if (image.isNull())
        return {};
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    if (!image.data()->image.save(&buffer, format, quality))
        return {};
    return out.toStdString();
}
} // namespace

std::string Image::pngData() const {
    return encode(*this, "PNG", -1);
}

std::string Image::jpegData(double quality) const {
    // Qt takes 0 to 100: 0.5 becomes 50, and 1.5 is clamped and becomes 100.
    return encode(*this, "JPEG", int(std::clamp(quality, 0.0, 1.0) * 100));
}

bool Image::writePng(const std::filesystem::path& file) const {
    return !isNull() && m_data->image.save(detail::qs(file.string()), "PNG");
}

namespace detail {

// Builds a still picture: one frame, duration 0. The conversion gives it the same premultiplied
// format that decode() stores and ScaledImages paints into.
Image makeImage(QImage image, double scale) {
    if (image.isNull())
        return {};
    auto data = std::make_shared<ImageData>();
    data->image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    data->frames.push_back(data->image);
    data->durations.push_back(0);
    data->scale = scale;
    return Image(std::move(data));
}

// Rounds the edges and not the size, so that neighbours still meet: x 0.4 and width 1.2 cover
// pixels 0 to 2, and a rectangle that starts at 1.6 starts at pixel 2. A negative size becomes 0.
QRect toQRect(const Rect& r) {
    const int x0 = int(std::lround(r.x));
    const int y0 = int(std::lround(r.y));
    const int x1 = int(std::lround(r.x + r.width));
    const int y1 = int(std::lround(r.y + r.height));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

namespace {

// Nine patches: corners kept, edges stretched in one direction, the middle in both.
void drawPieces(QPainter& p, const ImageData& d, const QRectF& target) {
    if (!d.resizable) {
        p.drawImage(target, d.image);
        return;
    }
    const double s = d.scale;
    const EdgeInsets c = d.caps;
    const double iw = d.image.width(), ih = d.image.height();
    // Cuts in the source are in pixels: an image 40 pixels wide at scale 2 with caps of 8 points
    // is cut at 0, 16, 24 and 40.
    const double sx[4] = {0, c.left * s, iw - c.right * s, iw};
    const double sy[4] = {0, c.top * s, ih - c.bottom * s, ih};
    // Each cap gets at most half of the target, so that opposite caps meet instead of overlapping:
    // 8 and 8 in a width of 10 become 5 and 5, and the middle vanishes.
    const double left = std::min(c.left, target.width() / 2);
    const double right = std::min(c.right, target.width() / 2);
    const double top = std::min(c.top, target.height() / 2);
    const double bottom = std::min(c.bottom, target.height() / 2);
    const double tx[4] = {target.left(), target.left() + left, target.right() - right,
                          target.right()};
    const double ty[4] = {target.top(), target.top() + top, target.bottom() - bottom,
                          target.bottom()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const QRectF src(sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]);
            const QRectF dst(tx[col], ty[row], tx[col + 1] - tx[col], ty[row + 1] - ty[row]);
            // A side without a cap, or a middle squeezed to nothing, leaves pieces without extent;
            // they are skipped.
            if (src.width() > 0 && src.height() > 0 && dst.width() > 0 && dst.height() > 0)
                p.drawImage(dst, d.image, src);
        }
    }
}

// Pictures drawn at another size than their own (or stretched by their caps), smoothed once per
// size in device pixels and kept, so that drawing them again is a plain copy.
class ScaledImages final {
public:
    static ScaledImages& shared() {
        static ScaledImages images;
        return images;
    }

    // One picture at one size; the caps are in points: the same pixels at another device scale
    // cut elsewhere.
    struct Key {
        // The QImage::cacheKey() of the pixels. Entries of pictures no longer in use are not
        // removed by hand; they go when newer ones need the room.
        qint64 image;
        QSize pixels;
        double left, top, right, bottom;
        bool resizable;
        double width, height; // in points
        bool operator==(const Key&) const = default;
        friend size_t qHash(const Key& key, size_t seed = 0) {
            return qHashMulti(seed, key.image, key.pixels.width(), key.pixels.height(), key.left,
                              key.top, key.right, key.bottom, key.resizable, key.width, key.height);
        }
    };

    QImage at(const ImageData& d, const QSizeF& logical, const QSize& pixels) {
        const Key key{.image = d.image.cacheKey(),
                      .pixels = pixels,
                      .left = d.caps.left,
                      .top = d.caps.top,
                      .right = d.caps.right,
                      .bottom = d.caps.bottom,
                      .resizable = d.resizable,
                      .width = logical.width(),
                      .height = logical.height()};
        // Held while rendering too, so two threads that want the same picture at the same size do
        // not both render it. The result is returned by value because a later insert may evict the
        // entry.
        std::lock_guard lock(m_mutex);
        if (const QImage* found = m_images.object(key))
            return *found;
        QImage scaled(pixels, QImage::Format_ARGB32_Premultiplied);
        scaled.fill(Qt::transparent);
        QPainter p(&scaled);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // drawPieces() works in points, and this maps them to pixels: 100 points on 150 pixels
        // scale by 1.5. The division relies on drawImage() having turned away empty targets.
        p.scale(pixels.width() / logical.width(), pixels.height() / logical.height());
        drawPieces(p, d, QRectF(QPointF(0, 0), logical));
        p.end();
        // The cost is in kilobytes and at least 1: 100 × 100 pixels take 40000 bytes and cost 39.
        // An entry dearer than the whole cache is deleted by insert() at once, which is why the
        // local copy is returned.
        m_images.insert(key, new QImage(scaled),
                        int(std::max<qsizetype>(1, scaled.sizeInBytes() / 1024)));
        return scaled;
    }

private:
    static constexpr int kKilobytes = 16 * 1024;
    std::mutex m_mutex;
    QCache<Key, QImage> m_images{kKilobytes};
};

} // namespace

void drawImage(QPainter& p, const Image& image, const QRectF& target) {
    const ImageData* d = image.data();
    if (!d || d->image.isNull() || target.isEmpty())
        return;
    p.save();
    // Where the target covers whole device pixels, the picture is drawn at its size there: a copy
    // without filtering
    const QTransform& device = p.deviceTransform();
    const QRectF pixels = device.mapRect(target);
    const QSize size(int(std::lround(pixels.width())), int(std::lround(pixels.height())));
    // Up to TxScale the transform only moves and scales, so the target stays an upright rectangle.
    // The tolerance absorbs rounding in the transform: a width of 149.995 counts as 150, while
    // 149.5 takes the filtered way below.
    if (device.type() <= QTransform::TxScale && size.width() > 0 && size.height() > 0 &&
        std::abs(pixels.width() - size.width()) < 0.01 &&
        std::abs(pixels.height() - size.height()) < 0.01) {
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        // Pixels that already fit need no scaled copy and take no room in the cache.
        if (!d->resizable && d->image.size() == size)
            p.drawImage(target, d->image);
        else
            p.drawImage(target, ScaledImages::shared().at(*d, target.size(), size));
        p.restore();
        return;
    }
    // Rotated, sheared or fractional targets are filtered anew on each draw and are not cached.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    drawPieces(p, *d, target);
    p.restore();
}

} // namespace detail
} // namespace platform
