/*
 * Shows a class group as a grouped table driven by one static table of rows. The row count, the
 * cell, the height and the tap handling all look up the same entries, so a row is added or moved
 * by editing that table. Texts are read from the stored group when a cell is filled; without a
 * group the rows still appear, with titles but no details. A tap on the member row pushes the
 * member list with the group's id.
 */
#include "app/alumni/GroupDetialViewController.h"

#include "app/base/SectionRows.h"
#include "app/alumni/AlumniLook.h"
#include "app/alumni/NamedScreen.h"
#include "app/model/AlumunsGroup.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

#include <algorithm>

namespace {

// Name given to the avatar view so that a reused cell can find and drop it again.
constexpr const char* kAvatarName = "groupHeader";

struct DetailRow {
    int section;
    // Also serves as a key: isMembers compares this text, so renaming the member row here means
    // changing it there too.
    const char* title;
    // The detail text of the group, none for the avatar and the description.
    std::string (*detail)(const AlumunsGroup& group);
    // Fixed row height; 0 marks a row whose height is measured from its text, as for the
    // description.
    double height;
};

const DetailRow kRows[] = {
    {.section = 0, .title = "班级头像", .detail = nullptr, .height = 60},
    {.section = 1,
     .title = "院系",
     .detail = [](const AlumunsGroup& group) { return group.fName(); },
     .height = 36},
    {.section = 1,
     .title = "班级",
     .detail = [](const AlumunsGroup& group) { return group.className(); },
     .height = 36},
    {.section = 1,
     .title = "学年",
     .detail = [](const AlumunsGroup& group) { return group.cyear(); },
     .height = 36},
    {.section = 2,
     .title = "管理员",
     .detail = [](const AlumunsGroup& group) { return group.classAdmin(); },
     .height = 36},
    {.section = 2,
     .title = "成员",
     .detail = [](const AlumunsGroup& group) { return group.count() + "人"; },
     .height = 36},
    {.section = 3, .title = "简介", .detail = nullptr, .height = 0},
};
// Must stay one above the highest section number in kRows, now 3; a row in a later section would
// not be asked for.
constexpr int kSections = 4;

const DetailRow* rowAt(platform::IndexPath indexPath) {
    return SectionRows::at(kRows, indexPath);
}

// Section 2 also holds the administrator row, so the title has to decide. Wrapping it in a
// string_view compares the characters, not the pointers. A null row gives false, which lets
// callers pass a lookup result unchecked.
bool isMembers(const DetailRow* row) {
    return row && row->section == 2 && std::string_view(row->title) == "成员";
}

} // namespace

GroupDetialViewController::GroupDetialViewController() {
    setTitle("班级详情");
}

GroupDetialViewController::~GroupDetialViewController() = default;

void GroupDetialViewController::viewDidLoad() {
    QZCommonTableViewController::viewDidLoad();
    m_tableView = AlumniLook::addTable(*this, platform::TableViewStyle::Grouped);
}

int GroupDetialViewController::numberOfSectionsInTableView(platform::TableView&) {
    return kSections;
}

int GroupDetialViewController::numberOfRowsInSection(platform::TableView&, int section) {
    return SectionRows::count(kRows, section);
}

std::shared_ptr<platform::TableViewCell>
GroupDetialViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                                 platform::IndexPath indexPath) {
    static const std::string kCellId = "cellId";
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellId);
    if (!cell)
        cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Value1,
                                                         kCellId);
    // A reused cell may come from the avatar row; without this its picture would stay on top of a
    // text row, or a second one would be stacked on it.
    AlumniLook::removeNamed(*cell->contentView(), {kAvatarName});
    const auto* row = rowAt(indexPath);
    cell->textLabel()->setText(row ? row->title : "");
    // Detail and accessory are set again for whatever row the cell now serves, since a reused cell
    // keeps its old ones.
    cell->detailTextLabel()->setText("");
    cell->setAccessoryType(isMembers(row)
                               ? platform::TableViewCellAccessoryType::DisclosureIndicator
                               : platform::TableViewCellAccessoryType::None);
    if (row && m_groupDetial) {
        // Of the two rows without a detail function, only the description gets a text here; the
        // avatar row keeps its detail empty.
        if (row->detail)
            cell->detailTextLabel()->setText(row->detail(*m_groupDetial));
        else if (row->section == 3)
            cell->detailTextLabel()->setText(kNoIntroduction);
    }
    // Kept apart from the group check above, so the avatar row gets its image view even before a
    // group is set.
    if (row && row->section == 0)
        fillAvatar(*cell);
    return cell;
}

void GroupDetialViewController::fillAvatar(platform::TableViewCell& cell) const {
    // Fits the 60 point row with 5 points above and below: 5 + 50 + 5.
    auto avatar = std::make_shared<platform::ImageView>(platform::Rect{260, 5, 50, 50});
    avatar->setName(kAvatarName);
    AlumniLook::roundAvatar(*avatar);
    AlumniLook::fetchAvatar(avatar, m_groupDetial ? m_groupDetial->chead() : std::string(),
                            {50, 50}, "alumnusHeader@2x");
    cell.contentView()->addSubview(avatar);
}

double GroupDetialViewController::heightForRowAtIndexPath(platform::TableView&,
                                                          platform::IndexPath indexPath) {
    const auto* row = rowAt(indexPath);
    if (!row)
        return 36;
    if (row->height > 0)
        return row->height;
    // Measures the description in a throwaway label, wrapped to a width of 200. The result is at
    // least 36, plus 10 of padding: a measured 18 gives 46, a measured 54 gives 64.
    platform::Label measure;
    measure.setFont(platform::Font::systemFont(15));
    measure.setNumberOfLines(0);
    measure.setText(kNoIntroduction);
    return std::max(measure.sizeThatFits({200, 500}).height, 36.0) + 10;
}

double GroupDetialViewController::heightForHeaderInSection(platform::TableView&, int) {
    return 10;
}

void GroupDetialViewController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                        platform::IndexPath indexPath) {
    // Runs for whichever row was tapped, so rows that lead nowhere don't stay highlighted.
    tableView.deselectRowAtIndexPath(indexPath, true);
    auto* nav = navigationController();
    // Needs a navigation controller to push on and a group to take the id from; otherwise the tap
    // does nothing more.
    if (nav && m_groupDetial && isMembers(rowAt(indexPath)))
        NamedScreen::push(
            *nav, NamedScreen::kMembers,
            {{"aid", m_groupDetial->classId()}, {"typeFlag", NamedScreen::kGroupMembers}});
}
