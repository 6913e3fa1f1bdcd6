#include "tests/support/TestPictures.h"

#include <QBuffer>
#include <QColor>
#include <QImage>

namespace test {

std::string pngBytes(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor(30, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

standin::Reply pngReply(int width, int height) {
    standin::Reply reply;
    reply.body = pngBytes(width, height);
    reply.contentType = "image/png";
    return reply;
}

std::string gifBytes(int width, int height, int frames) {
    const auto word = [](int value) { return std::string{char(value & 0xFF), char(value >> 8)}; };
    // Global colour table of two entries, a loop extension, then per frame a 0.1 s delay and a
    // 1 x 1 image coded with LZW minimum code size 2: clear, index 0, end.
    std::string gif = "GIF89a" + word(width) + word(height) + std::string("\x80\0\0", 3) +
                      std::string("\0\0\0\xFF\xFF\xFF", 6) +
                      std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\0\0\0", 19);
    for (int i = 0; i < frames; ++i)
        gif += std::string("\x21\xF9\x04\0\x0A\0\0\0", 8) + "\x2C" + word(0) + word(0) + word(1) +
               word(1) + std::string("\0\x02\x02\x44\x01\0", 6);
    return gif + "\x3B";
}

platform::Image picture(int width, int height) {
    return platform::Image::fromData(pngBytes(width, height));
}

} // namespace test
