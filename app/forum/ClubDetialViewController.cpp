/*
 * Shows a club's topics under a bar of three sort buttons. A tap goes to typeChanged, which stores
 * the sort and refreshes; requestPage then sends that sort with the club's id, and pageArrived
 * puts the rows into m_tableData, from which the table methods read. The club has to be set before
 * the view loads for the title to show.
 */
#include "app/forum/ClubDetialViewController.h"

#include "PXLibrary/TableRows.h"
#include "app/api/CVNetworkManager.h"
#include "app/ui/CVUICreator.h"
#include "app/ui/Dialog.h"
#include "app/forum/NewPostViewController.h"
#include "app/forum/PostCell.h"
#include "app/forum/PostDetialViewController.h"
#include "app/model/MyClub.h"
#include "app/model/Post.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"

namespace {

constexpr double kSortBarHeight = 36;

struct SortButton {
    const char* name;
    const char* title;
};
// The order matters: entry i gets tag i + 1 and sends kSorts[i], so this table, kSorts and the
// button array must change together.
constexpr SortButton kSortButtons[] = {
    {.name = "publishBtn", .title = "最新发表"},
    {.name = "replyBtn", .title = "最新回复"},
    {.name = "eliteBtn", .title = "精华"},
};

} // namespace

// Leaves the top 36 points to the sort bar: a view 460 high gives a table at y = 36 that is 424
// high.
platform::Rect ClubDetialViewController::tableFrame() {
    const auto bounds = view()->bounds();
    return {0, kSortBarHeight, bounds.width, bounds.height - kSortBarHeight};
}

void ClubDetialViewController::viewDidLoad() {
    ForumListController::viewDidLoad();
    if (m_clubDetial)
        setTitle(m_clubDetial->forumName());
    auto add = CVUICreator::createRightItemWithImage("addPost.png", "", [this] { addPost(); });
    if (add->customView())
        add->customView()->setName("addPost");
    navigationItem().setRightBarButtonItem(std::move(add));
    // Three equal columns: a view 320 wide gives buttons of about 106.7 points, starting at 0,
    // 106.7 and 213.3.
    const double width = view()->bounds().width / 3;
    for (int i = 0; i < 3; ++i) {
        auto button =
            std::make_shared<platform::Button>(platform::Rect{width * i, 0, width, kSortBarHeight});
        button->setName(kSortButtons[i].name);
        button->setTag(i + 1);
        button->setTitle(kSortButtons[i].title);
        button->setTitleColor(platform::Color::darkGrayColor());
        button->setTitleColor(platform::Color::fromRGB(220, 60, 60), platform::StateSelected);
        button->setBackgroundColor(platform::Color::whiteColor());
        button->addAction(platform::ControlEvent::TouchUpInside,
                          [this, tag = i + 1] { typeChanged(tag); });
        view()->addSubview(button);
        // The pointer is moved away here, so this has to stay the last use of button in the loop.
        m_sortButtons[i] = std::move(button);
    }
    // Matches the initial m_sortStr, which is kSorts[0]; only the look is set here, and no request
    // is sent.
    m_sortButtons[0]->setSelected(true);
}

void ClubDetialViewController::typeChanged(int tag) {
    // Tag 3 picks kSorts[2], which is "4", and selects only the third button. A tag outside 1 to 3
    // keeps the sort and the selection but still refreshes, and the test keeps the array index in
    // range.
    if (tag >= 1 && tag <= 3) {
        m_sortStr = kSorts[tag - 1];
        for (int i = 0; i < 3; ++i)
            m_sortButtons[i]->setSelected(i == tag - 1);
    }
    refreshTable();
}

void ClubDetialViewController::addPost() {
    auto newPost = std::make_shared<NewPostViewController>();
    // The new post gets the same club object this screen shows.
    newPost->setCurrentMyCulb(m_clubDetial);
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::move(newPost), true);
}

std::shared_ptr<NetworkHeader> ClubDetialViewController::requestPage(const std::string& page,
                                                                     const std::string& more) {
    // Without a club there is no id to ask for, so no request is made and the caller gets null.
    if (!m_clubDetial)
        return nullptr;
    return gNetworkManager().getPostList(m_sortStr, m_clubDetial->fid(), page, kPageSize, more,
                                         this);
}

void ClubDetialViewController::pageArrived(const std::shared_ptr<NetworkHeader>& header,
                                           bool more) {
    // The rows are taken first, so the empty test below sees the list as it stands after this
    // page. The two messages are independent, and one answer can show both.
    if (!takeRows(m_tableData, *header, more))
        Dialog::simpleToast("已加载全部！");
    if (m_tableData.empty())
        Dialog::simpleToast("暂无数据！");
}

int ClubDetialViewController::numberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_tableData.size());
}

std::shared_ptr<platform::TableViewCell>
ClubDetialViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                                platform::IndexPath indexPath) {
    auto cell = reusableCell<PostCell>(tableView);
    // When there is no record for the row, the cell is returned without being filled in.
    if (const auto record = recordAt(m_tableData, indexPath))
        cell->configerCellByData(*record);
    return cell;
}

double ClubDetialViewController::heightForRowAtIndexPath(platform::TableView&,
                                                         platform::IndexPath) {
    return PostCell::kHeight;
}

void ClubDetialViewController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                       platform::IndexPath indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    // The row is checked against the current rows before it is used as an index, since operator[]
    // does no check of its own.
    if (rowIndex(indexPath) >= m_tableData.size())
        return;
    auto topic = std::make_shared<PostDetialViewController>();
    topic->setPost(m_tableData[indexPath.row]);
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::move(topic), true);
}
