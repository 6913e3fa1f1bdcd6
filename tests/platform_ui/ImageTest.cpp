/*
 * Makes pictures by taking snapshots of coloured views, then follows them through Image: found by
 * name, decoded from bytes or files, held to size limits, and scaled, cropped or given caps. A
 * lookup or decode that fails yields an image that tests false. The resource directory is one
 * setting for the whole process, so the fixture points it at a folder of its own and puts the old
 * value back afterwards.
 */
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "tests/support/TestPictures.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace platform;

namespace {

// Gives a plain blue picture of w x h pixels. The view has half that size in points because a
// snapshot holds two pixels to a point: 20 x 10 comes from a 10 x 5 view.
Image checker(int w, int h) {
    auto view = std::make_shared<View>(Rect{0, 0, w / 2.0, h / 2.0});
    view->setBackgroundColor(Color::blueColor());
    return Image::fromData(view->snapshot().pngData());
}

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("ilanyi-image-test-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        saved = Image::resourceDirectory();
        Image::setResourceDirectory(dir);
    }
    void TearDown() override {
        Image::setResourceDirectory(saved);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::filesystem::path saved;
};

TEST_F(ImageTest, NamedPicturesPreferTwiceTheirSize) {
    // The 20 x 10 pixels under @2x count as 10 x 5 at scale 2, with or without the extension in
    // the name. plain.png has no such twin and stays 8 x 8 at scale 1.
    ASSERT_TRUE(checker(20, 10).writePng(dir / "top7@2x.png"));
    ASSERT_TRUE(checker(8, 8).writePng(dir / "plain.png"));
    struct Case {
        const char* name;
        Size size;
        double scale;
    };
    const Case cases[] = {{"top7.png", {10, 5}, 2}, {"top7", {10, 5}, 2}, {"plain.png", {8, 8}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Image image = Image::named(c.name);
        ASSERT_TRUE(image);
        EXPECT_EQ(image.size(), c.size);
        EXPECT_EQ(image.scale(), c.scale);
    }
    EXPECT_FALSE(Image::named("missing.png"));
    EXPECT_FALSE(Image::named(""));
}

TEST_F(ImageTest, DecodesPngJpegAndGifAndRejectsGarbage) {
    const Image source = checker(12, 6);
    EXPECT_EQ(Image::fromData(source.pngData()).size(), (Size{12, 6}));
    EXPECT_EQ(Image::fromData(source.jpegData(0.8)).size(), (Size{12, 6}));
    // A two-frame GIF (89a, 1 × 1, global colour table of 2, each frame 0.1 s).
    const unsigned char gif[] = {
        'G', 'I',  'F',  '8', '9',  'a',  1,    0,   1,    0,    0x80, 0,   0,   0,    0,
        0,   255,  255,  255, 0x21, 0xFF, 0x0B, 'N', 'E',  'T',  'S',  'C', 'A', 'P',  'E',
        '2', '.',  '0',  3,   1,    0,    0,    0,   0x21, 0xF9, 4,    0,   10,  0,    0,
        0,   0x2C, 0,    0,   0,    0,    1,    0,   1,    0,    0,    2,   2,   0x44, 1,
        0,   0x21, 0xF9, 4,   0,    10,   0,    0,   0,    0x2C, 0,    0,   0,   0,    1,
        0,   1,    0,    0,   2,    2,    0x4C, 1,   0,    0x3B};
    // The length is passed because the bytes contain zeros, where a plain C string would end.
    const Image animated =
        Image::fromData(std::string_view(reinterpret_cast<const char*>(gif), sizeof gif));
    ASSERT_TRUE(animated);
    EXPECT_EQ(animated.frames().size(), 2u);
    EXPECT_NEAR(animated.frameDurations().at(0), 0.1, 1e-9);
    const std::string png = source.pngData();
    // png is a named string because the last of these views points into it. Its first 30 bytes
    // start like a real picture, so a right beginning alone must not be enough.
    for (std::string_view bad : {std::string_view(), std::string_view("not a picture"),
                                 std::string_view(png).substr(0, 30)})
        EXPECT_FALSE(Image::fromData(bad));
    std::ofstream(dir / "broken.png") << "broken";
    EXPECT_FALSE(Image::fromFile(dir / "broken.png"));
    // A view given a broken picture shows nothing and goes on.
    ImageView view(Rect{0, 0, 10, 10});
    view.setImage(Image::fromFile(dir / "broken.png"));
    EXPECT_FALSE(view.image());
    EXPECT_TRUE(view.snapshot());
}

// A few bytes from outside can declare gigabytes of pixels: past the caps on canvas, frames and
// decoded bytes a picture does not decode, whatever reads it.
TEST_F(ImageTest, PicturesPastTheCapsDoNotDecode) {
    QImage large(4100, 4100, QImage::Format_RGB32);
    large.fill(Qt::white);
    const auto encoded = [&](const char* format) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        large.save(&buffer, format);
        return bytes.toStdString();
    };
    // The cases aim at different limits. 300 frames of 1 x 1 are just 300 pixels, so the number of
    // frames has to stop them, and 16385 x 1 is small too, so it is the side that counts. 4100 x
    // 4100 is 16.81 million pixels and fails, 4000 x 4000 is 16 million and passes.
    const struct {
        const char* name;
        std::string bytes;
        std::size_t frames; // 0: no picture
    } cases[] = {
        {"gif canvas 65535 x 65535", test::gifBytes(65535, 65535, 1), 0},
        {"gif 100 frames of 2000 x 2000", test::gifBytes(2000, 2000, 100), 0},
        {"gif 300 frames of 1 x 1", test::gifBytes(1, 1, 300), 0},
        {"gif 20 frames of 64 x 64", test::gifBytes(64, 64, 20), 20},
        {"png 4100 x 4100", encoded("PNG"), 0},
        {"jpeg 4100 x 4100", encoded("JPEG"), 0},
        {"png 16385 x 1", test::pngBytes(16385, 1), 0},
        {"png 4000 x 4000", test::pngBytes(4000, 4000), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Image image = Image::fromData(c.bytes);
        EXPECT_EQ(image.frames().size(), c.frames);
        // The first letter of the name picks the extension, so the name of a gif case has to begin
        // with g.
        const auto file = dir / (std::string("picture") + (c.name[0] == 'g' ? ".gif" : ".png"));
        std::ofstream(file, std::ios::binary) << c.bytes;
        EXPECT_EQ(Image::fromFile(file).frames().size(), c.frames);
    }
}

TEST_F(ImageTest, ScaleCropRoundAndCaps) {
    const Image image = checker(40, 20);
    EXPECT_EQ(image.scaledToSize({10, 10}).size(), (Size{10, 10}));
    // The crop would reach to (50, 30), but the picture ends at (40, 20), which leaves 10 x 10.
    EXPECT_EQ(image.cropped({30, 10, 20, 20}).size(), (Size{10, 10})) << "cut at the edges";
    EXPECT_FALSE(image.cropped({50, 50, 5, 5}));
    EXPECT_EQ(image.rounded(5).size(), image.size());
    const Image caps = image.resizableImage({0, 4, 0, 4});
    EXPECT_TRUE(caps.isResizable());
    EXPECT_EQ(caps.capInsets(), (EdgeInsets{0, 4, 0, 4}));
    // The insets are top, left, bottom, right. One point stays free to stretch, so the right cap
    // is 40 - 30 - 1 = 9 and the bottom one 20 - 15 - 1 = 4.
    EXPECT_EQ(image.stretchableImage(30, 15).capInsets(), (EdgeInsets{15, 30, 4, 9}));
    EXPECT_FALSE(Image().resizableImage({1, 1, 1, 1}));
    // Fit takes the smaller ratio, 20 / 40 = 0.5, which gives 20 x 10, centred at y = (20 - 10) /
    // 2 = 5.
    EXPECT_EQ(imageRectForContentMode(ContentMode::ScaleAspectFit, {40, 20}, {0, 0, 20, 20}),
              (Rect{0, 5, 20, 10}));
    // Fill takes the larger ratio, 20 / 20 = 1, so the width stays 40 and centring puts x at (20 -
    // 40) / 2 = -10.
    EXPECT_EQ(imageRectForContentMode(ContentMode::ScaleAspectFill, {40, 20}, {0, 0, 20, 20}),
              (Rect{-10, 0, 40, 20}));
}

} // namespace
