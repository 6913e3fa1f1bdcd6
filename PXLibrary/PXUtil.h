#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace platform {
class ViewController;
}

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The base library's class operations: texts, checks, hashes, dates, pictures, maps and files.
class PXUtil final {
public:
    struct Coordinate {
        double latitude = 0;
        double longitude = 0;
    };
    struct Region {
        Coordinate center;
        double latitudeDelta = 0; // degrees
        double longitudeDelta = 0;
    };

    PXUtil() = delete;

    // Colours

    // The colour of exactly six hexadecimal characters "RRGGBB"; none for any other length.
    static std::optional<platform::Color> colorWithWebValue(std::string_view text);

    // Maps

    // Metres between two points (latitude, longitude in degrees) along the earth's surface.
    static double metersBetweenX1(double x1, double Y1, double X2, double Y2);
    // A region around the centre whose span in both directions is radius / sqrt(2) / 111,000
    // degrees.
    static Region regionWithCenter(const Coordinate& center, double Radius);

    // Device

    // Offers the number to the telephone hand-off ("telprompt://NUMBER") and answers whether the
    // call prompt opened. Without a telephone, or for a number that is not a phone number, an
    // alert says so and the answer is false.
    static bool makeCall(const std::string& number);
    // Presents the text-message composer (animated) from the screen, which becomes its delegate
    // when it is one; without a text-message sender an alert says so.
    static void sendSMS(const std::string& body, const std::vector<std::string>& recipientList,
                        platform::ViewController* del);

    // The hardware address of the interface "en0" as upper-case hexadecimal ("%x" per byte),
    // kept after the first success; none (and a line on stdout) without it.
    static std::optional<std::string> macaddress();

    // Files

    // The path of the relative path under Documents, fetched from "prefix/relative path" (a
    // blocking read) when the file is not there yet; the empty text when the fetch or the write
    // fails, when the answer is empty (nothing is kept), or when the path would leave Documents
    // (absolute, with "..", or with a backslash).
    static std::string saveFileToDocumentsIM(std::string_view path, std::string_view prefix);
    struct DocumentsFile {
        enum class Result { Stored, Empty, Failed, Refused };
        Result result;
        std::string path; // set when Stored
    };
    // The same, telling why there is no file.
    static DocumentsFile fetchFileToDocuments(std::string_view path, std::string_view prefix);

    // Text

    // Plain text from simple HTML: paragraphs, breaks and entities as spaces and line breaks.
    static std::string filterHtml(std::string_view text);
    // Every tag replaced by one space.
    static std::string flattenHTML(std::string_view text);
    // Decimal text of the MPQ one-way hash (type 1) of the UTF-8 bytes.
    static std::string hashString(std::string_view text);
    // True for nothing, the empty text, or a text of white space and line breaks only.
    static bool isEmptyString(std::string_view value);
    // True when nothing is left once every line feed and space is removed.
    static bool isEmptyStringFilterBlank(std::string_view value);
    // Length (UTF-16 units) of what is left once every line feed and space is removed.
    static std::uint32_t theLenthOfStringFilterBlank(std::string_view value);
    // Length in UTF-16 units, as the platform's texts count characters.
    static std::uint32_t utf16Length(std::string_view value);
    // The longest start of the text within that many UTF-16 units; no character is split.
    static std::string prefixUtf16(std::string_view value, std::uint32_t units);

    static bool isPhoneNumber(std::string_view text);
    // One of the four mobile-number patterns (no fixed line, no "14" rule).
    static bool matchesMobilePattern(std::string_view text);
    static bool isMobileNumber(std::string_view text);
    static bool isURL(std::string_view text);
    static bool checkEmailInput(std::string_view text);

    // Base64 (RFC 4648 section 4) without line breaks.
    static std::string encodeBase64(std::string_view bytes);
    static std::uint32_t hexToDec(std::string_view text);

    // Dates: moments are seconds since 1970, texts in the device's time zone; formats are
    // Unicode date patterns.

    // Whole days between now and the parsed text, a started day counting whole; 0 for today.
    static std::int32_t intervalSinceNow(std::string_view text, const std::string& format);
    static std::string timeIntervalSince1970(double seconds, const std::string& format);
    // Seconds since 1970 of the parsed text (0 when it does not parse).
    static double secTimeInterValSice1970(std::string_view text, const std::string& format);
    // "%d分钟前", "%d小时前", "%d天前" (up to 2 days), else the date as "yyyy-MM-dd".
    static std::string timeSinceDate(double date);
    static std::string timeSinceDate(std::string_view text, const std::string& format);
    static std::optional<double> convertDateFromString(std::string_view text,
                                                       const std::string& format);
    static std::string stringFromDate(double date, const std::string& format);

    // Pictures

    // Scaled to fill (type 0) or fit (type 1) the size keeping its sides' ratio, or stretched to
    // it (type 2); nothing is cut off. A null picture for another type or a zero size.
    static platform::Image imageByScalingAndCroppingForSize(platform::Size size,
                                                            const platform::Image& SourceImage,
                                                            std::uint32_t CropType);
    // Drawn into size (whole pixels) inside a rounded rectangle of radius 10.
    static platform::Image createRoundedRectImage(const platform::Image& image,
                                                  platform::Size size);
};
