/*
 * Stateless helpers for text, number checks, hashes, dates, pictures, distances and files, called
 * on a class that cannot be instantiated. Text arrives as UTF-8: codePoints decodes it for the
 * blank test and the UTF-16 length, while the format checks pass through matchesWhole. Date
 * helpers build a DateFormatter per call and treat moments as seconds since 1970.
 * fetchFileToDocuments first vets the path, then reuses a stored file or blocks on
 * BlockingDownload, whose transfer runs on the main thread. The hash table, the compiled patterns
 * and the hardware address are kept between calls in function-local statics.
 */
#include "PXLibrary/PXUtil.h"

#include "platform/DateFormatter.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/OpenSSLLibrary.h"
#include "platform/Paths.h"
#include "platform/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/MessageComposeViewController.h"
#include "platform/ui/TextRange.h"
#include "platform/ui/URLHandoff.h"
#include "platform/ui/ViewController.h"

#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <regex>
#include <vector>

namespace {

// Works in one pass from left to right and does not look again at text it has just inserted;
// collapseAll repeats it where a replacement can form a new match.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty pattern is found at every position, so with an empty replacement the loop would
    // never advance.
    if (from.empty())
        return;
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // Stepping over the inserted text keeps a replacement that contains the pattern from being
        // matched again without end.
        at += to.size();
    }
}

// Replaces until no occurrence is left (the replacement may form new ones).
void collapseAll(std::string& text, std::string_view from, std::string_view to) {
    // Ends only if each pass shortens the text, so the replacement must be shorter than the
    // pattern. Four line feeds with "\n\n" to "\n" become two, then one.
    while (text.find(from) != std::string::npos)
        replaceAll(text, from, to);
}

// Takes a decoded code point, not a byte. The range in the default branch stops at 0x200A, so the
// zero-width space 0x200B does not count as blank.
bool isWhiteSpaceOrNewline(char32_t c) {
    switch (c) {
    case U' ':
    case U'\t':
    case U'\n':
    case U'\r':
    case U'\v':
    case U'\f':
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

// Decodes UTF-8; a malformed byte stands for itself.
std::vector<char32_t> codePoints(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The leading bits give the sequence length: 110 means two bytes, 1110 three, 11110 four.
        // A continuation byte in lead position gets 0 and is treated as malformed.
        int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // A sequence cut off by the end of the text takes the malformed path too, which keeps the
        // reads at i + k within bounds.
        if (length == 0 || i + length > text.size()) {
            out.push_back(c);
            ++i;
            continue;
        }
        // The mask strips the length bits from the lead byte, and each later byte adds six bits.
        // For E4 B8 AD the value goes 0x4, 0x138, 0x4E2D.
        char32_t value = length == 1 ? c : c & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = valid && (next & 0xC0) == 0x80;
            value = (value << 6) | (next & 0x3F);
        }
        // Only the lead byte is consumed, so decoding resumes at the very next byte and an intact
        // character after a broken lead is not lost.
        if (!valid) {
            out.push_back(c);
            ++i;
            continue;
        }
        out.push_back(value);
        i += length;
    }
    return out;
}

// Drops line feeds and spaces only; tabs and carriage returns stay. A lone tab is therefore not
// empty for isEmptyStringFilterBlank, though it is for isEmptyString. Comparing bytes is enough,
// since neither value occurs inside a multi-byte UTF-8 character.
std::string withoutBlanks(std::string_view value) {
    std::string rest;
    for (const char c : value) {
        if (c != '\n' && c != ' ')
            rest += c;
    }
    return rest;
}

// regex_match must consume the whole text, so patterns without ^ and $ are anchored as well.
bool matchesWhole(std::string_view text, const std::regex& pattern) {
    return std::regex_match(text.begin(), text.end(), pattern);
}

// Five blocks of 256 entries, built on the first call; initialization of the local static is
// thread-safe.
const std::array<std::uint32_t, 1280>& cryptTable() {
    static const std::array<std::uint32_t, 1280> table = [] {
        std::array<std::uint32_t, 1280> entries{};
        std::uint32_t seed = 0x00100001;
        for (std::uint32_t i = 0; i < 256; ++i) {
            // The row loop must stay the inner one: successive generator values go to i, i + 256,
            // i + 512 and so on, and swapping the loops would change every hash.
            for (std::uint32_t row = 0; row < 5; ++row) {
                // Each entry joins the low 16 bits of two generator steps. The first step gives
                // 0x2555C6, the second 0x1036E2, so entry 0 is 0x55C636E2. The seed stays below
                // the modulus, so the product fits 32 bits.
                seed = (seed * 125 + 3) % 0x2AAAAB;
                const std::uint32_t high = seed & 0xFFFF;
                seed = (seed * 125 + 3) % 0x2AAAAB;
                const std::uint32_t low = seed & 0xFFFF;
                entries[i + 256 * row] = high << 16 | low;
            }
        }
        return entries;
    }();
    return table;
}

} // namespace

// Only the listed tags and entities are handled; other markup stays in the text. Breaks must
// become "\r\n" before the trimming and collapsing below can see them.
std::string PXUtil::filterHtml(std::string_view input) {
    std::string text(input);
    replaceAll(text, "<p>", " ");
    replaceAll(text, "</p>", "");
    replaceAll(text, "<br />", "\r\n");
    replaceAll(text, "<br>", "\r\n");
    replaceAll(text, "<br/>", "\r\n");
    replaceAll(text, "&nbsp;", " ");
    replaceAll(text, "\t", " ");
    replaceAll(text, "&#", " ");
    while (text.starts_with("\r\n")) {
        std::string start = platform::prefixCharacters(text, 5);
        // The byte length is taken before the replacement shortens the prefix, so substr continues
        // exactly where the prefix ended.
        const std::size_t head = start.size();
        replaceAll(start, "\r\n", "");
        text = start + text.substr(head);
    }
    // Runs of breaks shrink to one: three "\r\n" become two in the first pass and one in the
    // second. The next call does the same for bare line feeds, which this pattern does not match.
    collapseAll(text, "\r\n\r\n", "\r\n");
    collapseAll(text, "\n\n", "\n");
    return text;
}

// Searches the untouched input while editing a copy, so the positions stay valid as the copy
// shrinks. "<b>a</b>" becomes " a ". A "<" without a later ">" ends the scan and is left in place.
std::string PXUtil::flattenHTML(std::string_view input) {
    std::string result(input);
    std::size_t at = 0;
    while (true) {
        const std::size_t open = input.find('<', at);
        if (open == std::string_view::npos)
            break;
        const std::size_t close = input.find('>', open);
        if (close == std::string_view::npos)
            break;
        // Replaces every copy of this tag at once; when the scan reaches an identical tag later,
        // there is nothing left to replace.
        replaceAll(result, std::string(input.substr(open, close - open)) + ">", " ");
        at = close;
    }
    return result;
}

// Bytes are hashed as they come, without case folding, so "A" and "a" differ. The 32-bit
// wraparound is part of the result. The empty text yields the start value, "2146271213".
std::string PXUtil::hashString(std::string_view text) {
    const auto& table = cryptTable();
    std::uint32_t seed1 = 0x7FED7FED;
    std::uint32_t seed2 = 0xEEEEEEEE;
    for (const char c : text) {
        // Without the unsigned cast, a byte above 0x7F could turn negative and index outside its
        // block of the table.
        const auto b = static_cast<unsigned char>(c);
        seed1 = table[256 + b] ^ (seed1 + seed2);
        // Uses the seed1 just computed and the old seed2, so these two assignments cannot be
        // swapped.
        seed2 = b + seed1 + seed2 + (seed2 << 5) + 3;
    }
    return std::to_string(seed1);
}

// Decodes first so that multi-byte blanks such as U+3000 are recognized; the first other character
// ends the scan.
bool PXUtil::isEmptyString(std::string_view value) {
    for (const char32_t c : codePoints(value)) {
        if (!isWhiteSpaceOrNewline(c))
            return false;
    }
    return true;
}

bool PXUtil::isEmptyStringFilterBlank(std::string_view value) {
    return withoutBlanks(value).empty();
}

std::uint32_t PXUtil::theLenthOfStringFilterBlank(std::string_view value) {
    return utf16Length(withoutBlanks(value));
}

std::uint32_t PXUtil::utf16Length(std::string_view value) {
    std::uint32_t units = 0;
    // Code points above 0xFFFF take a surrogate pair in UTF-16, hence two units.
    for (const char32_t c : codePoints(value))
        units += c > 0xFFFF ? 2 : 1;
    return units;
}

std::string PXUtil::prefixUtf16(std::string_view value, std::uint32_t units) {
    std::size_t end = 0;
    std::uint32_t used = 0;
    while (end < value.size()) {
        const auto lead = static_cast<unsigned char>(value[end]);
        const std::size_t bytes = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        const std::uint32_t needed = bytes == 4 ? 2 : 1; // beyond the BMP: a surrogate pair
        // Stops before a character that would exceed the limit or is cut off by the end of the
        // text. With a limit of 2, "a" followed by an emoji yields just "a", as the emoji needs
        // two units.
        if (used + needed > units || end + bytes > value.size())
            break;
        used += needed;
        end += bytes;
    }
    return std::string(value.substr(0, end));
}

// Each pattern takes eleven digits beginning with 1, and one match is enough. The patterns
// overlap, so dropping a prefix means removing it from each one that accepts it: 152 passes both
// the first and the third.
bool PXUtil::matchesMobilePattern(std::string_view text) {
    static const std::array<std::regex, 4> patterns{
        std::regex(R"(^1(3[0-9]|5[0-35-9]|8[025-9])\d{8}$)"),
        std::regex(R"(^1(34[0-8]|(3[5-9]|5[017-9]|8[278])\d)\d{7}$)"),
        std::regex(R"(^1(3[0-2]|5[256]|8[56])\d{8}$)"),
        std::regex(R"(^1((33|53|8[09])[0-9]|349)\d{7}$)"),
    };
    for (const auto& pattern : patterns) {
        if (matchesWhole(text, pattern))
            return true;
    }
    return false;
}

// Wider than its name: fixed lines with area code pass too, written without separators.
// "01012345678" is accepted, "010-12345678" is not. makeCall relies on this check.
bool PXUtil::isMobileNumber(std::string_view text) {
    static const std::regex fixedLine(R"(^0(10|2[0-5789]|\d{3})\d{7,8}$)");
    // The numbers beginning with "14": eleven digits, not any text that begins so.
    static const std::regex fourteen(R"(^14\d{9}$)");
    return matchesMobilePattern(text) || matchesWhole(text, fixedLine) ||
           matchesWhole(text, fourteen);
}

// Not interchangeable with isMobileNumber. This one accepts hyphens and a short extension, as in
// "010-62345678-123", but refuses "15212345678", which the mobile patterns accept.
bool PXUtil::isPhoneNumber(std::string_view text) {
    static const std::regex pattern(R"((^(0[0-9]{2,3}\-)?([2-9][0-9]{6,7})+(\-[0-9]{1,4})?$))"
                                    R"(|(^(0[0-9]{2,3})?([2-9][0-9]{6,7})+(\-[0-9]{1,4})?$))"
                                    R"(|(^((\(\d{3}\))|(\d{3}\-))?13[0-9]\d{8}))"
                                    R"(|(15[89]\d{8}))"
                                    R"(|(189\d{8}))");
    return matchesWhole(text, pattern);
}

bool PXUtil::isURL(std::string_view text) {
    static const std::regex pattern(
        R"((http[s]{0,1}|ftp)://[a-zA-Z0-9\.\-]+\.([a-zA-Z]{2,4})(:\d+)?(/[a-zA-Z0-9\.\-~!@#$%^&*+?:_/=<>]*)?)");
    return matchesWhole(text, pattern);
}

bool PXUtil::checkEmailInput(std::string_view text) {
    static const std::regex pattern(R"([A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,4})");
    return matchesWhole(text, pattern);
}

std::string PXUtil::encodeBase64(std::string_view bytes) {
    const platform::OpenSSLLibrary* crypto = platform::OpenSSLLibrary::shared();
    // An unavailable crypto library gives the same empty text as empty input, so callers cannot
    // tell the two apart.
    if (bytes.empty() || !crypto)
        return {};
    // Four characters for every started group of three bytes, plus one for the terminating NUL
    // that EVP_EncodeBlock writes. Five bytes need 8 + 1.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written = crypto->EVP_EncodeBlock(
        reinterpret_cast<unsigned char*>(out.data()),
        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    // The returned count leaves out the NUL, so resizing to it drops the spare byte.
    out.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
    return out;
}

// Adds digits from the right with a growing weight: "1F" is 15 * 1 + 1 * 16 = 31. After eight
// digits the weight wraps to 0, so only the last eight count.
std::uint32_t PXUtil::hexToDec(std::string_view text) {
    std::uint32_t sum = 0;
    std::uint32_t weight = 1;
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        const auto c = static_cast<unsigned char>(*it);
        std::uint32_t digit = c - 48;
        if (c >= 'a' && c <= 'f')
            digit = c - 87;
        else if (c >= 'A' && c <= 'F')
            digit = c - 55;
        sum += digit * weight;
        weight *= 16;
    }
    return sum;
}

std::int32_t PXUtil::intervalSinceNow(std::string_view text, const std::string& format) {
    const platform::DateFormatter formatter(format);
    const double now = platform::DateFormatter::now();
    // Compares in the caller's format, so "today" is as coarse as that format: with "yyyy-MM-dd"
    // the whole current day gives 0.
    if (formatter.stringFromDate(now) == text)
        return 0;
    // Text that does not parse counts as moment 0, giving the days since 1970 rather than an
    // error.
    const double parsed = formatter.dateFromString(text).value_or(0);
    // The absolute value makes past and future dates count alike.
    const auto seconds = static_cast<long long>(std::fabs(std::trunc(now - parsed)));
    const auto days = static_cast<std::int32_t>(seconds / 86400);
    // 90000 seconds are one day and 3600 seconds over, so the answer is 2.
    return seconds % 86400 != 0 ? days + 1 : days;
}

std::string PXUtil::timeIntervalSince1970(double seconds, const std::string& format) {
    return platform::DateFormatter(format).stringFromDate(seconds);
}

// A result of 0 may be a failed parse or 1970 itself; convertDateFromString keeps the two apart.
double PXUtil::secTimeInterValSice1970(std::string_view text, const std::string& format) {
    return platform::DateFormatter(format).dateFromString(text).value_or(0);
}

std::string PXUtil::timeSinceDate(double date) {
    const double seconds = platform::DateFormatter::now() - date;
    if (seconds > 86400) {
        // The cast drops the fraction, so the "days ago" form lasts until three full days: 200000
        // seconds give 2, 260000 give 3 and therefore the plain date.
        const auto days = static_cast<int>(seconds / 3600 / 24);
        if (days <= 2)
            return std::to_string(days) + "天前";
        return platform::DateFormatter("yyyy-MM-dd").stringFromDate(date);
    }
    // Both limits are strict: exactly 3600 seconds still reads as 60 minutes, and exactly 86400 as
    // 24 hours.
    if (seconds > 3600)
        return std::to_string(static_cast<int>(seconds / 3600)) + "小时前";
    // A date in the future shows as 0 minutes instead of a negative count.
    return std::to_string(seconds > 0 ? static_cast<int>(seconds / 60) : 0) + "分钟前";
}

std::string PXUtil::timeSinceDate(std::string_view text, const std::string& format) {
    return timeSinceDate(secTimeInterValSice1970(text, format));
}

std::optional<double> PXUtil::convertDateFromString(std::string_view text,
                                                    const std::string& format) {
    return platform::DateFormatter(format).dateFromString(text);
}

std::string PXUtil::stringFromDate(double date, const std::string& format) {
    return platform::DateFormatter(format).stringFromDate(date);
}

platform::Image PXUtil::imageByScalingAndCroppingForSize(platform::Size size,
                                                         const platform::Image& SourceImage,
                                                         std::uint32_t CropType) {
    if (SourceImage.isNull())
        return {};
    const platform::Size source = SourceImage.size();
    // The requested size stands unchanged for stretching, for a source that already has that size,
    // and for a source without area, which would otherwise divide by zero.
    platform::Size drawn = size;
    if (CropType != 2 && source != size && source.width > 0 && source.height > 0) {
        const double widthFactor = size.width / source.width;
        const double heightFactor = size.height / source.height;
        // An unknown crop type leaves the scale at 0, so the drawn size is empty and a null
        // picture results.
        double scale = 0;
        // For a 200 x 100 source and a 100 x 100 target the factors are 0.5 and 1. Filling takes 1
        // and gives 200 x 100; fitting takes 0.5 and gives 100 x 50.
        if (CropType == 0)
            scale = std::max(widthFactor, heightFactor);
        else if (CropType == 1)
            scale = std::min(widthFactor, heightFactor);
        drawn = {source.width * scale, source.height * scale};
    }
    platform::Image scaled =
        drawn.width >= 1 && drawn.height >= 1 ? SourceImage.scaledToSize(drawn) : platform::Image();
    if (scaled.isNull())
        platform::Log::debug("could not scale image");
    return scaled;
}

platform::Image PXUtil::createRoundedRectImage(const platform::Image& image, platform::Size size) {
    const platform::Size whole{std::floor(size.width), std::floor(size.height)};
    if (image.isNull() || whole.width < 1 || whole.height < 1)
        return {};
    // Corners are rounded after scaling, so the radius is 10 in the finished picture whatever the
    // source size.
    return image.scaledToSize(whole).rounded(10);
}

std::optional<platform::Color> PXUtil::colorWithWebValue(std::string_view text) {
    // Counts characters by skipping UTF-8 continuation bytes. Two Chinese characters also fill six
    // bytes but count as two, so they are refused.
    const auto characters = std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    if (characters != 6 || text.size() != 6)
        return std::nullopt;
    // Each pair of digits becomes a share of 255: "FF8000" gives 1.0, about 0.502 and 0.
    const auto part = [&](std::size_t at) { return hexToDec(text.substr(at, 2)) / 255.0; };
    return platform::Color{part(0), part(2), part(4), 1.0};
}

namespace {
constexpr double kEarthRadius = 6378137.0; // metres, the map projection's sphere
constexpr double kPi = 3.14159265358979323846;

double radians(double degrees) {
    return degrees * kPi / 180.0;
}
} // namespace

// Haversine formula; the x arguments are latitudes and the y arguments longitudes, so swapping
// them changes the distance.
double PXUtil::metersBetweenX1(double x1, double Y1, double X2, double Y2) {
    const double dLatitude = radians(X2 - x1);
    const double dLongitude = radians(Y2 - Y1);
    const double a =
        std::pow(std::sin(dLatitude / 2), 2) +
        std::cos(radians(x1)) * std::cos(radians(X2)) * std::pow(std::sin(dLongitude / 2), 2);
    // Rounding can push the root slightly above 1 for nearly opposite points, where asin would
    // return NaN; min prevents that.
    return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(a)));
}

PXUtil::Region PXUtil::regionWithCenter(const Coordinate& center, double Radius) {
    // A radius of 1000 gives 1000 / 1.41421 / 111000, about 0.00637 degrees.
    const double span = Radius / std::sqrt(2.0) / 111000.0;
    return {center, span, span};
}

std::optional<std::string> PXUtil::macaddress() {
    static std::mutex lock;
    static std::optional<std::string> kept;
    // Held for the whole lookup, so simultaneous first calls do not query twice after a success.
    // Failures are not kept, and the next call tries again.
    const std::lock_guard guard(lock);
    if (kept)
        return kept;
    // The socket only serves as a handle for the ioctl; nothing is sent through it.
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) {
        std::printf("Error: socket failed\n");
        return std::nullopt;
    }
    ifreq request{};
    // Copying at most IFNAMSIZ - 1 bytes into the zeroed structure keeps the name terminated.
    std::strncpy(request.ifr_name, "en0", IFNAMSIZ - 1);
    const bool found = ::ioctl(fd, SIOCGIFHWADDR, &request) == 0;
    ::close(fd);
    if (!found) {
        std::printf("Error: no hardware address for en0\n");
        return std::nullopt;
    }
    char text[32];
    const auto* bytes = reinterpret_cast<const unsigned char*>(request.ifr_hwaddr.sa_data);
    // Bytes are printed without zero padding: 00 0A FF gives "0AFF" after upper-casing. The text
    // can thus be shorter than twelve characters and cannot be split back into bytes reliably.
    std::snprintf(text, sizeof text, "%x%x%x%x%x%x", bytes[0], bytes[1], bytes[2], bytes[3],
                  bytes[4], bytes[5]);
    std::string address = text;
    std::transform(address.begin(), address.end(), address.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    kept = address;
    return kept;
}

namespace {

// An alert without title with the single button "确定".
void alert(const std::string& message) {
    std::make_shared<platform::AlertView>("", message, nullptr, "确定")->show();
}

} // namespace

bool PXUtil::makeCall(const std::string& number) {
    const std::string url = "telprompt://" + number;
    // Checked before the number, so on a device that cannot call, the alert is about the device
    // even if the number is invalid too.
    if (!platform::URLHandoff::canOpenURL(url)) {
        alert("您的设备不是iPhone，无法拨打电话");
        return false;
    }
    if (!isMobileNumber(number)) {
        alert("电话号码不合法");
        return false;
    }
    return platform::URLHandoff::openURL(url);
}

void PXUtil::sendSMS(const std::string& body, const std::vector<std::string>& recipientList,
                     platform::ViewController* del) {
    if (!platform::MessageComposeViewController::canSendText()) {
        alert("该设备不支持发短信");
        return;
    }
    if (!del)
        return;
    auto composer = std::make_shared<platform::MessageComposeViewController>();
    composer->setBody(body);
    composer->setRecipients(recipientList);
    // The cast yields null when the screen does not implement the delegate interface; the composer
    // is presented all the same.
    composer->setMessageComposeDelegate(
        dynamic_cast<platform::MessageComposeViewControllerDelegate*>(del));
    del->presentViewController(composer, true);
}

namespace {

// One download into a file, waited for on the calling thread; the transfer itself runs on the
// main thread, as every HTTP exchange does.
class BlockingDownload final {
public:
    // True when a 2xx answer's body was written to the file.
    static bool run(platform::HttpRequest request) {
        // Shared with the callbacks because they may still run after this method has given up
        // waiting and returned.
        auto state = std::make_shared<State>();
        // Read before the request is moved into the lambda. The five extra seconds let the
        // request's own timeout report first.
        const double limit = request.timeoutSeconds + 5;
        auto start = [state, request = std::move(request)]() mutable {
            state->client = std::make_unique<platform::HttpClient>(1);
            state->client->send(
                std::move(request),
                [state](const platform::HttpResponse& response) {
                    finish(state, response.status >= 200 && response.status < 300);
                },
                [state](const platform::HttpError&) { finish(state, false); });
        };
        // The transfer needs the main thread, so that thread must keep its run loop turning while
        // it waits; sleeping on the condition would stall the very download it waits for. Other
        // threads post the start and sleep.
        if (platform::RunLoop::isMainThread()) {
            start();
            platform::RunLoop::runUntil([state] { return state->isDone(); }, limit);
        } else {
            platform::RunLoop::post(std::move(start));
            std::unique_lock wait(state->lock);
            // The predicate covers spurious wake-ups and a transfer that finished before the wait
            // began.
            state->changed.wait_for(wait, std::chrono::duration<double>(limit),
                                    [&] { return state->done; });
        }
        // Whatever is still running is cancelled on the main thread.
        platform::RunLoop::post([state] { state->client.reset(); });
        // If the time ran out, done is still false and the download counts as failed.
        const std::lock_guard guard(state->lock);
        return state->done && state->ok;
    }

private:
    // The lock guards done and ok, which the main thread writes and the waiting thread reads.
    struct State {
        std::mutex lock;
        std::condition_variable changed;
        bool done = false;
        bool ok = false;
        std::unique_ptr<platform::HttpClient> client; // used on the main thread only
        bool isDone() {
            const std::lock_guard guard(lock);
            return done;
        }
    };

    static void finish(const std::shared_ptr<State>& state, bool ok) {
        {
            const std::lock_guard guard(state->lock);
            state->done = true;
            state->ok = ok;
        }
        // Notified after the lock is released, so the woken thread does not run straight into a
        // held mutex.
        state->changed.notify_all();
    }
};

// A relative path that stays inside its folder: not absolute, no "..", no backslash (a folder
// step elsewhere).
bool staysInside(std::string_view text) {
    // Judges the text alone, without touching the disk. Whole path parts are compared, so "a..b"
    // passes, while "a/../b" is refused even though it would end up inside.
    const std::filesystem::path relative{std::string(text)};
    if (text.find('\\') != std::string_view::npos || relative.empty() || relative.is_absolute() ||
        relative.has_root_name())
        return false;
    return std::none_of(relative.begin(), relative.end(),
                        [](const std::filesystem::path& part) { return part == ".."; });
}

} // namespace

PXUtil::DocumentsFile PXUtil::fetchFileToDocuments(std::string_view path, std::string_view prefix) {
    // Must come first: joining an absolute path to the Documents folder would discard the folder,
    // and the next steps already create directories.
    if (!staysInside(path)) {
        platform::Log::debug("saveFileToDocumentsIM: refused a path outside Documents");
        return {.result = DocumentsFile::Result::Refused, .path = {}};
    }
    const std::filesystem::path target = platform::Paths::documents() / std::string(path);
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    // A file already present is returned without any request, so a newer copy on the server is not
    // noticed.
    if (std::filesystem::exists(target, error))
        return {.result = DocumentsFile::Result::Stored, .path = target.string()};

    platform::HttpRequest request;
    request.url = std::string(prefix) + "/" + std::string(path);
    request.downloadTo = target;
    if (!BlockingDownload::run(std::move(request)))
        return {.result = DocumentsFile::Result::Failed, .path = {}};
    // An empty answer is no file: it is not kept, so the next call asks again
    if (std::filesystem::file_size(target, error) == 0 || error) {
        std::filesystem::remove(target, error);
        return {.result = DocumentsFile::Result::Empty, .path = {}};
    }
    return {.result = DocumentsFile::Result::Stored, .path = target.string()};
}

// Every outcome other than Stored carries an empty path, so the reason for a failure is available
// only from fetchFileToDocuments.
std::string PXUtil::saveFileToDocumentsIM(std::string_view path, std::string_view prefix) {
    return fetchFileToDocuments(path, prefix).path;
}
