/*
 * Builds the whole GIF in memory as one string and writes it out in a single call at the end. Each
 * pixel becomes an index into one shared colour table, or the transparent index, and goes out as a
 * literal 9-bit code, so the LZW stream is valid without a dictionary search but is not
 * compressed. Each frame gets its own CodeStream, filled code by code and then turned once into
 * sub-blocks.
 */
#include "tools/resgen/GifWriter.h"

#include <cstdint>
#include <fstream>
#include <string>

namespace resgen {

namespace {

constexpr int kTransparent = 216; // after the 216 cube colours
constexpr int kClear = 256;
constexpr int kEnd = 257;
constexpr int kCodeBits = 9;
// Codes between two clear codes: the decoder's table stays below 512, so every code keeps 9 bits
constexpr int kRun = 250;

// Nearest of the six levels 0 to 5, which stand for 0, 51 and so on to 255: 25 gives 252 / 255 =
// 0, 26 gives 257 / 255 = 1.
int cubeLevel(int value) {
    return (value * 5 + 127) / 255;
}

// LSB-first packing of 9-bit codes into 255-byte sub-blocks.
class CodeStream {
public:
    // At most 7 bits are left from the call before, so 7 + 9 = 16 bits fit easily in m_bits.
    void put(int code) {
        m_bits |= static_cast<std::uint32_t>(code) << m_count;
        m_count += kCodeBits;
        while (m_count >= 8) {
            m_bytes.push_back(static_cast<char>(m_bits & 0xFF));
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    // Call once, after the last code: leftover bits go out as a zero-padded byte, but m_count is
    // not reset.
    std::string blocks() {
        if (m_count > 0)
            m_bytes.push_back(static_cast<char>(m_bits & 0xFF));
        std::string out;
        for (std::size_t i = 0; i < m_bytes.size(); i += 255) {
            const std::size_t n = std::min<std::size_t>(255, m_bytes.size() - i);
            out.push_back(static_cast<char>(n));
            out.append(m_bytes, i, n);
        }
        out.push_back(0);
        return out;
    }

private:
    std::string m_bytes;
    std::uint32_t m_bits = 0;
    int m_count = 0;
};

void put16(std::string& out, int value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

} // namespace

bool writeAnimatedGif(const std::filesystem::path& file, const std::vector<QImage>& frames,
                      int delayCs) {
    if (frames.empty())
        return false;
    const int w = frames.front().width();
    const int h = frames.front().height();
    std::string out = "GIF89a";
    put16(out, w);
    put16(out, h);
    out.push_back(static_cast<char>(0xF7)); // global table of 256 colours
    out.push_back(static_cast<char>(kTransparent));
    out.push_back(0);
    for (int i = 0; i < 256; ++i) {
        const bool cube = i < 216;
        // Undoes red * 36 + green * 6 + blue: index 100 gives levels 2, 4, 4, so 102, 204, 204.
        // Entries from 216 up are white filler.
        out.push_back(static_cast<char>(cube ? (i / 36) * 51 : 255));
        out.push_back(static_cast<char>(cube ? ((i / 6) % 6) * 51 : 255));
        out.push_back(static_cast<char>(cube ? (i % 6) * 51 : 255));
    }
    // Loop for ever
    out += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (const auto& source : frames) {
        const QImage frame = source.convertToFormat(QImage::Format_ARGB32);
        out += "\x21\xF9\x04";
        out.push_back(static_cast<char>(0x09)); // restore to background, transparency on
        put16(out, delayCs);
        out.push_back(static_cast<char>(kTransparent));
        out.push_back(0);
        out.push_back(',');
        put16(out, 0);
        put16(out, 0);
        put16(out, w);
        put16(out, h);
        out.push_back(0);
        out.push_back(8); // minimum code size
        CodeStream codes;
        int run = 0;
        codes.put(kClear);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const QRgb p = frame.pixel(x, y);
                const int index =
                    qAlpha(p) < 128
                        ? kTransparent
                        : cubeLevel(qRed(p)) * 36 + cubeLevel(qGreen(p)) * 6 + cubeLevel(qBlue(p));
                codes.put(index);
                // The first code after a clear adds no table entry, so 250 codes fill entries 258
                // to 506.
                if (++run == kRun) {
                    codes.put(kClear);
                    run = 0;
                }
            }
        }
        codes.put(kEnd);
        out += codes.blocks();
    }
    out.push_back(';');
    std::filesystem::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary);
    stream.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(stream);
}

} // namespace resgen
