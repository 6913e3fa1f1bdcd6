/*
 * Checks decodePng against Qt's own PNG reader. sample paints a small picture, pngBytes encodes it
 * with Qt's writer, and the same bytes go to decodePng and to qtDecoded for a pixel-by-pixel
 * comparison. The second test feeds in cut, foreign and falsely sized bytes and expects null
 * images; putBigEndian and crc32 forge the header for the oversized one.
 */
#include "platform/ui/Image.h"
#include "platform/ui/internal/PngDecoder.h"

#include <QBuffer>
#include <QImageReader>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using platform::detail::decodePng;

namespace {

// A picture with every alpha level along x and colours along y, in the given pixel format.
QImage sample(QImage::Format format) {
    QImage argb(9, 5, QImage::Format_ARGB32);
    // Alpha runs 0, 32, 64 and so on up to 224, then 32 * 8 - 1 = 255 at x = 8, since 256 would
    // not fit in the channel.
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            argb.setPixel(x, y, qRgba(40 * y + 7, 255 - 30 * x, 60 * y, 32 * x - (x == 8)));
    if (format == QImage::Format_Indexed8)
        return argb.convertToFormat(format, Qt::ThresholdDither);
    return argb.convertToFormat(format);
}

std::string pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "PNG"));
    return bytes.toStdString();
}

// The result is premultiplied like decodePng's, because that step loses colour at low alpha and
// keeps none at alpha 0. Against straight ARGB the comparison would fail on rounding alone.
QImage qtDecoded(const std::string& bytes) {
    QByteArray array(bytes.data(), qsizetype(bytes.size()));
    QBuffer buffer(&array);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer, "png").read().convertToFormat(
        QImage::Format_ARGB32_Premultiplied);
}

std::uint32_t crc32(const std::string& bytes, std::size_t from, std::size_t length) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = from; i < from + length; ++i) {
        // A plain char may be signed; without the cast a byte of 0x80 or more would be
        // sign-extended and disturb the upper 24 bits.
        crc ^= static_cast<unsigned char>(bytes[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putBigEndian(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (24 - 8 * i));
}

} // namespace

// Each 8-bit-or-less PNG colour type gives the pixels Qt's own reader gives; 16-bit ones are left
// to Qt's reader.
TEST(PngDecoderTest, MatchesQtsReaderForEachKindOfPng) {
    struct Case {
        const char* name;
        QImage::Format format;
        bool ours;
    };
    const Case cases[] = {
        {"rgba", QImage::Format_ARGB32, true},          {"rgb", QImage::Format_RGB32, true},
        {"grey", QImage::Format_Grayscale8, true},      {"palette", QImage::Format_Indexed8, true},
        {"one bit", QImage::Format_Mono, true},         {"rgba 16-bit", QImage::Format_RGBA64, false},
        {"grey 16-bit", QImage::Format_Grayscale16, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = pngBytes(sample(c.format));
        const QImage ours = decodePng(bytes);
        // A null image from decodePng is not the end here: Image::fromData must still open the
        // same bytes.
        if (!c.ours) {
            EXPECT_TRUE(ours.isNull());
            EXPECT_EQ(platform::Image::fromData(bytes).size(), (platform::Size{9, 5}));
            continue;
        }
        const QImage qts = qtDecoded(bytes);
        ASSERT_FALSE(ours.isNull());
        ASSERT_EQ(ours.format(), QImage::Format_ARGB32_Premultiplied);
        ASSERT_EQ(ours.size(), qts.size());
        for (int y = 0; y < qts.height(); ++y)
            for (int x = 0; x < qts.width(); ++x)
                ASSERT_EQ(ours.pixel(x, y), qts.pixel(x, y)) << "pixel " << x << "," << y;
    }
}

// Broken, foreign and oversized pictures give a null image and no large allocation.
TEST(PngDecoderTest, TurnsDownWhatItCannotRead) {
    const std::string good = pngBytes(sample(QImage::Format_ARGB32));
    std::string huge = good; // IHDR claims 60000 × 60000 (14 GB of pixels)
    putBigEndian(huge, 16, 60000);
    putBigEndian(huge, 20, 60000);
    // The IHDR type starts at 12 and its 13 data bytes at 16, so the checksum covers 17 bytes and
    // lies at 29. With a stale checksum the picture could be refused before its size is looked at.
    putBigEndian(huge, 29, crc32(huge, 12, 17));
    // The cuts fall after the 8-byte signature, 7 bytes into the chunk after IHDR, and 8 bytes
    // before the closing 12-byte IEND chunk.
    const std::string cases[] = {"", "not a picture", good.substr(0, 8), good.substr(0, 40),
                                 good.substr(0, good.size() - 20), huge};
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        EXPECT_TRUE(decodePng(bytes).isNull());
    }
    EXPECT_TRUE(platform::detail::decodePngFile("/nonexistent/picture.png").isNull());
}
