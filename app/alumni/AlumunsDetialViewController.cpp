/*
 * Asks the server for one association's details when the view loads and lays them out in a fixed
 * table of three sections. The table comes before the request, because the reply handler reloads
 * it. Until a reply fills m_alumnsInfo the rows show their titles with empty values, and the
 * association handed over by the list supplies the id. Cell contents and row heights are both
 * computed from m_alumnsInfo, so a reload is all a reply needs.
 */
#include "app/alumni/AlumunsDetialViewController.h"

#include "PXLibrary/NetworkHeader.h"
#include "PXLibrary/PXUtil.h"
#include "app/alumni/AlumniLook.h"
#include "app/alumni/MillisText.h"
#include "app/alumni/numberViewController.h"
#include "app/api/CVNetworkManager.h"
#include "app/model/Alumnus.h"
#include "app/model/AlumnusDetial.h"
#include "app/ui/Dialog.h"
#include "app/ui/ValueRowHeight.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

using platform::IndexPath;

namespace {

constexpr const char* kAvatarName = "headImg";
// The description wraps in a box 200 points wide at the right of its title.
constexpr const char* kIntroductionName = "introductionLabel";
constexpr double kIntroductionWidth = 200;
// Row counts and titles go by the same section and row. The inner arrays of kTitles are padded
// with null pointers, so a title may be read only for a row below its section's count: section 0
// has text at row 0 and null at rows 1 and 2.
constexpr int kRowsOfSection[] = {1, 3, 1};
const char* const kTitles[][3] = {{"头像"}, {"名称", "创建时间", "成员"}, {"简介"}};

bool isMembersRow(IndexPath indexPath) {
    return indexPath.section == 1 && indexPath.row == 2;
}

} // namespace

AlumunsDetialViewController::AlumunsDetialViewController() {
    setTitle("校友会详情");
}

AlumunsDetialViewController::~AlumunsDetialViewController() = default;

void AlumunsDetialViewController::viewDidLoad() {
    QZCommonTableViewController::viewDidLoad();
    m_tableView = AlumniLook::addTable(*this, platform::TableViewStyle::Grouped);
    // The id is read once, here, so the association has to be set before the view loads; without
    // one the request goes out with an empty id.
    gNetworkManager().alumnusDetial(m_detialAlumnus ? m_detialAlumnus->alumniId() : "", this);
    showWaitProgress();
}

void AlumunsDetialViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    hideWaitProgress();
    const auto* list = header ? header->dataList<AlumnusDetial>() : nullptr;
    // An empty or absent list leaves m_alumnsInfo as it was, and the reload then draws the same
    // values again.
    if (list && !list->empty())
        m_alumnsInfo = list->front();
    m_tableView->reloadData();
}

// Nothing is reloaded here: the table keeps its titles and the member row still works with the id
// from the list.
void AlumunsDetialViewController::networkFailed(const std::shared_ptr<NetworkHeader>& header) {
    hideWaitProgress();
    if (const auto message = header ? header->failureMessage() : ""; !message.empty())
        Dialog::simpleToast(message);
}

std::string AlumunsDetialViewController::detailOf(const AlumnusDetial& info, IndexPath indexPath) {
    if (indexPath.section == 1 && indexPath.row == 0)
        return info.alumniName();
    // The stored time passes through MillisText::seconds first, because the formatter takes
    // seconds since 1970; the pattern drops the time of day.
    if (indexPath.section == 1 && indexPath.row == 1)
        return PXUtil::timeIntervalSince1970(MillisText::seconds(info.createTime()), "yyyy-MM-dd");
    if (isMembersRow(indexPath))
        return info.personNum() + "人";
    if (indexPath.section == 2)
        return info.introduction();
    return "";
}

double AlumunsDetialViewController::introductionHeight(const std::string& introduction) {
    return ValueRowHeight::of(introduction, 15, 36, kIntroductionWidth);
}

int AlumunsDetialViewController::numberOfSectionsInTableView(platform::TableView&) {
    return static_cast<int>(std::size(kRowsOfSection));
}

int AlumunsDetialViewController::numberOfRowsInSection(platform::TableView&, int section) {
    // The range test covers negative sections too, so a section outside 0 to 2 has no rows instead
    // of reading past the array.
    return section >= 0 && section < static_cast<int>(std::size(kRowsOfSection))
               ? kRowsOfSection[section]
               : 0;
}

std::shared_ptr<platform::TableViewCell>
AlumunsDetialViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                                   IndexPath indexPath) {
    static const std::string kCellId = "cellId";
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellId);
    if (!cell)
        cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Value1,
                                                         kCellId);
    // A reused cell may still carry the avatar or description of its former row. Both are found by
    // name and removed first, or they would pile up or show in the wrong section.
    AlumniLook::removeNamed(*cell->contentView(), {kAvatarName, kIntroductionName});
    cell->textLabel()->setText(numberOfRowsInSection(tableView, indexPath.section) > indexPath.row
                                   ? kTitles[indexPath.section][indexPath.row]
                                   : "");
    const auto detail = m_alumnsInfo ? detailOf(*m_alumnsInfo, indexPath) : "";
    // The description is left out of the cell's own detail label, since the wrapping label added
    // below shows it.
    cell->detailTextLabel()->setText(indexPath.section == 2 ? "" : detail);
    cell->setAccessoryType(isMembersRow(indexPath)
                               ? platform::TableViewCellAccessoryType::DisclosureIndicator
                               : platform::TableViewCellAccessoryType::None);
    if (indexPath.section == 0) {
        auto avatar = std::make_shared<platform::ImageView>(platform::Rect{260, 5, 50, 50});
        avatar->setName(kAvatarName);
        AlumniLook::roundAvatar(*avatar);
        AlumniLook::fetchAvatar(avatar, m_alumnsInfo ? m_alumnsInfo->head() : "", {50, 50},
                                "alumnusHeader@2x");
        cell->contentView()->addSubview(avatar);
    }
    if (indexPath.section == 2) {
        // The label takes the row height less 10 and starts at 5, which leaves 5 points above and
        // below. Its left edge is 305 - 200 = 105, so its right edge stays at 305.
        const double height = introductionHeight(detail);
        auto label = platform::Label::named(
            kIntroductionName, {305 - kIntroductionWidth, 5, kIntroductionWidth, height - 10}, 15);
        label->setNumberOfLines(0);
        label->setTextColor(cell->detailTextLabel()->textColor());
        label->setText(detail);
        cell->contentView()->addSubview(label);
    }
    return cell;
}

double AlumunsDetialViewController::heightForRowAtIndexPath(platform::TableView&,
                                                            IndexPath indexPath) {
    if (indexPath.section == 0)
        return 60;
    // Uses the same function and text as the description label in the cell; if the two differed,
    // the text would be cut off or leave a gap.
    if (indexPath.section == 2)
        return introductionHeight(m_alumnsInfo ? m_alumnsInfo->introduction() : "");
    return 36;
}

double AlumunsDetialViewController::heightForHeaderInSection(platform::TableView&, int) {
    return 10;
}

void AlumunsDetialViewController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                          IndexPath indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    auto* nav = navigationController();
    // The row is deselected before this test, so a tap on a row that leads nowhere does not leave
    // it highlighted.
    if (!isMembersRow(indexPath) || !nav)
        return;
    // Before the reply the association chosen in the list names it
    const auto& alumniId = m_alumnsInfo      ? m_alumnsInfo->alumniId()
                           : m_detialAlumnus ? m_detialAlumnus->alumniId()
                                             : std::string();
    auto members = std::make_shared<numberViewController>();
    members->setAid(alumniId);
    nav->pushViewController(members, true);
}
