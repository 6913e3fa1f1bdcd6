/*
 * Answers timetable, score, room, bus, rota and meeting requests from JSON files that install()
 * reads once. The handlers keep their own copies of that data and compute each reply from the
 * request, so no request changes what a later one sees. Small helpers turn milliseconds into days
 * of a UTC+8 calendar and back, and the builders use them to spread weekly templates and staff
 * lists over the month asked for. Some endpoints report a failure when nothing is found, while
 * others return an empty list as a success.
 */
#include "tools/standin/TeachingService.h"

#include "tools/standin/DataFile.h"
#include "tools/standin/MainReply.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <set>
#include <sstream>

namespace standin {
namespace {

using nlohmann::json;
namespace chrono = std::chrono;

constexpr long long kZoneSeconds = 8 * 3600; // the university's clock: UTC+8, no summer time

// The whole text must be a number: "12" gives 12, while "12a" and an empty text give nothing.
// Callers then fall back to a default of their own.
std::optional<long long> number(const std::string& text) {
    try {
        std::size_t used = 0;
        const long long value = std::stoll(text, &used);
        if (used == text.size())
            return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// Turns anything that is not an array into an empty one, so the loops below can run over it
// without checks.
json array(const json& value) {
    return value.is_array() ? value : json::array();
}

// A day of the university's calendar.
chrono::sys_days dayOfMillis(long long millis) {
    // Shifting the moment by eight hours before rounding down gives the local day. 1409500800000
    // is 16:00 UTC on 31 August 2014; the shift makes it midnight of 2014-09-01.
    const auto seconds = chrono::sys_seconds(chrono::seconds(millis / 1000 + kZoneSeconds));
    return chrono::floor<chrono::days>(seconds);
}

// The reverse of dayOfMillis: the moment of local midnight. 2014-09-01 gives 1409500800000 again.
long long millisOfDay(chrono::sys_days day) {
    return (chrono::sys_seconds(day).time_since_epoch().count() - kZoneSeconds) * 1000;
}

// The zero padding matters beyond looks: with a fixed width, comparing two texts compares the
// dates, and meetingPage relies on that.
std::string dayText(chrono::sys_days day) {
    const chrono::year_month_day ymd(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return text;
}

// Accepts days without padding, such as "2014-9-1", and ignores text after the day. ok() refuses
// dates that don't exist, such as 2014-02-30.
std::optional<chrono::sys_days> parseDay(const std::string& text) {
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    if (std::sscanf(text.c_str(), "%d-%u-%u", &year, &month, &day) != 3)
        return std::nullopt;
    const chrono::year_month_day ymd{chrono::year(year), chrono::month(month), chrono::day(day)};
    if (!ymd.ok())
        return std::nullopt;
    return chrono::sys_days(ymd);
}

// Every day of the month holding the moment (milliseconds), in the university's calendar.
std::vector<chrono::sys_days> daysOfMonth(long long millis) {
    const chrono::year_month_day ymd(dayOfMillis(millis));
    std::vector<chrono::sys_days> days;
    const chrono::year_month_day_last last(ymd.year(), chrono::month_day_last(ymd.month()));
    // Stepping over plain day counts leaves month lengths and leap years to the calendar types:
    // February 2015 gives 28 days.
    for (auto day = chrono::sys_days(ymd.year() / ymd.month() / 1); day <= chrono::sys_days(last);
         day += chrono::days(1))
        days.push_back(day);
    return days;
}

// Monday is 1 and Sunday 7, so a value up to 5 is a working day, and 0 matches no day at all.
unsigned isoWeekday(chrono::sys_days day) {
    return chrono::weekday(day).iso_encoding();
}

// The moment asked for (milliseconds in text), or now.
long long askedMillis(const std::optional<json>& request, const char* key) {
    // A missing request, a missing value and text that is not a number all lead to the current
    // time.
    if (const auto asked = number(request ? field(*request, key) : std::string()))
        return *asked;
    return chrono::duration_cast<chrono::milliseconds>(
               chrono::system_clock::now().time_since_epoch())
        .count();
}

// termStart and weeks only describe how to build the list and are removed from the reply. With a
// start of 2014-09-01 and 2 weeks, the list holds 2014-09-01 as week 1 and 2014-09-08 as week 2.
json teachWeek(const json& data) {
    json week = data;
    week.erase("termStart");
    week.erase("weeks");
    json list = json::array();
    // Read from data, because week has already lost both keys. A start that can't be parsed leaves
    // the list empty.
    const auto start = parseDay(field(data, "termStart"));
    const long long weeks = number(field(data, "weeks")).value_or(0);
    for (long long i = 0; start && i < weeks; ++i)
        list.push_back({{"weekOfDay", dayText(*start + chrono::days(7 * i))},
                        {"teachWeek", std::to_string(i + 1)}});
    week["dateTeachWeekList"] = list;
    // The reply is a list, even though it holds a single record.
    return json::array({week});
}

json lessonsOfWeek(const json& lessons, const std::string& studentNum, long long teachWeek) {
    json items = json::array();
    // Taken by value, since the keys are edited below and the template must stay whole for the
    // next request.
    for (json lesson : array(lessons)) {
        // A lesson without limits runs from week 1 to week 20. One from 1 to 8 is left out when
        // week 9 is asked for.
        const long long first = number(field(lesson, "firstWeek")).value_or(1);
        const long long last = number(field(lesson, "lastWeek")).value_or(20);
        if (teachWeek < first || teachWeek > last)
            continue;
        lesson.erase("firstWeek");
        lesson.erase("lastWeek");
        // The lessons are not filtered by student: the number asked for is stamped on each, so
        // every student gets the same timetable.
        lesson["studentNum"] = studentNum;
        lesson["teachWeek"] = std::to_string(teachWeek);
        lesson["schoolYear"] = "2014-2015";
        lesson["schoolTerm"] = "1";
        items.push_back(lesson);
    }
    return items;
}

// Keeps the records that agree with the request on every key, in their original order. Values are
// compared as the text that field() returns.
json matching(const json& records, const json& request, std::initializer_list<const char*> keys) {
    json items = json::array();
    for (const auto& record : array(records)) {
        const bool all = std::all_of(keys.begin(), keys.end(), [&](const char* key) {
            return field(record, key) == field(request, key);
        });
        if (all)
            items.push_back(record);
    }
    return items;
}

json roomsOf(const json& data, const std::string& code, const std::string& building,
             const std::string& day) {
    const json rooms = array(data.value("rooms", json::array()));
    const json patterns = array(data.value("patterns", json::array()));
    const json wings = data.value("wings", json::object());
    const std::string wing = field(wings, code.c_str());
    const auto date = parseDay(day);
    // The day number since 1970 moves the patterns along from day to day; a date that can't be
    // parsed counts as 0.
    const long long shift = date ? date->time_since_epoch().count() : 0;
    json items = json::array();
    // The check for patterns also protects the remainder below from a division by zero. Without
    // patterns the result is empty, and the endpoint reports a failure.
    for (std::size_t i = 0; i < rooms.size() && !patterns.empty(); ++i) {
        // Neighbouring rooms are three patterns apart, and the same room and day give the same
        // answer each time. With 5 patterns on 2014-09-01, day 16314, room 0 gets pattern 4, room
        // 1 gets 2 and room 2 gets 0.
        const auto pattern = static_cast<std::size_t>((shift + static_cast<long long>(i) * 3) %
                                                      static_cast<long long>(patterns.size()));
        // The seats cycle through 60, 80, 100 and 120: the room at index 5 has 80. A room entry
        // that is not a string makes get throw, which the server turns into a 500.
        items.push_back({{"yearMonthDay", day},
                         {"className", wing + rooms[i].get<std::string>()},
                         {"seatNum", 60 + 20 * static_cast<int>(i % 4)},
                         {"attendNode", patterns[pattern]},
                         {"ids", code},
                         {"teachBuildingName", building}});
    }
    return items;
}

// The teaching week of a day: autumn terms start on 1 September, spring terms on 20 February.
long long teachingWeekOf(chrono::sys_days day) {
    const chrono::year_month_day ymd(day);
    const unsigned month = static_cast<unsigned>(ymd.month());
    // January still belongs to the autumn term of the year before; month < 2 counts as one year
    // there and as zero from September on.
    const chrono::year year =
        month >= 2 && month < 9 ? ymd.year() : ymd.year() - chrono::years(month < 2);
    const chrono::sys_days start = month >= 2 && month < 9
                                       ? chrono::sys_days(year / chrono::February / 20)
                                       : chrono::sys_days(year / chrono::September / 1);
    // 2014-09-15 is 14 days in, so week 3; 2015-01-05 is 126 days after 2014-09-01, so week 19.
    // The days from 1 to 19 February lie before the spring start and are held at week 1.
    return std::max<long long>(1, (day - start).count() / 7 + 1);
}

// The teacher's lessons of the month asked for: each template on its weekday.
json scheduleOf(const json& templates, const std::string& staff, long long millis) {
    json items = json::array();
    for (const auto day : daysOfMonth(millis)) {
        for (json entry : array(templates)) {
            // A template without a readable weekday counts as 0 and so appears on no day.
            if (number(field(entry, "weekday")).value_or(0) != isoWeekday(day))
                continue;
            entry.erase("weekday");
            // The templates are the same for everybody: the staff number asked for is copied into
            // each entry, not used as a filter.
            entry["jszgh"] = staff;
            entry["rq"] = dayText(day);
            entry["zc"] = std::to_string(teachingWeekOf(day));
            items.push_back(entry);
        }
    }
    return items;
}

// The rota of the campus for the month asked for: each person in turn, one a day, and the night
// watch on weekdays.
json rotaOf(const json& people, const std::string& department, long long millis) {
    json items = json::array();
    const json list = array(people);
    // An empty list has to leave here, because the remainder below divides by its size.
    if (list.empty())
        return items;
    // The ids start again at 1 in each reply, so they are unique within one month's rota only.
    long long id = 1;
    for (const auto day : daysOfMonth(millis)) {
        // Counting from 1970 and not from the start of the month carries the rotation on across
        // month ends. With 3 people, day 16314 (2014-09-01) gives index 0; it is a Monday, so
        // index 1 is listed as well.
        const auto index = static_cast<std::size_t>(day.time_since_epoch().count()) % list.size();
        std::vector<std::size_t> shown{index};
        // With a single person the next index would be the same one, and they would be listed
        // twice.
        if (isoWeekday(day) <= 5 && list.size() > 1)
            shown.push_back((index + 1) % list.size());
        for (const std::size_t i : shown) {
            json entry = list[i];
            entry["watchId"] = id++;
            entry["department"] = department;
            // Milliseconds in text at local midnight, the same form that askedMillis reads from a
            // request.
            entry["watchDate"] = std::to_string(millisOfDay(day));
            items.push_back(entry);
        }
    }
    return items;
}

// Gives the meeting's local day as text, or an empty text when holdDate is not a number.
std::string meetingDay(const json& meeting) {
    const auto millis = number(field(meeting, "holdDate"));
    return millis ? dayText(dayOfMillis(*millis)) : std::string();
}

// The page after the day and the ids already shown on it (none: the first page).
json meetingPage(const json& meetings, const std::optional<json>& request, bool ascending) {
    // The day where the previous page ended; searchStr lists, with commas, the ids already shown
    // on that day. Both are needed because a page can end in the middle of a day.
    const std::string more = request ? field(*request, "more") : std::string();
    std::set<std::string> shown;
    std::stringstream ids(request ? field(*request, "searchStr") : std::string());
    for (std::string id; std::getline(ids, id, ',');)
        shown.insert(id);
    json items = json::array();
    for (const auto& meeting : array(meetings)) {
        // The first matches fill the page and nothing is sorted here, so the data has to list its
        // meetings in the order being paged.
        if (static_cast<int>(items.size()) == TeachingService::kMeetingPage)
            break;
        const std::string day = meetingDay(meeting);
        // With "2014-09-10" and ids "7,8" in ascending order, the page takes that day's other
        // meetings and then those of later days. Descending order takes earlier days instead.
        const bool after = more.empty() || (ascending ? day > more : day < more) ||
                           (day == more && !shown.count(field(meeting, "meetingId")));
        if (after)
            items.push_back(meeting);
    }
    return items;
}

} // namespace

std::filesystem::path TeachingService::defaultDataDirectory() {
    return std::filesystem::path(ILANYI_STANDIN_DATA_DIR) / "main";
}

// The files are read here and not per request, so an edited file takes effect only after another
// install. The lambdas capture the data by value, since these locals are gone when requests
// arrive.
void TeachingService::install(StandinServer& server, const std::filesystem::path& dataDirectory,
                              const std::string& prefix) {
    const auto folder = dataDirectory / "teaching";
    const json week = readJson(folder / "teachweek.json");
    const json lessons = readJson(folder / "lessons.json");
    const json terms = readJson(folder / "terms.json");
    const json scores = readJson(folder / "scores.json");
    const json buildings = readJson(folder / "buildings.json");
    const json rooms = readJson(folder / "rooms.json");
    const json buses = readJson(folder / "bustimes.json");
    const json schedule = readJson(folder / "schedule.json");
    const json rota = readJson(folder / "rota.json");
    const json meetings = readJson(folder / "meetings.json");

    server.on(prefix + "/tevoInfo/jxz/list",
              [week](const RecordedRequest&) { return ok("", teachWeek(week)); });
    server.on(prefix + "/tevoInfo/xskb/list", [lessons, week](const RecordedRequest& request) {
        const auto asked = body(request).value_or(json::object());
        // The week comes from the request, else from curTeachWeek in teachweek.json, else it is 1.
        const long long teachWeek = number(field(asked, "teachWeek"))
                                        .value_or(number(field(week, "curTeachWeek")).value_or(1));
        return ok("", lessonsOfWeek(lessons, field(asked, "studentNum"), teachWeek));
    });
    server.on(prefix + "/tevoInfo/schoolterm/list", [terms](const RecordedRequest& request) {
        const json items = matching(terms, body(request).value_or(json::object()), {"studentId"});
        return items.empty() ? failure("0001", "暂无学期信息") : ok("", items);
    });
    server.on(prefix + "/tevoInfo/score/list", [terms, scores](const RecordedRequest& request) {
        // Only a term of the student asked for has scores: none for nobody.
        const json asked = body(request).value_or(json::object());
        // The scores are not tied to a student, so the term list decides first whether this
        // student has the term at all. Otherwise the null json() counts as empty and leads to the
        // failure reply.
        const bool studentsTerm =
            !matching(terms, asked, {"studentId", "year", "schoolTerm"}).empty();
        const json items = studentsTerm ? matching(scores, asked, {"year", "schoolTerm"}) : json();
        return items.empty() ? failure("0001", "暂无成绩") : ok("", items);
    });
    server.on(prefix + "/tBuildingAndCRoom/list",
              [buildings](const RecordedRequest&) { return ok("", array(buildings)); });
    server.on(prefix + "/tevoInfo/kxjs/list", [rooms](const RecordedRequest& request) {
        const auto asked = body(request).value_or(json::object());
        const json items = roomsOf(rooms, field(asked, "ids"), field(asked, "teachBuildingName"),
                                   field(asked, "yearMonthDay"));
        return items.empty() ? failure("0001", "暂无教室信息") : ok("", items);
    });
    server.on(prefix + "/sys/common/schoolbus/list",
              [buses](const RecordedRequest&) { return ok("", array(buses)); });
    // Without a readable body the staff number is empty and the month is the current one.
    server.on(prefix + "/tevoInfo/jxjd/list/new", [schedule](const RecordedRequest& request) {
        const auto asked = body(request);
        const json items = scheduleOf(schedule, asked ? field(*asked, "jszgh") : std::string(),
                                      askedMillis(asked, "time"));
        return items.empty() ? failure("0001", "暂无日程") : ok("", items);
    });
    server.on(prefix + "/watch/list", [rota](const RecordedRequest& request) {
        const auto asked = body(request);
        const std::string department = asked ? field(*asked, "department") : std::string();
        // The rota is keyed by department. An unknown department gives an empty list and still a
        // success, unlike the schedule above. The is_object check is needed because value() throws
        // on other types.
        const json people = rota.is_object() ? rota.value(department, json::array()) : json();
        return ok("", rotaOf(people, department, askedMillis(asked, "watchDate")));
    });
    // The two lists are separated once, so each handler carries only its own meetings.
    const json upcoming = meetings.is_object() ? meetings.value("now", json::array()) : json();
    const json past = meetings.is_object() ? meetings.value("history", json::array()) : json();
    server.on(prefix + "/meetingschedule/newList2", [upcoming](const RecordedRequest& request) {
        // Upcoming meetings page forward in time; the past ones below page backward.
        return ok("", meetingPage(upcoming, body(request), true));
    });
    server.on(prefix + "/meetingschedule/newList/old2", [past](const RecordedRequest& request) {
        return ok("", meetingPage(past, body(request), false));
    });
}

} // namespace standin
