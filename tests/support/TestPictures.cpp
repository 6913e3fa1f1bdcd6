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

platform::Image picture(int width, int height) {
    return platform::Image::fromData(pngBytes(width, height));
}

} // namespace test
