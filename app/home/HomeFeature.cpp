/*
 * Keeps the buttons of the home screen as one table of data and finds an entry by its tag or by
 * its action. An entry has either a tag or an action, never both, so the two lookups cover
 * separate parts of the table. The main screen checks the guards of an entry in the order written
 * here and then acts on its effect. Lookups hand out pointers into the table, which is never
 * changed after it is built.
 */
#include "app/home/HomeFeature.h"

#include <algorithm>

namespace {

using Guard = HomeFeature::Guard;
using Effect = HomeFeature::Effect;

// Shared by 会议日程 and 我的日程, so both refuse with the same words.
constexpr const char* kTeachersMeetings = "只有教师才能查看会议安排哦~";

} // namespace

// The order of the guards matters. Login stands first wherever there are guards, so a visitor is
// asked to sign in before a role is judged. For 成绩查询, a user with registerType "1" and roleType
// "1" gets the campus note, passes it, and is then refused with the text for students only.
const std::vector<HomeFeature>& HomeFeature::all() {
    // Built on the first call, which C++ makes safe between threads. A className does not identify
    // an entry: NewsViewController serves seven of them, told apart by title. The label and the
    // title may differ too, as for 值班安排, whose screen is titled 青桐校区. The fields of an entry have
    // to follow the order in which the struct declares them, or it does not compile.
    static const std::vector<HomeFeature> features{
        {.tag = 1001,
         .label = "岚大新闻",
         .effect = Effect::Screen,
         .className = "NewsViewController",
         .title = "岚大新闻"},
        {.tag = 1003,
         .label = "通知公告",
         .effect = Effect::Screen,
         .className = "NewsViewController",
         .title = "通知公告"},
        {.action = "heartNewsAction",
         .label = "校园新闻",
         .effect = Effect::Screen,
         .className = "NewsViewController",
         .title = "校园新闻"},
        {.tag = 1000,
         .label = "邮箱",
         .guards = {Guard::Login, Guard::CampusAccount, Guard::Teacher},
         .refusal = "只有教师才能使用邮箱呦~",
         .effect = Effect::Mail,
         .className = "HtmlViewerController",
         .title = "邮箱"},
        {.tag = 1007,
         .label = "一卡通",
         .guards = {Guard::Login, Guard::CampusAccount},
         .effect = Effect::CampusCard,
         .className = "OscavaViewController",
         .title = "一卡通"},
        {.tag = 1002,
         .label = "校园黄页",
         .guards = {Guard::Login},
         .effect = Effect::Screen,
         .className = "YellowBookViewController",
         .title = "校园黄页"},
        {.action = "score",
         .label = "成绩查询",
         .guards = {Guard::Login, Guard::CampusNote, Guard::Student},
         .refusal = "只有学生才能查看成绩哦~",
         .effect = Effect::Screen,
         .className = "ScoreViewController",
         .title = "成绩查询"},
        {.action = "classTable",
         .label = "我的课表",
         .guards = {Guard::Login, Guard::CampusNote, Guard::Student},
         .refusal = "只有学生才能查看课表哦~",
         .effect = Effect::Screen,
         .className = "ClassTableViewController",
         .title = "我的课表"},
        {.action = "freeRoom",
         .label = "空闲教室",
         .effect = Effect::Screen,
         .className = "EmptyViewController",
         .title = "空闲教室"},
        {.tag = 1004,
         .label = "班车时刻",
         .effect = Effect::Screen,
         .className = "BusTimeViewController",
         .title = "班车时刻表"},
        {.tag = 1006,
         .label = "会议日程",
         .guards = {Guard::Login, Guard::CampusNote, Guard::Teacher},
         .refusal = kTeachersMeetings,
         .effect = Effect::Screen,
         .className = "MeetingViewController",
         .title = "会议日程"},
        {.action = "duty",
         .label = "我的日程",
         .guards = {Guard::Login, Guard::CampusNote, Guard::Teacher},
         .refusal = kTeachersMeetings,
         .effect = Effect::Screen,
         .className = "CalendarViewController",
         .title = "我的日程"},
        {.action = "onDuty",
         .label = "值班安排",
         .effect = Effect::Screen,
         .className = "CalendarViewController",
         .title = "青桐校区"},
        {.action = "map",
         .label = "校园实景",
         .effect = Effect::Panorama,
         .className = "HtmlViewerController",
         .title = "校园实景"},
        {.tag = 1005, .label = "更多应用", .effect = Effect::UnderConstruction},
        {.action = "history",
         .label = "掌上校史",
         .effect = Effect::Screen,
         .className = "HistoryViewController",
         .title = "掌上校史"},
        {.action = "xqNews",
         .label = "校庆新闻",
         .effect = Effect::Screen,
         .className = "NewsViewController",
         .title = "校庆新闻"},
        {.action = "schoolDay",
         .label = "校庆安排",
         .effect = Effect::Screen,
         .className = "SchoolDayViewController",
         .title = "校庆安排"},
        {.action = "videoAction",
         .label = "校庆视频",
         .effect = Effect::Screen,
         .className = "VideoViewController",
         .title = "校庆视频"},
        {.action = "patyImg",
         .label = "宣传画册",
         .effect = Effect::Screen,
         .className = "PatyImageViewController",
         .title = "宣传画册"},
        {.action = "alumnusNews",
         .label = "校友新闻",
         .effect = Effect::Screen,
         .className = "NewsViewController",
         .title = "校友新闻"},
        {.action = "alumnusMien",
         .label = "校友风采",
         .effect = Effect::Screen,
         .className = "NewsViewController",
         .title = "校友风采"},
        {.action = "alumnusTogether",
         .label = "校友聚会",
         .effect = Effect::Screen,
         .className = "NewsViewController",
         .title = "校友聚会"},
        {.action = "alumnus",
         .label = "校友会",
         .guards = {Guard::Login},
         .effect = Effect::Screen,
         .className = "AlumnusViewController",
         .title = "校友会"},
        {.action = "club",
         .label = "我的社团",
         .guards = {Guard::Login},
         .effect = Effect::Screen,
         .className = "ClubViewController",
         .title = "我的社团"},
        {.action = "donate",
         .label = "爱心捐赠",
         .effect = Effect::Screen,
         .className = "DonateViewController",
         .title = "爱心捐赠"},
    };
    // A reference to the one table, so callers share it and addresses of its elements stay valid.
    return features;
}

// Searches from the front and returns the first match, so a tag must not be used twice.
// tagged(1004) gives 班车时刻, and tagged(1008) gives nullptr.
const HomeFeature* HomeFeature::tagged(int tag) {
    const auto& features = all();
    // Zero marks an entry that goes by its action. Without the test, tagged(0) would return the
    // first of those, heartNewsAction.
    const auto it = std::find_if(features.begin(), features.end(), [tag](const HomeFeature& f) {
        return f.tag != 0 && f.tag == tag;
    });
    // Points into the static table: the caller must not delete it and may keep it.
    return it == features.end() ? nullptr : &*it;
}

// The comparison is exact, letter case included. The main screen passes the outlet name of an
// untagged button, so an action has to equal that name; named("score") gives 成绩查询.
const HomeFeature* HomeFeature::named(const std::string& action) {
    const auto& features = all();
    // Tagged entries have no action. Without the test, an empty name would match the first of
    // them.
    const auto it = std::find_if(features.begin(), features.end(), [&](const HomeFeature& f) {
        return !f.action.empty() && f.action == action;
    });
    return it == features.end() ? nullptr : &*it;
}
