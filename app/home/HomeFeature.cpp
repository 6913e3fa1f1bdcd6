#include "app/home/HomeFeature.h"

#include <algorithm>

namespace {

using Guard = HomeFeature::Guard;
using Effect = HomeFeature::Effect;

constexpr const char* kTeachersMeetings = "只有教师才能查看会议安排哦~";

} // namespace

const std::vector<HomeFeature>& HomeFeature::all() {
    static const std::vector<HomeFeature> features{
        {1001, "", "岚大新闻", {}, "", Effect::Screen, "NewsViewController", "岚大新闻"},
        {1003, "", "通知公告", {}, "", Effect::Screen, "NewsViewController", "通知公告"},
        {0,
         "heartNewsAction",
         "校园新闻",
         {},
         "",
         Effect::Screen,
         "NewsViewController",
         "校园新闻"},
        {1000,
         "",
         "邮箱",
         {Guard::Login, Guard::CampusAccount, Guard::Teacher},
         "只有教师才能使用邮箱呦~",
         Effect::Mail,
         "HtmlViewerController",
         "邮箱"},
        {1007,
         "",
         "一卡通",
         {Guard::Login, Guard::CampusAccount},
         "",
         Effect::CampusCard,
         "OscavaViewController",
         "一卡通"},
        {1002,
         "",
         "校园黄页",
         {Guard::Login},
         "",
         Effect::Screen,
         "YellowBookViewController",
         "校园黄页"},
        {0,
         "score",
         "成绩查询",
         {Guard::Login, Guard::CampusNote, Guard::Student},
         "只有学生才能查看成绩哦~",
         Effect::Screen,
         "ScoreViewController",
         "成绩查询"},
        {0,
         "classTable",
         "我的课表",
         {Guard::Login, Guard::CampusNote, Guard::Student},
         "只有学生才能查看课表哦~",
         Effect::Screen,
         "ClassTableViewController",
         "我的课表"},
        {0, "freeRoom", "空闲教室", {}, "", Effect::Screen, "EmptyViewController", "空闲教室"},
        {1004, "", "班车时刻", {}, "", Effect::Screen, "BusTimeViewController", "班车时刻表"},
        {1006,
         "",
         "会议日程",
         {Guard::Login, Guard::CampusNote, Guard::Teacher},
         kTeachersMeetings,
         Effect::Screen,
         "MeetingViewController",
         "会议日程"},
        {0,
         "duty",
         "我的日程",
         {Guard::Login, Guard::CampusNote, Guard::Teacher},
         kTeachersMeetings,
         Effect::Screen,
         "CalendarViewController",
         "我的日程"},
        {0, "onDuty", "值班安排", {}, "", Effect::Screen, "CalendarViewController", "青桐校区"},
        {0, "map", "校园实景", {}, "", Effect::Panorama, "HtmlViewerController", "校园实景"},
        {1005, "", "更多应用", {}, "", Effect::UnderConstruction, "", ""},
        {0, "history", "掌上校史", {}, "", Effect::Screen, "HistoryViewController", "掌上校史"},
        {0, "xqNews", "校庆新闻", {}, "", Effect::Screen, "NewsViewController", "校庆新闻"},
        {0, "schoolDay", "校庆安排", {}, "", Effect::Screen, "SchoolDayViewController", "校庆安排"},
        {0, "videoAction", "校庆视频", {}, "", Effect::Screen, "VideoViewController", "校庆视频"},
        {0, "patyImg", "宣传画册", {}, "", Effect::Screen, "PatyImageViewController", "宣传画册"},
        {0, "alumnusNews", "校友新闻", {}, "", Effect::Screen, "NewsViewController", "校友新闻"},
        {0, "alumnusMien", "校友风采", {}, "", Effect::Screen, "NewsViewController", "校友风采"},
        {0,
         "alumnusTogether",
         "校友聚会",
         {},
         "",
         Effect::Screen,
         "NewsViewController",
         "校友聚会"},
        {0,
         "alumnus",
         "校友会",
         {Guard::Login},
         "",
         Effect::Screen,
         "AlumnusViewController",
         "校友会"},
        {0,
         "club",
         "我的社团",
         {Guard::Login},
         "",
         Effect::Screen,
         "ClubViewController",
         "我的社团"},
        {0, "donate", "爱心捐赠", {}, "", Effect::Screen, "DonateViewController", "爱心捐赠"},
    };
    return features;
}

const HomeFeature* HomeFeature::tagged(int tag) {
    const auto& features = all();
    const auto it = std::find_if(features.begin(), features.end(), [tag](const HomeFeature& f) {
        return f.tag != 0 && f.tag == tag;
    });
    return it == features.end() ? nullptr : &*it;
}

const HomeFeature* HomeFeature::named(const std::string& action) {
    const auto& features = all();
    const auto it = std::find_if(features.begin(), features.end(), [&](const HomeFeature& f) {
        return !f.action.empty() && f.action == action;
    });
    return it == features.end() ? nullptr : &*it;
}
