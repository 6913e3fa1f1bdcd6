#include "tests/forum/ForumFixture.h"

#include "PXLibrary/UIPlaceHolderTextView.h"
#include "app/api/CVNetworkManager.h"
#include "app/forum/ClubDetialViewController.h"
#include "app/forum/ClubListViewController.h"
#include "app/forum/ClubViewController.h"
#include "app/forum/CommentCell.h"
#include "app/forum/ForumCommentBar.h"
#include "app/forum/ForumCommentScreen.h"
#include "app/forum/NewPostViewController.h"
#include "app/forum/PostDetialViewController.h"
#include "app/forum/ReplyViewController.h"
#include "app/model/MyClub.h"
#include "app/model/Post.h"
#include "app/model/PostComment.h"
#include "app/state/GlobalSetting.h"
#include "platform/Paths.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenFactory.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ToastOverlay.h"
#include "tests/support/SampleUsers.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

using json = nlohmann::json;

namespace test {
namespace {

// Each call overwrites the same temporary file with a 40 by 30 PNG. The stream is a temporary
// object, so it is flushed and closed before the path is returned and the picker can read the
// whole picture.
std::filesystem::path pictureFile() {
    const auto file = platform::Paths::temporary() / "forum-photo.png";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << test::pngBytes(40, 30);
    return file;
}

// The subview of the screen's view with this name.
platform::View* subviewNamed(const platform::View& root, const std::string& name) {
    // Only direct subviews are searched and the first match wins. The pointer is borrowed from the
    // parent view. A miss is recorded as a non-fatal failure, so the test runs on with a null
    // result.
    for (const auto& view : root.subviews())
        if (view->name() == name)
            return view.get();
    ADD_FAILURE() << "no subview " << name;
    return nullptr;
}

// The fid is a JSON number here, while the requests built from this club are expected to carry the
// string "1".
std::shared_ptr<MyClub> photographyClub() {
    return std::make_shared<MyClub>(json{{"fid", 1}, {"forumName", "岚医摄影协会"}});
}

std::shared_ptr<Post> ginkgoTopic() {
    return std::make_shared<Post>(
        json{{"tid", "102"}, {"fid", "1"}, {"subject", "银杏大道的秋天"}});
}

// Adds to the fixture the waits and opened screens that several tests share. The openers use
// EXPECT, not ASSERT, because a fatal assertion needs a function that returns void and these
// return the screen.
class ForumScreenTest : public ForumFixture {
protected:
    // The page asked by each request to path.
    std::vector<std::string> pagesAsked(const std::string& path) {
        // A request without a pageIndex adds "?", so the result keeps one entry per request,
        // oldest first, and a missing page shows up in the comparison instead of shortening the
        // list.
        std::vector<std::string> pages;
        for (const auto& request : forumRequests(path))
            pages.push_back(params(request).value("pageIndex", "?"));
        return pages;
    }
    bool settled(ForumListController& screen, const std::string& path, std::size_t requests) {
        return waitFor([&] {
            return forumRequests(path).size() == requests && !screen.isLoading() &&
                   !screen.isRefreshing();
        });
    }
    // The replies to a comment of the ginkgo topic, its first page shown.
    std::shared_ptr<ReplyViewController> openReplies() {
        auto screen = std::make_shared<ReplyViewController>();
        // The message and the originalMessage differ on purpose: the wait below looks for the
        // original text. The second text it waits for belongs to a reply, so the first page has
        // arrived when the screen is returned.
        screen->setSuperComment(std::make_shared<PostComment>(
            json{{"pid", "1001"},
                 {"tid", "102"},
                 {"fid", "1"},
                 {"nickName", "周明远"},
                 {"message", "光线确实不错[001]"},
                 {"originalMessage", "光线确实不错，建议再压一点高光。"}}));
        show(screen);
        EXPECT_TRUE(
            drive("wait \"光线确实不错，建议再压一点高光。\"\nwait \"陈雨桐:周老师说得对\""));
        return screen;
    }
    PostDetialViewController& openTopic() {
        auto screen = std::make_shared<PostDetialViewController>();
        screen->setPost(ginkgoTopic());
        auto& shown = show(screen);
        EXPECT_TRUE(waitFor([&] { return shown.tableData().size() == 4; }));
        return shown;
    }
};

// Every forum list: page 0 on refresh with its keys, the next page on load-more (appended), a
// failed load-more asked again, an empty first page clears the rows.
TEST_F(ForumScreenTest, ListsPageFromZeroAndNeverSkipAPage) {
    struct Case {
        const char* name;
        const char* path;
        json keys; // besides pageIndex and pageSize
        // make and rows of one case must name the same screen class, because rows downcasts with
        // an unchecked static_cast.
        std::function<std::shared_ptr<ForumListController>()> make;
        std::function<std::size_t(ForumListController&)> rows;
        // Row counts after page 0 and after page 1, with 15 rows to a page. Topics go from 15 to
        // 18 and replies from 15 to 16; where both counts are equal, the second page is empty and
        // must leave the rows as they were.
        std::size_t firstPage, twoPages;
    };
    const Case cases[] = {
        {.name = "club list",
         .path = "/forum/tevo/noAttention",
         .keys = {{"userId", kUserId}},
         .make = [] { return std::make_shared<ClubListViewController>(); },
         .rows =
             [](ForumListController& s) {
                 return static_cast<ClubListViewController&>(s).tableData().size();
             },
         .firstPage = 3,
         .twoPages = 3},
        {.name = "topics",
         .path = "/topic/tevo/list",
         .keys = {{"sort", "1"}, {"fid", "1"}},
         .make =
             [] {
                 auto s = std::make_shared<ClubDetialViewController>();
                 s->setClubDetial(photographyClub());
                 return s;
             },
         .rows =
             [](ForumListController& s) {
                 return static_cast<ClubDetialViewController&>(s).tableData().size();
             },
         .firstPage = 15,
         .twoPages = 18},
        {.name = "comments",
         .path = "/post/tevo/list",
         .keys = {{"tid", "102"}},
         .make =
             [] {
                 auto s = std::make_shared<PostDetialViewController>();
                 s->setPost(ginkgoTopic());
                 return s;
             },
         .rows =
             [](ForumListController& s) {
                 return static_cast<PostDetialViewController&>(s).tableData().size();
             },
         .firstPage = 4,
         .twoPages = 4},
        {.name = "replies",
         .path = "/post/tevo/listPostChildren",
         .keys = {{"ppid", "1002"}},
         .make =
             [] {
                 auto s = std::make_shared<ReplyViewController>();
                 // The pid is a number in this record, and the request must still send it as the
                 // string "1002" under ppid.
                 s->setSuperComment(
                     std::make_shared<PostComment>(json{{"pid", 1002},
                                                        {"tid", "102"},
                                                        {"fid", "1"},
                                                        {"nickName", "陈雨桐"},
                                                        {"originalMessage", "好美啊"}}));
                 return s;
             },
         .rows =
             [](ForumListController& s) {
                 return static_cast<ReplyViewController&>(s).tableData().size();
             },
         .firstPage = 15,
         .twoPages = 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from no requests lets the counts 1 to 6 below hold for each case. Restoring the
        // handlers removes the canned empty list that the previous case ended with.
        standin().clearRequests();
        restoreForum();
        auto screen = c.make();
        show(screen);
        // Showing the screen is enough to cause the first request; nothing asks for a refresh
        // here.
        ASSERT_TRUE(settled(*screen, c.path, 1));
        // The whole object is compared, so an extra key fails as surely as a missing one. Page
        // number and page size travel as strings.
        json expected = c.keys;
        expected["pageIndex"] = "0";
        expected["pageSize"] = "15";
        EXPECT_EQ(params(forumRequests(c.path)[0]), expected);
        EXPECT_EQ(c.rows(*screen), c.firstPage);

        // A refused load-more must keep the rows and must not move the page on. If the counter
        // advanced before the answer was known, the next load-more would ask for page 2 and the
        // rows of page 1 would be skipped.
        reply(c.path, {{"success", 0}, {"msg", "服务器繁忙"}});
        screen->loadMoreDataToTable();
        ASSERT_TRUE(settled(*screen, c.path, 2));
        EXPECT_EQ(c.rows(*screen), c.firstPage);
        restoreForum();
        screen->loadMoreDataToTable();
        ASSERT_TRUE(settled(*screen, c.path, 3));
        EXPECT_EQ(c.rows(*screen), c.twoPages);
        screen->refreshTable();
        ASSERT_TRUE(settled(*screen, c.path, 4));
        EXPECT_EQ(c.rows(*screen), c.firstPage);
        screen->loadMoreDataToTable();
        ASSERT_TRUE(settled(*screen, c.path, 5));
        // In order: 0 on opening, 1 refused, 1 asked again, 0 for the refresh, and 1 once more
        // because the refresh sets the paging back to its start.
        EXPECT_EQ(pagesAsked(c.path), (std::vector<std::string>{"0", "1", "1", "0", "1"}));

        // This answer succeeds with no items, unlike the refusal above: an empty success on page 0
        // replaces the rows, a failure keeps them.
        reply(c.path, {{"success", 1}, {"items", json::array()}});
        screen->refreshTable();
        ASSERT_TRUE(settled(*screen, c.path, 6));
        EXPECT_EQ(c.rows(*screen), 0u) << "an empty first page clears the rows";
    }
}

TEST_F(ForumScreenTest, MyClubsFollowAClubAndItsTopicsInThreeOrders) {
    show(std::make_shared<ClubViewController>());
    ASSERT_TRUE(drive("wait \"岚医摄影协会\"\nexpect \"杏林读书会\"\nexpect \"关注 128 话题 46\""));
    // Follow a club from the club list.
    ASSERT_TRUE(drive("tap @joinOn\nwait \"中医药文化社\""));
    // The navigation stack owns this screen. The pointer is not used after the "back" below, which
    // takes the screen off the stack.
    auto* list = dynamic_cast<ClubListViewController*>(top());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(drive("tap @joinBtn\nalert \"确定\""));
    EXPECT_TRUE(waitForToast("加入社团成功！"));
    ASSERT_EQ(forumRequests("/attention/insert").size(), 1u);
    EXPECT_EQ(params(forumRequests("/attention/insert")[0]),
              (json{{"userId", kUserId}, {"fid", "4"}}));
    // The list starts with three clubs that are not followed. Joining club 4 takes it out, which
    // leaves two without the test asking for a refresh.
    EXPECT_TRUE(waitFor([&] { return list->tableData().size() == 2; }));
    ASSERT_TRUE(drive("back\nwait \"中医药文化社\""));

    // A club's topics in the three orders.
    ASSERT_TRUE(drive("tap \"岚医摄影协会\"\nwait \"[置顶]【置顶】本学期外拍活动安排\""));
    auto* topics = dynamic_cast<ClubDetialViewController*>(top());
    ASSERT_NE(topics, nullptr);
    // The topics open in order "1", so its button is tapped last. That way each tap changes the
    // order: 1 to 2, 2 to 4, then 4 back to 1.
    for (const auto& [button, sort] : std::vector<std::pair<std::string, std::string>>{
             {"@replyBtn", "2"}, {"@eliteBtn", "4"}, {"@publishBtn", "1"}}) {
        SCOPED_TRACE(button);
        // Taken before the tap, so the wait can demand exactly one new request per button whatever
        // was sent earlier.
        const auto before = forumRequests("/topic/tevo/list").size();
        ASSERT_TRUE(drive("tap " + button));
        ASSERT_TRUE(waitFor([&] {
            return forumRequests("/topic/tevo/list").size() == before + 1 &&
                   !topics->isRefreshing();
        }));
        const auto sent = params(forumRequests("/topic/tevo/list").back());
        EXPECT_EQ(sent.value("sort", ""), sort);
        EXPECT_EQ(sent.value("pageIndex", ""), "0");
        EXPECT_EQ(topics->sortStr(), sort);
    }
    // The loop ended on order "1", so this looks at the list in its opening order, where the
    // pinned topic leads.
    EXPECT_EQ(topics->tableData().front()->isTop(), "1");
}

// The topic list's new-topic button shows its picture; over resources without that picture's
// file, the check of what the screens asked for names it.
TEST_F(ForumScreenTest, TheNewTopicButtonShowsItsPictureAndAMissingOneIsNamed) {
    // Builds a new screen on each call, so the button loads its picture again from whichever
    // resource directory is set at that moment.
    const auto openTopics = [&] {
        auto topics = std::make_shared<ClubDetialViewController>();
        topics->setClubDetial(photographyClub());
        show(topics);
        return std::dynamic_pointer_cast<platform::Button>(driver->find("@addPost"));
    };
    const auto button = openTopics();
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->currentImage().isNull());
    expectEveryPictureFound();

    const auto full = platform::Image::resourceDirectory();
    const auto partial = platform::Paths::temporary() / "resources-without-addPost";
    // Links left by an earlier run would make create_symlink throw, so the directory is emptied
    // first. It then mirrors the full resources through links, with just the one picture left out.
    std::filesystem::remove_all(partial);
    std::filesystem::create_directories(partial);
    for (const auto& entry : std::filesystem::directory_iterator(full))
        if (entry.path().filename() != "addPost@2x.png")
            std::filesystem::create_symlink(entry.path(), partial / entry.path().filename());
    platform::Image::setResourceDirectory(partial);
    const auto without = openTopics();
    // The override is dropped before the next ASSERT. A failed ASSERT leaves the test at once, and
    // the partial directory would then still be set for the tests that follow.
    platform::Image::setResourceDirectory({});
    ASSERT_TRUE(without);
    EXPECT_TRUE(without->currentImage().isNull());
    // This macro passes only if the statement records exactly one non-fatal failure whose text
    // contains the given string. A second missing picture would therefore fail the test too. The
    // name is matched with its quotation marks and without the "@2x" of the file.
    EXPECT_NONFATAL_FAILURE(test::ScreenHarness::expectEveryPictureFound(), "\"addPost.png\"");
}

// A club's details from the club list, joined there: back on the list, which no longer has it,
// and on my clubs, which does.
TEST_F(ForumScreenTest, AClubsDetailsAndJoiningItThere) {
    show(std::make_shared<ClubViewController>());
    ASSERT_TRUE(drive("wait \"岚医摄影协会\"\ntap @joinOn\nwait \"中医药文化社\""));
    // The details screen is pushed on top of this one, so the pointer stays good and can be
    // compared with top() after the join has gone back.
    auto* list = dynamic_cast<ClubListViewController*>(top());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(drive("tap \"中医药文化社\"\nwait \"中医药文化社简介\"\n"
                      "expect \"加入 67  帖子 19\"\n"
                      "expect \"辨识本草、学习八段锦，走进药用植物园认识常用中药。\""));
    EXPECT_EQ(top()->title(), "中医药文化社");
    ASSERT_TRUE(drive("tap @redJoinBtn\nalert \"确定\""));
    EXPECT_TRUE(waitForToast("申请加入成功！"));
    // Both conditions matter: the details screen has to leave by itself after joining, and the
    // list has to finish reloading before its rows are counted. Three clubs less the joined one
    // makes two.
    ASSERT_TRUE(waitFor([&] { return top() == list && !list->isRefreshing(); }));
    EXPECT_EQ(params(forumRequests("/attention/insert").at(0)),
              (json{{"userId", kUserId}, {"fid", "4"}}));
    EXPECT_EQ(list->tableData().size(), 2u);
    ASSERT_TRUE(drive("back\nwait \"中医药文化社\""));
}

TEST_F(ForumScreenTest, ANewTopicAlwaysSendsTheFilePart) {
    struct Case {
        const char* name;
        bool picture;
        const char* havePic;
    };
    const Case cases[] = {{"without picture", false, "NO"}, {"with picture", true, "YES"}};
    // Each round first sends with both fields empty, then with a title alone. The title is checked
    // before the content, so the two messages appear in that order, and the later count of one
    // request shows that neither attempt was sent.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin().clearRequests();
        auto screen = std::make_shared<NewPostViewController>();
        screen->setCurrentMyCulb(photographyClub());
        show(screen);
        ASSERT_TRUE(drive("tap @newPost"));
        EXPECT_TRUE(waitForToast("标题不能为空哦~"));
        ASSERT_TRUE(drive("type @titleTV \"期末摄影展\"\ntap @newPost"));
        EXPECT_TRUE(waitForToast("内容不能为空哦~"));
        ASSERT_TRUE(drive("type @contentTV \"欢迎大家投稿\""));
        if (c.picture) {
            // The answer has to be queued before the tap that opens the picker, which takes it in
            // place of a user's choice.
            platform::ImagePickerController::queueAnswer(pictureFile());
            ASSERT_TRUE(drive("tap @picBtn\nalert \"从相册选择\""));
            ASSERT_TRUE(waitFor([&] { return !screen->imgData().empty(); }));
        }
        // The picker's screen may still be sliding away over the bar button.
        screen->newPost();
        ASSERT_TRUE(waitFor([&] { return forumRequests("/topic/tevo/add").size() == 1; }));
        // forumRequests returns a new vector each time, so the request is copied out first. The
        // pointer to its file part would otherwise refer to a temporary that is already gone.
        const auto request = forumRequests("/topic/tevo/add")[0];
        const auto* file = request.part("file");
        ASSERT_NE(file, nullptr) << "the file part goes even without a picture";
        // The content is empty exactly when no picture was chosen: the part itself is sent in both
        // cases, and havePic tells them apart.
        EXPECT_EQ(file->content.empty(), !c.picture);
        const auto sent = params(request);
        EXPECT_EQ(sent.value("havePic", ""), c.havePic);
        EXPECT_EQ(sent.value("fid", ""), "1");
        EXPECT_EQ(sent.value("author", ""), kAccount);
        EXPECT_EQ(sent.value("authorid", ""), kUserId);
        EXPECT_EQ(sent.value("subject", ""), "期末摄影展");
        EXPECT_EQ(sent.value("content", ""), "欢迎大家投稿");
        // Its reply reaches this screen, not the next case's
        ASSERT_TRUE(waitFor([] { return gNetworkManager().pendingCount() == 0; }));
        platform::UIDriver::settle();
    }
}

// The title field grows with its text from one line to at most 200 points; the line and the
// text field follow it, the text field still ends at 365.
TEST_F(ForumScreenTest, ANewTopicsTitleGrowsWithItsText) {
    auto screen = std::make_shared<NewPostViewController>();
    screen->setCurrentMyCulb(photographyClub());
    show(screen);
    const auto& root = *screen->view();
    // Frames are looked up anew on each call because typing lays the views out again; a stored
    // frame would be stale.
    auto frameOf = [&](const char* name) { return subviewNamed(root, name)->frame(); };
    std::string manyLines;
    // Eighteen characters forty times over make 720, far more than the title may grow to show.
    for (int i = 0; i < 40; ++i)
        manyLines += "银杏大道的秋天，欢迎大家一起来拍照。";
    struct Case {
        const char* name;
        std::string title;
        // Equal bounds demand an exact height, 35 for a single line or no text and 210 for the
        // capped title. The wrapped title gets a range.
        double minHeight, maxHeight; // of the title field
    };
    const Case cases[] = {
        {.name = "one line", .title = "期末摄影展", .minHeight = 35, .maxHeight = 35},
        {.name = "three lines",
         .title =
             "本学期外拍活动安排：银杏大道、图书馆前的湖边和老校区的钟楼，欢迎各位同学报名参加，"
             "名额有限先到先得",
         .minHeight = 60,
         .maxHeight = 120},
        {.name = "beyond 200 points", .title = manyLines, .minHeight = 210, .maxHeight = 210},
        {.name = "emptied again", .title = "", .minHeight = 35, .maxHeight = 35},
    };
    // All cases share one screen and their order counts: the empty title follows the tallest one,
    // so it also proves that the field shrinks again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Typing replaces the whole text and does not add to it, which is why typing nothing
        // empties the field in the last case.
        ASSERT_TRUE(drive("type @titleTV \"" + c.title + "\""));
        const auto title = frameOf("titleTV");
        EXPECT_EQ(title.y, 0);
        EXPECT_EQ(title.width, 320);
        EXPECT_GE(title.height, c.minHeight);
        EXPECT_LE(title.height, c.maxHeight);
        const auto line = frameOf("lineIV");
        // The three views stack without gaps. For a title of 35 the line sits at 35, the content
        // starts at 36 and is 329 high to end at 365. For a title of 210 the content starts at 211
        // and keeps 154.
        EXPECT_EQ(line.y, title.height);
        EXPECT_EQ(line.height, 1);
        const auto content = frameOf("contentTV");
        EXPECT_EQ(content.y, line.y + 1);
        EXPECT_EQ(content.y + content.height, NewPostViewController::kContentBottom);
    }
}

// The keyboard bar shows while a field is edited and "完成" ends editing; the face button does
// nothing.
TEST_F(ForumScreenTest, ANewTopicsKeyboardBarEndsEditing) {
    auto screen = std::make_shared<NewPostViewController>();
    screen->setCurrentMyCulb(photographyClub());
    show(screen);
    const auto& root = *screen->view();
    auto hidden = [&](const char* name) { return subviewNamed(root, name)->isHidden(); };
    EXPECT_TRUE(hidden("keyboardBar"));

    ASSERT_TRUE(drive("tap @titleTV\ntype @titleTV \"期末摄影展\""));
    EXPECT_FALSE(hidden("keyboardBar"));
    // The bar's top plus its height must equal the height of the root view, so it rests on the
    // bottom edge.
    EXPECT_EQ(subviewNamed(root, "keyboardBar")->frame().y +
                  subviewNamed(root, "keyboardBar")->frame().height,
              root.bounds().height);
    // The number of subviews is compared before and after the tap, and the title's text is read
    // again, so neither a face board opened here nor a face code added to the text would go
    // unnoticed.
    const auto subviews = root.subviews().size();
    ASSERT_TRUE(drive("tap @emjoyBtn"));
    EXPECT_EQ(root.subviews().size(), subviews);
    auto* title = dynamic_cast<platform::TextView*>(subviewNamed(root, "titleTV"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "期末摄影展");

    // Editing moves from the title to the content before it ends, so one tap on the bar has to
    // work for whichever field is being edited. Both texts must survive it, as the request below
    // shows.
    ASSERT_TRUE(drive("tap @contentTV\ntype @contentTV \"欢迎投稿\"\ntap \"完成\""));
    EXPECT_TRUE(hidden("keyboardBar"));
    EXPECT_EQ(platform::TextInput::firstResponder(), nullptr);
    screen->newPost();
    ASSERT_TRUE(waitFor([&] { return forumRequests("/topic/tevo/add").size() == 1; }));
    const auto sent = params(forumRequests("/topic/tevo/add")[0]);
    EXPECT_EQ(sent.value("subject", ""), "期末摄影展");
    EXPECT_EQ(sent.value("content", ""), "欢迎投稿");
}

TEST_F(ForumScreenTest, ATopicWithNumberedCommentsFacesAndOwnCommentsDeleted) {
    auto& screen = openTopic();
    ASSERT_EQ(params(forumRequests("/topic/detail")[0]), (json{{"tid", "102"}}));
    ASSERT_TRUE(
        drive("wait \"林晓岚[楼主]\"\nexpect \"1楼 2025-12-06\"\nexpect \"2楼 2025-12-06\""));
    // Floors count rows, whatever the record says.
    auto fourth = std::dynamic_pointer_cast<CommentCell>(
        screen.cellForRowAtIndexPath(*screen.tableView(), {0, 3}));
    // The floor is the row index plus one: row 3 reads as 4楼.
    ASSERT_TRUE(fourth);
    EXPECT_EQ(fourth->timeL()->text(), "4楼 2025-12-06");
    ASSERT_EQ(params(forumRequests("/post/tevo/list")[0]),
              (json{{"tid", "102"}, {"pageIndex", "0"}, {"pageSize", "15"}}));
    // The first comment's face is drawn in a face layout, the plain third one in its label.
    auto first =
        std::dynamic_pointer_cast<CommentCell>(screen.tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->contentL()->text(), "");
    // The delete button depends on who wrote the comment: hidden on this one by somebody else,
    // shown on the third, which is the signed-in user's.
    EXPECT_TRUE(first->deleteBtn()->isHidden());
    auto third =
        std::dynamic_pointer_cast<CommentCell>(screen.tableView()->cellForRowAtIndexPath({0, 2}));
    ASSERT_TRUE(third);
    EXPECT_EQ(third->contentL()->text(), "谢谢大家，下次外拍一起去！");
    EXPECT_FALSE(third->deleteBtn()->isHidden()) << "the user's own comment";

    // A comment with a face and a picture, then one without a picture.
    ASSERT_TRUE(drive("tap @sendButton"));
    EXPECT_TRUE(waitForToast("回帖内容不能为空哦"));
    platform::ImagePickerController::queueAnswer(pictureFile());
    ASSERT_TRUE(
        drive("type @textView \"拍得真好\"\ntap @keyboardButton\ntap @face1\ntap @picButton"));
    ASSERT_TRUE(waitFor([&] { return !screen.commentBar()->picture().empty(); }));
    // The picker's screen may still be sliding away over the bar.
    screen.faceBoardHide();
    // No send button was tapped after the picture was chosen: hiding the face board is what sends
    // the comment here. Four rows become five, and the plain comment below makes six.
    ASSERT_TRUE(waitFor([&] { return screen.tableData().size() == 5 && !screen.isRefreshing(); }));
    ASSERT_TRUE(drive("type @textView \"再来一条\"\ntap @sendButton"));
    ASSERT_TRUE(waitFor([&] { return screen.tableData().size() == 6 && !screen.isRefreshing(); }));
    // The sent text leaves the bar, whose placeholder shows again.
    const auto bar = std::dynamic_pointer_cast<UIPlaceHolderTextView>(driver->find("@textView"));
    ASSERT_TRUE(bar && bar->placeHolderLabel());
    EXPECT_EQ(bar->text(), "");
    EXPECT_EQ(bar->placeHolderLabel()->text(), "我也说一句...");
    EXPECT_EQ(bar->placeHolderLabel()->alpha(), 1);
    const auto sent = forumRequests("/post/tevo/add");
    ASSERT_EQ(sent.size(), 2u);
    // The face button adds its code to the typed text, so the message goes out as text with
    // "[001]" at its end.
    EXPECT_EQ(params(sent[0]).value("message", ""), "拍得真好[001]");
    EXPECT_EQ(params(sent[0]).value("havePic", ""), "YES");
    ASSERT_NE(sent[0].part("file"), nullptr);
    EXPECT_FALSE(sent[0].part("file")->content.empty());
    EXPECT_EQ(params(sent[0]).value("tid", ""), "102");
    EXPECT_EQ(params(sent[0]).value("author", ""), kAccount);
    EXPECT_EQ(params(sent[1]).value("havePic", ""), "NO");
    // A comment without a picture leaves the file part out altogether, unlike a new topic, which
    // sends an empty one.
    EXPECT_EQ(sent[1].part("file"), nullptr);
    // Only a reply names a parent comment. Its absence here marks this as a comment on the topic
    // itself.
    EXPECT_FALSE(params(sent[1]).contains("ppid"));

    // "确定" deletes the tapped comment: the request, then its row.
    const auto mine = screen.tableData()[4];
    auto fifth = std::dynamic_pointer_cast<CommentCell>(
        screen.cellForRowAtIndexPath(*screen.tableView(), {0, 4}));
    ASSERT_TRUE(fifth);
    // The action goes straight to the button of a cell obtained from the screen, so the row need
    // not be scrolled into view for a tap.
    fifth->deleteBtn()->sendActions(platform::ControlEvent::TouchUpInside);
    ASSERT_TRUE(drive("alert \"确定\""));
    EXPECT_TRUE(waitForToast("删除成功"));
    ASSERT_EQ(forumRequests("/post/remove").size(), 1u);
    EXPECT_EQ(params(forumRequests("/post/remove")[0]),
              (json{{"tid", "102"}, {"fid", "1"}, {"pid", mine->pid()}, {"authorid", kUserId}}));
    EXPECT_EQ(screen.tableData().size(), 5u);
    for (const auto& comment : screen.tableData())
        EXPECT_NE(comment->pid(), mine->pid());
}

TEST_F(ForumScreenTest, ADeletionRemovesTheTappedCommentWhateverTheListDid) {
    auto& screen = openTopic();
    const auto own = screen.tableData()[2];
    ASSERT_EQ(own->author(), kAccount);
    // The handler holds its answer until release(), which keeps the deletion under way while the
    // test changes the list underneath it.
    standin().on("/forum/post/remove", [this](const RecordedRequest&) {
        standin().holdUntilReleased();
        return Reply::json(R"({"success":1,"items":[]})");
    });
    screen.deleteComment(own);
    ASSERT_TRUE(drive("alert \"确定\""));
    ASSERT_TRUE(standin().waitForHeld(1));
    // Meanwhile the list is refreshed with the comment moved to the top.
    json rows = json::array({{{"pid", own->pid()}, {"tid", "102"}, {"author", kAccount}}});
    // The user's comment moves from row 2 to row 0, ahead of 1001, 1002 and 1004. Deleting by the
    // remembered position 2 would now remove 1002; deleting by pid removes the right one.
    for (const char* pid : {"1001", "1002", "1004"})
        rows.push_back({{"pid", pid}, {"tid", "102"}, {"author", "T0328"}});
    reply("/post/tevo/list", {{"success", 1}, {"items", rows}});
    screen.refreshTable();
    // There are four rows before and after this refresh, so a count could not tell them apart. The
    // pid of the first row can.
    ASSERT_TRUE(waitFor(
        [&] { return !screen.isRefreshing() && screen.tableData().front()->pid() == own->pid(); }));
    standin().release();
    EXPECT_TRUE(waitForToast("删除成功"));
    // Four rows less the deleted one leaves three, and 1001 moves up to the front.
    ASSERT_EQ(screen.tableData().size(), 3u);
    EXPECT_EQ(screen.tableData().front()->pid(), "1001");
    // An answer for a comment no longer listed changes nothing.
    screen.deleteComment(own);
    ASSERT_TRUE(drive("alert \"确定\""));
    // The holding handler is still installed, so this second deletion has to be released as well.
    ASSERT_TRUE(standin().waitForHeld(1));
    standin().release();
    EXPECT_TRUE(waitForToast("删除成功"));
    EXPECT_EQ(screen.tableData().size(), 3u);
}

TEST_F(ForumScreenTest, ACommentBeforeTheDetailTakesTheTopicsIds) {
    // A detail answer without items gives the screen no tid or fid. The comment has to take both
    // from the topic passed to setPost, or it would go out without them.
    reply("/topic/detail", {{"success", 1}, {"items", json::array()}});
    auto screen = std::make_shared<PostDetialViewController>();
    screen->setPost(ginkgoTopic());
    show(screen);
    ASSERT_TRUE(waitFor([&] { return forumRequests("/topic/detail").size() == 1; }));
    ASSERT_TRUE(drive("type @textView \"沙发\"\ntap @sendButton"));
    ASSERT_TRUE(waitFor([&] { return forumRequests("/post/tevo/add").size() == 1; }));
    const auto sent = params(forumRequests("/post/tevo/add")[0]);
    EXPECT_EQ(sent.value("tid", ""), "102");
    EXPECT_EQ(sent.value("fid", ""), "1");
}

// Signed out in another tab while a forum screen stays open: each sending action prompts to sign
// in and sends nothing.
TEST_F(ForumScreenTest, SignedOutElsewhereMeansTheSignInPromptNotARequest) {
    struct Case {
        const char* name;
        const char* path;
        // open runs first, signed in, then the user is signed out, then act runs. An ASSERT that
        // fails inside one of these functions leaves only that function; the loop goes on to its
        // own checks.
        std::function<void()> act; // on the shown screen, after signing out
        std::function<void()> open;
    };
    // Filled by the delete case's open and read by its act, both of which capture it by reference,
    // so it has to outlive the table's functions.
    std::shared_ptr<PostComment> own;
    const Case cases[] = {
        {.name = "comment",
         .path = "/post/tevo/add",
         .act = [&] { ASSERT_TRUE(drive("type @textView \"沙发\"\ntap @sendButton")); },
         .open = [&] { openTopic(); }},
        {.name = "delete",
         .path = "/post/remove",
         .act =
             [&] {
                 dynamic_cast<PostDetialViewController*>(top())->deleteComment(own);
                 ASSERT_TRUE(drive("alert \"确定\""));
             },
         .open = [&] { own = openTopic().tableData()[2]; }},
        {.name = "new topic",
         .path = "/topic/tevo/add",
         .act =
             [&] {
                 ASSERT_TRUE(drive("type @titleTV \"期末摄影展\"\ntype @contentTV \"欢迎投稿\""));
                 dynamic_cast<NewPostViewController*>(top())->newPost();
             },
         .open =
             [&] {
                 auto screen = std::make_shared<NewPostViewController>();
                 screen->setCurrentMyCulb(photographyClub());
                 show(screen);
             }},
        {.name = "join",
         .path = "/attention/insert",
         .act = [&] { ASSERT_TRUE(drive("tap @joinBtn\nalert \"确定\"")); },
         .open =
             [&] {
                 show(std::make_shared<ClubListViewController>());
                 ASSERT_TRUE(drive("wait \"中医药文化社\""));
             }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin().clearRequests();
        // The previous round ended signed out, so each one signs in again before it opens its
        // screen.
        ASSERT_TRUE(SampleUsers::signIn(kAccount));
        c.open();
        // The user is removed from the shared settings without telling the open screen, so the
        // screen must look at the settings when it acts and not rely on what held when it opened.
        gSetting().setLoginUser(nullptr);
        c.act();
        EXPECT_TRUE(waitForToast("需要登录后才能查看哦~"));
        // A request sent by mistake could still be on its way, so pending work is finished before
        // the absence is checked. Only the case's own path has to be empty; opening the screen
        // sends requests to others.
        platform::UIDriver::settle();
        EXPECT_TRUE(forumRequests(c.path).empty());
    }
}

TEST_F(ForumScreenTest, RepliesToACommentPageAndAReplyReplacesTheRows) {
    auto screen = openReplies();
    EXPECT_EQ(screen->title(), "发表回复");
    ASSERT_TRUE(drive("type @textView \"同意\"\ntap @sendButton"));
    ASSERT_TRUE(waitFor([&] { return screen->tableData().size() == 3; }));
    // The ppid is the pid of the comment that openReplies passed in. The topic's tid goes along
    // with it.
    const auto sent = params(forumRequests("/post/tevo/add")[0]);
    EXPECT_EQ(sent.value("ppid", ""), "1001");
    EXPECT_EQ(sent.value("tid", ""), "102");
    EXPECT_EQ(sent.value("message", ""), "同意");
}

TEST_F(ForumScreenTest, AReplyThatGetsNoAnswerSaysSoAndARefreshWithoutOneStaysSilent) {
    constexpr const char* kNoNetwork = "网络连接失败，请检查网络设置！";
    auto screen = openReplies();
    const auto rows = screen->tableData().size();
    // Stopped only once the first page is shown, so there are rows to lose. Both the refresh and
    // the reply after it then get no answer.
    standin().stop();
    screen->refreshTable();
    ASSERT_TRUE(waitFor([&] { return !screen->isRefreshing(); }));
    // Gives a late message the chance to appear, so that the empty list of shown messages means
    // something.
    platform::UIDriver::settle();
    EXPECT_TRUE(platform::ToastOverlay::shownStatuses().empty());

    ASSERT_TRUE(drive("type @textView \"同意\"\ntap @sendButton"));
    EXPECT_TRUE(waitForToast(kNoNetwork));
    EXPECT_EQ(screen->tableData().size(), rows);
}

TEST_F(ForumScreenTest, ARefusedCommentOrReplyStaysInTheBarWithTheServicesWord) {
    struct Case {
        const char* name;
        bool reply; // from the replies screen, else from the topic
        json answer;
        // Null where no particular message is asked for; that case goes straight on to the checks
        // on the bar.
        const char* toastText;
    };
    const Case cases[] = {
        {"comment refused with a message",
         false,
         {{"success", 0}, {"code", "0001"}, {"msg", "内容含有敏感词"}},
         "内容含有敏感词"},
        {"reply refused with a message",
         true,
         {{"success", 0}, {"code", "0001"}, {"msg", "内容含有敏感词"}},
         "内容含有敏感词"},
        {"reply refused by a code alone", true, {{"success", 0}, {"code", "0001"}}, "注册失败"},
        {"comment of the wrong shape", false, {{"success", 1}, {"items", "x"}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restoreForum();
        if (c.reply)
            openReplies();
        else
            openTopic();
        // Set after the screen has opened. The next round's restoreForum removes it again, so no
        // case meets the answer of the one before.
        reply("/post/tevo/add", c.answer);
        platform::ToastOverlay::clearShownStatuses();
        // Requests are not cleared between the cases, so each one waits for one more than it
        // started with.
        const auto sent = forumRequests("/post/tevo/add").size();
        ASSERT_TRUE(drive("type @textView \"周末一起去拍银杏\"\ntap @sendButton"));
        ASSERT_TRUE(waitFor([&] { return forumRequests("/post/tevo/add").size() == sent + 1; }));
        if (c.toastText) {
            EXPECT_TRUE(waitForToast(c.toastText));
        }
        // Both the topic and the replies screen derive from this class, so one set of checks
        // serves either.
        auto* screen = dynamic_cast<ForumCommentScreen*>(top());
        ASSERT_TRUE(screen);
        ASSERT_TRUE(waitFor([&] { return !screen->isRefreshing(); }));
        platform::UIDriver::settle();
        // A refused text must still be in the bar, so the user can change it and send it again.
        // The last part of the test shows the contrast: once a comment is taken, the bar is
        // emptied.
        EXPECT_EQ(screen->commentBar()->text(), "周末一起去拍银杏");
        const auto& shown = platform::ToastOverlay::shownStatuses();
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "注册失败"), 0);
        // A message containing "success" would mean that the raw JSON of the answer had been shown
        // to the user.
        for (const auto& text : shown)
            EXPECT_EQ(text.find("success"), std::string::npos) << text;
    }
    // Taken: the bar empties.
    restoreForum();
    openTopic();
    ASSERT_TRUE(drive("type @textView \"沙发\"\ntap @sendButton"));
    auto* screen = dynamic_cast<ForumCommentScreen*>(top());
    ASSERT_TRUE(waitFor([&] { return screen->commentBar()->text().empty(); }));
}

// A PNG whose header claims a picture of side by side pixels, far more than can be decoded.
std::string oversizedPng(std::uint32_t side) {
    // Starts from a valid 4 by 4 picture and changes nothing but its header. The checksum is then
    // computed afresh, so a reader cannot reject the file for a bad CRC and has to deal with the
    // claimed size.
    std::string png = pngBytes(4, 4);
    // The IHDR chunk: length at 8, type at 12, width at 16, height at 20, its CRC at 29.
    for (int i = 0; i < 4; ++i) {
        // Width and height are written with the highest byte first. A side of 60000 is 0xEA60, so
        // the four bytes are 00 00 EA 60.
        png[16 + i] = png[20 + i] = static_cast<char>((side >> (24 - 8 * i)) & 0xff);
    }
    std::uint32_t crc = 0xffffffff;
    // The checksum covers the chunk's type and data but not its length: bytes 12 to 28, which is 4
    // for the type and 13 for the data.
    for (std::size_t i = 12; i < 29; ++i) {
        // The cast to an unsigned byte matters where char is signed: 0xEA would otherwise be
        // extended with ones and spoil the upper bits of the checksum. In the inner loop, 0 minus
        // the lowest bit gives either all ones or zero, so the polynomial is applied only when
        // that bit is set.
        crc ^= static_cast<std::uint8_t>(png[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xffffffff;
    for (int i = 0; i < 4; ++i)
        png[29 + i] = static_cast<char>((crc >> (24 - 8 * i)) & 0xff);
    return png;
}

TEST_F(ForumScreenTest, AnUnusablePictureIsRefusedWithAMessageAndNothingGoesForIt) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::string good = pngBytes(40, 30);
    // Three different ways to fail: no picture format at all, a correct start whose data ends
    // halfway, and a well-formed header that claims 3.6 billion pixels.
    const Case cases[] = {
        {"not a picture", "这不是图片，只是文字。"},
        {"cut short", good.substr(0, good.size() / 2)},
        {"too large to decode", oversizedPng(60000)},
    };
    auto& screen = openTopic();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = platform::Paths::temporary() / "unusable.png";
        std::ofstream(file, std::ios::binary) << c.bytes;
        platform::ToastOverlay::clearShownStatuses();
        platform::ImagePickerController::queueAnswer(file);
        ASSERT_TRUE(drive("tap @picButton"));
        EXPECT_TRUE(waitForToast("无法读取所选图片，请换一张"));
        // The next round taps the same button and waits for the same text. The picker must have
        // closed and the old message must be gone, or that wait could be met by this round's
        // message.
        ASSERT_TRUE(
            waitFor([&] { return top() == &screen && !platform::ToastOverlay::current(); }));
        EXPECT_TRUE(screen.commentBar()->picture().empty());
    }
    // The refused pictures must leave nothing behind: this text goes out as the first and only
    // comment, marked as having no picture.
    ASSERT_TRUE(drive("type @textView \"只有文字\"\ntap @sendButton"));
    ASSERT_TRUE(waitFor([&] { return forumRequests("/post/tevo/add").size() == 1; }));
    const auto sent = forumRequests("/post/tevo/add");
    EXPECT_EQ(params(sent[0]).value("havePic", ""), "NO");
    EXPECT_EQ(sent[0].part("file"), nullptr);
}

// A text of 5,000 characters is measured whole: scrolled to its end, the screen draws its last
// line.
TEST_F(ForumScreenTest, LongTextsAreDrawnToTheirLastWords) {
    const std::string text = fiveThousandCharacters("银杏叶落。");
    const json topic = {{"tid", "102"},      {"fid", "1"},           {"subject", "银杏大道的秋天"},
                        {"content", "秋色"}, {"nickName", "周明远"}, {"replies", "3"}};
    struct Case {
        const char* name;
        std::function<platform::TableView&()> open;
        // A function and not a label, because the label exists only after open has run, and so
        // that it can be looked up again once the table has scrolled.
        std::function<std::shared_ptr<platform::Label>()> label;
    };
    const auto named = [this](const char* name) {
        return
            [this, name] { return std::dynamic_pointer_cast<platform::Label>(driver->find(name)); };
    };
    // Returns an opener that puts the long text under one key of the otherwise short topic. The
    // key is captured by value, since the parameter is gone by the time the opener is called; the
    // texts outside live as long as the test.
    const auto topicWith = [&](const char* key) {
        return [&, key]() -> platform::TableView& {
            json detail = topic;
            detail[key] = text;
            reply("/topic/detail", {{"success", 1}, {"items", {detail}}});
            auto created = std::make_shared<PostDetialViewController>();
            created->setPost(ginkgoTopic());
            auto& screen = show(created);
            EXPECT_TRUE(waitFor([&] { return screen.tableView()->tableHeaderView() != nullptr; }));
            return *screen.tableView();
        };
    };
    // Set when the comment case opens its screen and read when its label is looked up, so open has
    // to come before label, as it does in the loop.
    PostDetialViewController* commented = nullptr;
    const Case cases[] = {
        {"topic text", topicWith("content"), named("@headContent")},
        {"topic title", topicWith("subject"), named("@headTitle")},
        {"comment",
         [&]() -> platform::TableView& {
             reply("/post/tevo/list", {{"success", 1},
                                       {"items",
                                        {{{"pid", "2001"},
                                          {"tid", "102"},
                                          {"nickName", "陈雨桐"},
                                          {"message", text}}}}});
             auto screen = std::make_shared<PostDetialViewController>();
             screen->setPost(ginkgoTopic());
             commented = &show(screen);
             EXPECT_TRUE(waitFor([&] { return commented->tableData().size() == 1; }));
             // The row is scrolled to the top so that the table has a cell for it; the lookup
             // below returns null when there is none.
             commented->tableView()->scrollToRowAtIndexPath(
                 {0, 0}, platform::TableViewScrollPosition::Top, false);
             platform::UIDriver::settle();
             return *commented->tableView();
         },
         [&]() -> std::shared_ptr<platform::Label> {
             const auto cell = std::dynamic_pointer_cast<CommentCell>(
                 commented->tableView()->cellForRowAtIndexPath({0, 0}));
             return cell ? cell->contentL() : nullptr;
         }},
        {"reply head",
         [&]() -> platform::TableView& {
             auto created = std::make_shared<ReplyViewController>();
             created->setSuperComment(
                 std::make_shared<PostComment>(json{{"pid", "1001"},
                                                    {"tid", "102"},
                                                    {"nickName", "周明远"},
                                                    {"originalMessage", text}}));
             auto& screen = show(created);
             EXPECT_TRUE(waitFor([&] { return screen.tableView()->tableHeaderView() != nullptr; }));
             return *screen.tableView();
         },
         named("@headContent")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& table = c.open();
        const auto label = c.label();
        ASSERT_TRUE(label);
        // Far past the height it was cut at
        EXPECT_GT(label->frame().height, 3000);
        // Takes the lookup function and not the label found above, so it can fetch the label again
        // after moving the table to its end.
        EXPECT_TRUE(drawsLastLine(table, c.label));
    }
}

TEST_F(ForumScreenTest, TheClubDirectoryWithIntroductions) {
    // The screen is made from its name alone, and a null result stops the test before show() would
    // dereference it.
    auto screen = platform::ScreenFactory::make("CampusViewController");
    ASSERT_TRUE(screen);
    show(screen);
    ASSERT_TRUE(drive("wait \"岚医摄影协会\"\nexpect \"青年志愿者协会\""));
    EXPECT_EQ(screen->title(), "社团详情");
    ASSERT_TRUE(
        drive("tap \"杏林读书会\"\nwait \"以“读经典、谈人文、思医道”为宗旨，每周共读一本书。\""));
    EXPECT_EQ(top()->title(), "社团简要介绍");
}

} // namespace
} // namespace test
