/*
 * Splits UTF-8 text into the characters a reader sees, using Qt's boundary finder. The text is
 * first divided into runs of valid UTF-8, and each byte outside them becomes a cluster of its own,
 * so joining the clusters gives back the input byte for byte.
 */
#include "platform/Graphemes.h"

#include <QString>
#include <QTextBoundaryFinder>

namespace platform {

namespace {

// The length of the valid UTF-8 sequence at the start of text, or 0.
std::size_t sequenceLength(std::string_view text) {
    // The text must not be empty; the callers check the index first.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t least = 0;
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only begin overlong forms, and bytes from 0xF5 on lie beyond U+10FFFF.
    if (lead >= 0xC2 && lead < 0xE0) {
        length = 2;
        least = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
        least = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        length = 4;
        least = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    // Keeps the payload bits of the lead byte. For E6 9C 88 that is 6, and six bits from each
    // further byte make 0x6708.
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // Refuses code points written longer than needed, such as E0 80 80, and surrogates.
    return code < least || code > 0x10FFFF || surrogate ? 0 : length;
}

// The clusters of a run of valid UTF-8.
void clustersOfRun(std::string_view run, std::vector<std::string>& clusters) {
    // Where each UTF-16 position of the run starts in its bytes
    std::vector<std::size_t> byteAt;
    // Qt counts in UTF-16 units, the result is cut in bytes. An "a" followed by a four-byte emoji
    // gives 0, 1, 1, 5.
    byteAt.reserve(run.size() + 1);
    for (std::size_t i = 0; i < run.size();) {
        const std::size_t n = sequenceLength(run.substr(i));
        byteAt.push_back(i);
        if (n == 4)
            byteAt.push_back(i); // the second half of a surrogate pair
        i += n;
    }
    byteAt.push_back(run.size());
    const QString text = QString::fromUtf8(run.data(), static_cast<qsizetype>(run.size()));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    // The finder returns -1 after the last boundary, which ends the loop.
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        const std::size_t from = byteAt[static_cast<std::size_t>(start)];
        const std::size_t to = byteAt[static_cast<std::size_t>(end)];
        clusters.emplace_back(run.substr(from, to - from));
        start = end;
    }
}

} // namespace

std::vector<std::string> graphemeClusters(std::string_view text) {
    std::vector<std::string> clusters;
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = sequenceLength(text.substr(i));
        if (n > 0) {
            i += n;
            continue;
        }
        // The valid run before the bad byte goes out first to keep the order.
        if (i > runStart)
            clustersOfRun(text.substr(runStart, i - runStart), clusters);
        clusters.emplace_back(text.substr(i, 1));
        runStart = ++i;
    }
    if (runStart < text.size())
        clustersOfRun(text.substr(runStart), clusters);
    return clusters;
}

} // namespace platform
