/*
 * Converts between moments and text by a date pattern. Both directions cut the pattern into tokens
 * first. Formatting splits the moment into date and time in the chosen zone and renders token
 * after token; parsing moves a Parser over the text, collects values in Fields and converts them
 * to a moment only after the whole text has matched. Without a set zone both directions use the C
 * library's local time, otherwise Qt's zone data, and an offset read from the text overrides
 * either.
 */
#include "platform/DateFormatter.h"

#include "platform/Clock.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <ctime>
#include <vector>

namespace platform {
namespace {

// Indexed by month number minus 1. The short forms are cut from these names for writing and
// reading alike, so the first three letters must stay distinct.
constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};
// Monday comes first because QDate::dayOfWeek() counts from Monday 1 to Sunday 7.
constexpr std::array<const char*, 7> kWeekdays = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                  "Friday", "Saturday", "Sunday"};

// One piece of a pattern: a field (a letter repeated count times) or literal text.
struct Token {
    char letter = 0; // 0 for literal text
    int count = 0;
    std::string text;
};

// ASCII letters only, independent of the locale, so the bytes of UTF-8 text such as 月 count as
// literal text.
bool isPatternLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Cuts a pattern into fields and literal text: "h 'o''clock'" becomes the field h with count 1 and
// the single literal " o'clock".
std::vector<Token> tokenize(const std::string& pattern) {
    std::vector<Token> tokens;
    // Extends the last token when it is literal, so quoted and unquoted text side by side end up
    // in one token.
    auto literal = [&](char c) {
        if (tokens.empty() || tokens.back().letter != 0)
            tokens.push_back({});
        tokens.back().text += c;
    };
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '\'') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '\'') { // '' is one apostrophe
                literal('\'');
                i += 2;
                continue;
            }
            // Inside quotes letters lose their meaning. A quote that is not closed runs to the end
            // of the pattern.
            for (++i; i < pattern.size(); ++i) {
                if (pattern[i] == '\'') {
                    if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                        literal('\'');
                        ++i;
                        continue;
                    }
                    break;
                }
                literal(pattern[i]);
            }
            ++i;
        } else if (isPatternLetter(c)) {
            // A field ends where the letter changes, so "yyyyMM" gives y with count 4 and M with
            // count 2 without a separator.
            std::size_t end = i;
            while (end < pattern.size() && pattern[end] == c)
                ++end;
            tokens.push_back({c, static_cast<int>(end - i), {}});
            i = end;
        } else {
            literal(c);
            ++i;
        }
    }
    return tokens;
}

// Tells dateFromString() which fields are digits and could run into a neighbour. A month is a
// number up to two letters and a name from three on.
bool isNumeric(const Token& t) {
    switch (t.letter) {
    case 'y':
    case 'Y':
    case 'd':
    case 'D':
    case 'H':
    case 'h':
    case 'k':
    case 'K':
    case 'm':
    case 's':
    case 'S':
        return true;
    case 'M':
    case 'L':
        return t.count <= 2;
    default:
        return false;
    }
}

// The width is a minimum: 7 at width 2 gives "07", 2024 at width 1 stays "2024". The sign is put
// before the zeros and not counted, so -5 at width 4 gives "-0005".
std::string padded(long long value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

// The double remainder keeps two-digit years within 0 to 99 for negative years too: -1 gives 99.
std::string yearText(int year, int count) {
    return count == 2 ? padded(((year % 100) + 100) % 100, 2) : padded(year, count);
}

// Weeks start on Sunday and week 1 is the one holding 1 January: a day belongs to the year of
// its week's Saturday.
int weekBasedYear(const QDate& date) {
    // Sunday 29 December 2024 gives 0, and six days on is Saturday 4 January 2025, so the result
    // is 2025. Saturday 28 December 2024 moves by no day and stays in 2024.
    const int sundayFirst = date.dayOfWeek() % 7; // Sunday 0 ... Saturday 6
    return date.addDays(6 - sundayFirst).year();
}

// The sign is taken before the division, since the hours alone can be zero: -1800 seconds gives
// "-0030". Seconds beyond a whole minute are dropped.
std::string zoneOffsetText(int seconds, int count) {
    const char sign = seconds < 0 ? '-' : '+';
    const int minutes = std::abs(seconds) / 60;
    const std::string hh = padded(minutes / 60, 2);
    const std::string mm = padded(minutes % 60, 2);
    if (count == 4)
        return std::string("GMT") + sign + hh + ":" + mm;
    if (count >= 5)
        return std::string(1, sign) + hh + ":" + mm;
    return std::string(1, sign) + hh + mm;
}

// For numbers the count is a minimum width, for names it picks the form. The moment must be valid,
// because month and weekday index the name tables; stringFromDate() checks this first.
std::string formatField(const Token& t, const QDateTime& moment) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    switch (t.letter) {
    case 'y':
        return yearText(date.year(), t.count);
    case 'Y':
        return yearText(weekBasedYear(date), t.count);
    case 'M':
    case 'L':
        if (t.count >= 3) {
            // Three letters give "Sep", four "September", five or more "S".
            const std::string name = kMonths[static_cast<std::size_t>(date.month() - 1)];
            return t.count == 3 ? name.substr(0, 3) : t.count == 4 ? name : name.substr(0, 1);
        }
        return padded(date.month(), t.count);
    case 'd':
        return padded(date.day(), t.count);
    case 'D':
        return padded(date.dayOfYear(), t.count);
    case 'E': {
        const std::string name = kWeekdays[static_cast<std::size_t>(date.dayOfWeek() - 1)];
        return t.count <= 3 ? name.substr(0, 3) : t.count == 4 ? name : name.substr(0, 1);
    }
    case 'a':
        return time.hour() < 12 ? "AM" : "PM";
    case 'H':
        return padded(time.hour(), t.count);
    case 'k':
        // k runs from 1 to 24, so midnight is 24 where H shows 0.
        return padded(time.hour() == 0 ? 24 : time.hour(), t.count);
    case 'h':
        // h runs from 1 to 12, so hours 0 and 12 both show 12 and 13 shows 1; K keeps the plain
        // remainder, 0 to 11.
        return padded(time.hour() % 12 == 0 ? 12 : time.hour() % 12, t.count);
    case 'K':
        return padded(time.hour() % 12, t.count);
    case 'm':
        return padded(time.minute(), t.count);
    case 's':
        return padded(time.second(), t.count);
    case 'S': {
        // The milliseconds are digits of a fraction, so they are cut or extended on the right and
        // not rounded: 45 ms is "045", which gives "0" for S, "04" for SS and "0450" for SSSS.
        std::string digits = padded(time.msec(), 3);
        digits.resize(static_cast<std::size_t>(t.count), '0');
        return digits;
    }
    case 'Z':
    case 'x':
        return zoneOffsetText(moment.offsetFromUtc(), t.count);
    default:
        // Letters without a case above are copied as they stand; parseField() expects the same
        // letters back.
        return std::string(static_cast<std::size_t>(t.count), t.letter);
    }
}

// Parsing state: the fields read so far.
struct Fields {
    int year = 1970;
    int month = 1;
    int day = 1;
    // 0 means that none was read; any positive value replaces month and day.
    int dayOfYear = 0;
    int hour = 0;
    // Set by h and K. Only then does the AM/PM marker change the hour.
    bool twelveHour = false;
    std::optional<bool> pm;
    int minute = 0;
    int second = 0;
    int msec = 0;
    // Stays empty unless the text carried an offset; an offset of zero is a value of its own.
    std::optional<int> offsetSeconds;
};

// A cursor over the text, which must outlive it because only a view is kept. Successful reads move
// past what they matched. zoneOffset() may have moved before it fails, so a caller gives up on the
// first failure and does not try another reading.
class Parser final {
public:
    explicit Parser(std::string_view text) : m_text(text) {}

    bool atEnd() const { return m_pos == m_text.size(); }

    // The position never passes the end, so substr() cannot throw; a remainder that is too short
    // just compares unequal.
    bool literal(const std::string& expected) {
        if (m_text.substr(m_pos, expected.size()) != expected)
            return false;
        m_pos += expected.size();
        return true;
    }

    // Digits: exactly width of them when width > 0, else one or more (at most 9).
    std::optional<int> number(int width) {
        std::size_t end = m_pos;
        // The limit of nine digits without a width keeps the value within an int: 999999999 still
        // fits.
        const std::size_t limit = width > 0 ? m_pos + static_cast<std::size_t>(width) : m_pos + 9;
        while (end < m_text.size() && end < limit && m_text[end] >= '0' && m_text[end] <= '9')
            ++end;
        // With a width a shorter run fails: width 4 does not accept "123".
        if (end == m_pos || (width > 0 && end - m_pos != static_cast<std::size_t>(width)))
            return std::nullopt;
        int value = 0;
        for (std::size_t i = m_pos; i < end; ++i)
            value = value * 10 + (m_text[i] - '0');
        // Kept for fractions of a second, where leading zeros matter but are lost in the value.
        m_lastDigits = static_cast<int>(end - m_pos);
        m_pos = end;
        return value;
    }

    int lastDigits() const { return m_lastDigits; }

    // The index of the first name that the text continues with (case ignored), its length
    // cut to prefixLength when that is not zero.
    template <std::size_t N>
    std::optional<int> name(const std::array<const char*, N>& names, std::size_t prefixLength) {
        // With a prefix length only that much is consumed: "September" read with length 3 leaves
        // "tember" for the next token.
        for (std::size_t i = 0; i < N; ++i) {
            std::string_view candidate(names[i]);
            if (prefixLength > 0)
                candidate = candidate.substr(0, prefixLength);
            if (matchesIgnoringCase(candidate)) {
                m_pos += candidate.size();
                return static_cast<int>(i);
            }
        }
        return std::nullopt;
    }

    std::optional<bool> amPm() {
        static constexpr std::array<const char*, 2> marks = {"AM", "PM"};
        const auto index = name(marks, 0);
        if (!index)
            return std::nullopt;
        return *index == 1;
    }

    // "+0800", "+08:00", "GMT+08:00", "GMT", "Z".
    std::optional<int> zoneOffset() {
        // The bare "Z" is tried first and stands for UTC.
        if (literal("Z"))
            return 0;
        const bool gmt = literal("GMT");
        // Without a sign the text is accepted only if "GMT" was just read, as offset zero.
        if (m_pos >= m_text.size() || (m_text[m_pos] != '+' && m_text[m_pos] != '-'))
            return gmt ? std::optional<int>(0) : std::nullopt;
        const int sign = m_text[m_pos++] == '-' ? -1 : 1;
        const auto hours = number(2);
        // The result is ignored because the colon is optional: "+0800" and "+08:00" read alike.
        literal(":");
        const auto minutes = number(2);
        if (!hours || !minutes || *hours > 23 || *minutes > 59)
            return std::nullopt;
        // "-0530" gives -(5 * 3600 + 30 * 60) = -19800 seconds.
        return sign * (*hours * 3600 + *minutes * 60);
    }

private:
    bool matchesIgnoringCase(std::string_view candidate) const {
        if (m_text.size() - m_pos < candidate.size())
            return false;
        for (std::size_t i = 0; i < candidate.size(); ++i) {
            // The casts matter because std::tolower() is undefined for negative values, which the
            // bytes of non-ASCII text can be as plain char.
            const auto a = static_cast<unsigned char>(m_text[m_pos + i]);
            const auto b = static_cast<unsigned char>(candidate[i]);
            if (std::tolower(a) != std::tolower(b))
                return false;
        }
        return true;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    int m_lastDigits = 0;
};

int twoDigitYear(int value) {
    // Within 80 years before and 20 after now.
    const int thisYear = Clock::localTime().tm_year + 1900;
    // Starts in the current century and moves by one if needed. In 2025, 45 stays 2045 while 50
    // gives 2050, past the limit of 2045, and becomes 1950. In 2085, 05 first gives 2005 and
    // becomes 2105.
    int year = thisYear / 100 * 100 + value;
    if (year > thisYear + 20)
        year -= 100;
    else if (year <= thisYear - 80)
        year += 100;
    return year;
}

// Reads one field into f and returns false when the text does not fit. Most numbers are stored
// without a range check; QDate and QTime refuse impossible ones at the end of dateFromString().
bool parseField(Parser& in, const Token& t, bool fixedWidth, Fields& f) {
    const int width = fixedWidth ? t.count : 0;
    std::optional<int> value;
    switch (t.letter) {
    case 'y':
    case 'Y':
        // Two letters take exactly two digits whatever follows, so "yy" reads only "20" of "2024".
        value = in.number(t.count == 2 ? 2 : width);
        if (value)
            f.year = t.count == 2 ? twoDigitYear(*value) : *value;
        return value.has_value();
    case 'M':
    case 'L':
        if (t.count == 3 || t.count == 4)
            value = in.name(kMonths, t.count == 3 ? 3 : 0);
        else
            value = in.number(width);
        if (value)
            f.month = t.count >= 3 ? *value + 1 : *value;
        return value.has_value();
    case 'd':
        // The assignment runs only after a successful read, and the comma makes the result true
        // whatever the value, so a 0 counts as read.
        return (value = in.number(width)) && (f.day = *value, true);
    case 'D':
        return (value = in.number(width)) && (f.dayOfYear = *value, true);
    case 'E':
        // The weekday must be a known name but is not stored, so it has no influence on the date.
        return in.name(kWeekdays, t.count <= 3 ? 3 : 0).has_value();
    case 'a':
        f.pm = in.amPm();
        return f.pm.has_value();
    case 'H':
    case 'k':
        if (!(value = in.number(width)))
            return false;
        // With k, 24 is the midnight that begins the day, hence hour 0.
        f.hour = t.letter == 'k' && *value == 24 ? 0 : *value;
        return true;
    case 'h':
    case 'K':
        if (!(value = in.number(width)))
            return false;
        // 12 becomes 0 so that adding 12 for PM works for every hour: 12 AM is 0, 12 PM is 12, 3
        // PM is 15.
        f.hour = t.letter == 'h' && *value == 12 ? 0 : *value;
        f.twelveHour = true;
        return f.hour < 12;
    case 'm':
        return (value = in.number(width)) && (f.minute = *value, true);
    case 's':
        return (value = in.number(width)) && (f.second = *value, true);
    case 'S': {
        value = in.number(width);
        if (!value)
            return false;
        // A fraction of a second: "5" is 500 ms, "05" 50 ms, "0512" 51 ms.
        double fraction = *value;
        for (int i = 0; i < in.lastDigits(); ++i)
            fraction /= 10;
        f.msec = static_cast<int>(fraction * 1000);
        return true;
    }
    case 'Z':
    case 'x':
        f.offsetSeconds = in.zoneOffset();
        return f.offsetSeconds.has_value();
    default:
        return in.literal(std::string(static_cast<std::size_t>(t.count), t.letter));
    }
}

// An unknown name gives an invalid zone, and a QDateTime built with it is invalid too, which both
// callers test.
QTimeZone zoneFor(const std::string& name) {
    return QTimeZone(QByteArray::fromStdString(name));
}

// The seconds since 1970 of a time on the device's clock, through the C library as
// onDeviceClock reads it; none for a time the clock skips (the hour a summer time begins).
std::optional<double> deviceSeconds(const QDate& date, const QTime& time) {
    std::tm wanted{};
    wanted.tm_year = date.year() - 1900;
    wanted.tm_mon = date.month() - 1;
    wanted.tm_mday = date.day();
    wanted.tm_hour = time.hour();
    wanted.tm_min = time.minute();
    wanted.tm_sec = time.second();
    // Lets mktime() find out itself whether summer time is in force.
    wanted.tm_isdst = -1;
    // mktime() normalises the structure it is given, so it works on a copy and wanted stays as the
    // measure for the comparison.
    std::tm given = wanted;
    // The result is judged by reading it back, since -1 means failure but also the last second of
    // 1969. A skipped 02:30 comes back as a different time and is refused.
    const std::time_t seconds = std::mktime(&given);
    std::tm back{};
    if (!localtime_r(&seconds, &back) || back.tm_year != wanted.tm_year ||
        back.tm_mon != wanted.tm_mon || back.tm_mday != wanted.tm_mday ||
        back.tm_hour != wanted.tm_hour || back.tm_min != wanted.tm_min ||
        back.tm_sec != wanted.tm_sec)
        return std::nullopt;
    return static_cast<double>(seconds) + time.msec() / 1000.0;
}

// The moment on the device's clock, with its offset. The C library reads the device's zone once
// (and again after tzset()); Qt's own local time looks at the zone file several times a call.
QDateTime onDeviceClock(qint64 msecs) {
    // Rounds down so that the rest is 0 to 999 ms: -1 ms gives second -1 and 999 ms, where plain
    // division would give second 0 and a negative rest.
    const qint64 seconds = msecs >= 0 ? msecs / 1000 : -((-msecs + 999) / 1000);
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&time, &local))
        return {};
    // A leap second can make tm_sec 60, which QTime does not accept, hence the cap of 59. Passing
    // the offset along lets formatField() print the zone without another lookup.
    return QDateTime(QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
                     QTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59),
                           static_cast<int>(msecs - seconds * 1000)),
                     Qt::OffsetFromUTC, static_cast<int>(local.tm_gmtoff));
}

} // namespace

DateFormatter::DateFormatter(std::string pattern) : m_pattern(std::move(pattern)) {}

void DateFormatter::setDateFormat(std::string pattern) {
    m_pattern = std::move(pattern);
}

// The name is not checked here; an unknown zone shows later as empty text or no result.
void DateFormatter::setTimeZone(std::optional<std::string> zone) {
    m_timeZone = std::move(zone);
}

std::string DateFormatter::stringFromDate(double secondsSince1970) const {
    // About ±3 million years: past that the calendar arithmetic is meaningless.
    if (!std::isfinite(secondsSince1970) || std::abs(secondsSince1970) > 1e14)
        return {};
    // Rounding down treats moments before 1970 like later ones: -0.0005 s becomes -1 ms. The limit
    // above keeps the product near 1e17 at most, well within 64 bits.
    const auto msecs = static_cast<qint64>(std::floor(secondsSince1970 * 1000));
    const QDateTime moment = m_timeZone ? QDateTime::fromMSecsSinceEpoch(msecs, zoneFor(*m_timeZone))
                                        : onDeviceClock(msecs);
    if (!moment.isValid())
        return {};
    std::string out;
    for (const auto& token : tokenize(m_pattern))
        out += token.letter ? formatField(token, moment) : token.text;
    return out;
}

std::optional<double> DateFormatter::dateFromString(std::string_view text) const {
    const auto tokens = tokenize(m_pattern);
    Parser in(text);
    Fields fields;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (!t.letter) {
            if (!in.literal(t.text))
                return std::nullopt;
            continue;
        }
        // Numeric fields that touch another numeric field take exactly their width.
        const bool fixedWidth = isNumeric(t) && i + 1 < tokens.size() && isNumeric(tokens[i + 1]);
        // Only the next token is looked at, so the last field of a run is free: "yyyyMMdd" on
        // "20240305" takes four digits, then two, then whatever digits remain.
        if (!parseField(in, t, fixedWidth, fields))
            return std::nullopt;
    }
    if (!in.atEnd())
        return std::nullopt;
    // Done after the loop because the marker may stand before or after the hour. Without a marker
    // the hour counts as morning.
    if (fields.twelveHour && fields.pm.value_or(false))
        fields.hour += 12;
    QDate date(fields.year, fields.month, fields.day);
    if (fields.dayOfYear > 0) {
        // Day 60 of 2024 is 1 January plus 59 days, 29 February. Day 366 of 2023 lands in 2024 and
        // is refused.
        date = QDate(fields.year, 1, 1).addDays(fields.dayOfYear - 1);
        if (date.year() != fields.year)
            return std::nullopt;
    }
    const QTime time(fields.hour, fields.minute, fields.second, fields.msec);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // On the device's clock: Qt's own local time looks at the zone file several times a call
    if (!fields.offsetSeconds && !m_timeZone)
        return deviceSeconds(date, time);
    // An offset in the text wins over the set zone. The zone is present whenever the offset is
    // not, since the case without both returned above.
    const QDateTime moment = fields.offsetSeconds
                                 ? QDateTime(date, time, QTimeZone(*fields.offsetSeconds))
                                 : QDateTime(date, time, zoneFor(*m_timeZone));
    if (!moment.isValid())
        return std::nullopt;
    return static_cast<double>(moment.toMSecsSinceEpoch()) / 1000.0;
}

double DateFormatter::now() {
    return Clock::now();
}

} // namespace platform
