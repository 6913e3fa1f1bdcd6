/*
 * Runs a fee payment form whose choices depend on each other: pay type, then campus, then
 * building, beside typed fields and a unit number. Pickers sit in hidden panels and answer by
 * notification; the handlers store the choice and prepare the next picker, so one pay type can
 * lead on to a preselected campus and building without a tap. Confirming validates the form, fixes
 * the fields in an alert and sends them. Either outcome clears the password and ends the wait.
 */
#include "Oscava/fees/FeeFormViewController.h"

#include "Oscava/entry/CellParts.h"
#include <algorithm>

#include "Oscava/entry/Nav.h"
#include "Oscava/entry/OutcomeUnknownAlert.h"
#include "Oscava/entry/Tool.h"
#include "Oscava/fees/FeeNotifications.h"
#include "Oscava/fees/UnitNumberType.h"
#include "Oscava/net/CardJson.h"
#include "Oscava/net/CardServer.h"
#include "Oscava/records/AmountInput.h"
#include "Oscava/services/TextFieldCell.h"
#include "PXLibrary/TableFactory.h"
#include "PXLibrary/TableRows.h"
#include "platform/WhileAlive.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ToastOverlay.h"

namespace oscava {
namespace {

using Input = FeeFormViewController::Input;

constexpr double kToastSeconds = 3;
constexpr double kRowHeight = 44;
// The building field is 40 high and starts at 10, which leaves 10 free above and below it.
constexpr double kFieldRowHeight = 60;
constexpr const char* kChoiceCell = "cell";
// Kept apart from the choice rows' identifier, so the cell that holds m_buildField is not recycled
// as a choice row with the field still inside.
constexpr const char* kBuildCell = "buildCell";
constexpr const char* kFieldCell = "TextFieldCell";

// One typed row: the look of its field and the key under which its text is kept in m_texts.
struct InputRow {
    Input input;
    const char* placeholder;
    const char* icon;
    bool secure;
    const char* name;
};

// The table shows these rows in this order and refusal() demands a text for each, so a new entry
// is at once a row and a required field. paymentFields() names each text itself and has to be
// extended separately.
const InputRow kInputs[] = {
    {.input = Input::Room,
     .placeholder = "请输入房间号",
     .icon = "form_ico_room",
     .secure = false,
     .name = "roomField"},
    {.input = Input::Amount,
     .placeholder = "请输入交费金额",
     .icon = "form_ico_money",
     .secure = false,
     .name = "amountField"},
    {.input = Input::Password,
     .placeholder = "请输入校园卡查询密码",
     .icon = "form_ico_ps",
     .secure = true,
     .name = "pwdField"},
};

std::shared_ptr<platform::ImageView> icon(const char* name) {
    auto image = std::make_shared<platform::ImageView>(platform::Rect{0, 0, 30, 30});
    image->setImage(platform::Image::named(name));
    image->setContentMode(platform::ContentMode::Center);
    return image;
}

// The rounded outline behind a choice row or the confirm row.
std::shared_ptr<platform::View> rowBackground(double width, double height, bool confirm) {
    auto holder = std::make_shared<platform::View>(platform::Rect{0, 0, width, height});
    holder->setBackgroundColor(platform::Color::clearColor());
    auto box = std::make_shared<platform::View>(platform::Rect{0.5, 0, width - 1, height});
    box->setCornerRadius(5);
    box->setBorder(1, Tool::colorWithHexColor("#a9a9a9"));
    box->setBackgroundColor(confirm ? Tool::colorWithHexColor("#EE3B3B")
                                    : platform::Color::whiteColor());
    holder->addSubview(box);
    return holder;
}

// Null when the notification carries another type, which lets a handler ignore it. The match is
// exact: a const char* does not read as std::string. The pointer leads into the notification and
// must not be kept.
template <class Object> const Object* objectOf(const platform::Notification& notification) {
    return std::any_cast<Object>(&notification.object);
}

// Whether some row's "Value" is value.
bool holdsValue(const FeeRows& rows, const std::string& value) {
    return std::any_of(rows.begin(), rows.end(), [&](const nlohmann::json& row) {
        return FeeRow::text(row, "Value") == value;
    });
}

} // namespace

FeeFormViewController::FeeFormViewController(FeeForm form) : m_form(form) {}

void FeeFormViewController::viewDidLoad() {
    m_isBuildType = m_isType = m_isSchoolType = false;
    // Both caches are emptied in place, not replaced, because the pickers are handed these same
    // caches.
    m_buildDict->clear();
    m_schoolTypeDict->clear();
    m_dataDict.clear();
    auto& root = *view();
    const auto bounds = root.bounds();
    auto background = Nav::background(root);
    background->setAutoresizingMask(platform::FlexibleWidth | platform::FlexibleHeight);
    background->setUserInteractionEnabled(false);
    root.addSubview(
        Nav::initWith2("", bounds.width,
                       platform::whileAlive(this, &FeeFormViewController::barButtonItemClicked)));
    auto title = Nav::titleLabel(m_form.title, bounds.width);
    title->setFont(platform::Font::fontWithName("Futura-Medium", 20));
    root.addSubview(title);
    // A tap outside the panels closes them; the empty handler that makePanel gives each panel
    // keeps inside taps from counting as such.
    root.addTapHandler(platform::whileAlive(this, &FeeFormViewController::hidePanels));
    // The table comes before the first picker because the notification handlers and hidePanel use
    // m_tableView without a check.
    initWithTableView();
    initWithtypeView();
}

void FeeFormViewController::viewWillAppear(bool) {
    auto& center = platform::NotificationCenter::defaultCenter();
    using Handler = void (FeeFormViewController::*)(const platform::Notification&);
    // The object a notification carries has to be of the type its handler asks for: one item for a
    // tapped row, all rows for a shown list, a string for the unit. With any other type those
    // handlers return without a change.
    const std::pair<const char*, Handler> handlers[] = {
        {FeeNotifications::kTypeTapped, &FeeFormViewController::powerFareTypeViewTapped},
        {FeeNotifications::kTypeIsOnly, &FeeFormViewController::IsOnlyWithpowerFareTypeViewTapped},
        {FeeNotifications::kSchoolTapped, &FeeFormViewController::powerFareSchoolTypeViewTapped},
        {FeeNotifications::kSchoolListShown,
         &FeeFormViewController::powerFareSchoolTypeViewToNoOneTapped},
        {FeeNotifications::kBuildTapped, &FeeFormViewController::buildTypeViewTapped},
        {FeeNotifications::kBuildListShown, &FeeFormViewController::buildTypeViewToNoOneTapped},
        {FeeNotifications::kBuildIsNull, &FeeFormViewController::postNotificationBuldTypeIsNull},
        {FeeNotifications::kUnitTapped, &FeeFormViewController::unitTypeViewTapped},
    };
    // Dropping the old observations first keeps a repeated appearance from running each handler
    // twice.
    m_observations.clear();
    for (const auto& entry : handlers) {
        const auto handler = entry.second;
        m_observations.push_back(
            center.addObserver(entry.first, [this, handler](const platform::Notification& n) {
                (this->*handler)(n);
            }));
    }
}

void FeeFormViewController::viewWillDisappear(bool) {
    // Notifications pass through one default centre, so a form that kept listening off screen
    // could take another form's choice for its own.
    m_observations.clear();
}

void FeeFormViewController::initWithTableView() {
    if (m_tableView)
        return;
    const auto bounds = view()->bounds();
    m_tableView = TableFactory::make({.frame = {10, 64, bounds.width - 20, bounds.height - 64},
                                      .dataSource = this,
                                      .delegate = this,
                                      .name = "tableView",
                                      .flexible = true,
                                      .backgroundColor = platform::Color::clearColor(),
                                      .parent = view().get()});
    m_tableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    m_tableView->setShowsVerticalScrollIndicator(false);
}

void FeeFormViewController::makePanel(Panel& panel, const std::string& title,
                                      std::shared_ptr<platform::ViewController> picker) {
    // The previous box and picker are detached first; otherwise old panels and child controllers
    // would pile up, as some panels are rebuilt at each opening.
    if (panel.view)
        panel.view->removeFromSuperview();
    if (panel.picker)
        panel.picker->removeFromParentViewController();
    auto& root = *view();
    panel.view = Tool::initWith(root.bounds(), 5, title);
    panel.view->setName("panel");
    // Panels are often prepared ahead of need by the chain of handlers, so they start hidden and
    // only showPanel reveals them.
    panel.view->setHidden(true);
    // A touch inside the panel stays with the picker.
    panel.view->addTapHandler([] {});
    root.addSubview(panel.view);
    // The panel's box and picker are both in place before the picker's view is loaded, because
    // handlers can already run during that load.
    panel.picker = picker;
    addChildViewController(picker);
    const auto box = panel.view->bounds();
    // Loading the picker's view starts its list, which may report at once from a cache.
    auto& pickerView = picker->view();
    // The offset of 40 leaves the title band made by Tool::initWith uncovered.
    pickerView->setFrame({0, 40, box.width, box.height});
    if (panel.view)
        panel.view->addSubview(pickerView);
}

void FeeFormViewController::initWithtypeView() {
    // Made once and kept: this list depends on no earlier choice, unlike those of campus and
    // building.
    if (!m_typeView.view)
        makePanel(m_typeView, "请选择缴费类型", m_form.typeView());
}

void FeeFormViewController::initWithSchoolTypeView() {
    // A new picker each time, since its list depends on the pay type. Code, checkmark and cache
    // are set before makePanel, which loads the view and so starts the list with them.
    auto picker = m_form.schoolTypeView();
    picker->setPaytypecode(FeeRow::text(m_typeitem ? m_typeitem->obj() : std::nullopt));
    picker->setCheckmark(FeeRow::text(m_schoolTypeitem ? m_schoolTypeitem->obj() : std::nullopt));
    picker->setCache(m_schoolTypeDict);
    makePanel(m_schoolTypeView, "请选择校区", picker);
}

void FeeFormViewController::initWithBuildTypeView() {
    auto picker = m_form.buildTypeView();
    // Pay type and campus together make the request and the cache key, so both have to be set
    // before makePanel.
    picker->setPaytypecode(FeeRow::text(m_typeitem ? m_typeitem->obj() : std::nullopt));
    picker->setXiaoqu(FeeRow::text(m_schoolTypeitem ? m_schoolTypeitem->obj() : std::nullopt));
    picker->setCheckmark(FeeRow::text(m_buildTypeItem ? m_buildTypeItem->obj() : std::nullopt));
    picker->setCache(m_buildDict);
    makePanel(m_buildTypeView, "请选择楼栋号", picker);
}

void FeeFormViewController::initWithUnitTypeView() {
    makePanel(m_unitBuildView, "请选择单元号", std::make_shared<UnitNumberType>());
}

SchoolTypeView* FeeFormViewController::schoolTypePicker() const {
    // Null while no campus picker has been made; panels store their pickers under the base type.
    return dynamic_cast<SchoolTypeView*>(m_schoolTypeView.picker.get());
}

BuildListView* FeeFormViewController::buildTypePicker() const {
    return dynamic_cast<BuildListView*>(m_buildTypeView.picker.get());
}

void FeeFormViewController::showPanel(const Panel& panel) {
    if (!panel.view)
        return;
    panel.view->setHidden(false);
    view()->bringSubviewToFront(panel.view.get());
    // Keeps a touch beside the panel from selecting a row behind it and opening a second panel.
    m_tableView->setUserInteractionEnabled(false);
}

void FeeFormViewController::hidePanel(const Panel& panel) {
    if (panel.view)
        panel.view->setHidden(true);
    // Done even when the panel was never made, so that the table cannot stay locked.
    m_tableView->setUserInteractionEnabled(true);
}

void FeeFormViewController::hidePanels() {
    for (const Panel* panel : {&m_typeView, &m_schoolTypeView, &m_buildTypeView, &m_unitBuildView})
        hidePanel(*panel);
}

void FeeFormViewController::powerFareTypeViewTapped(const platform::Notification& notification) {
    const auto* item = objectOf<HttpDataItem>(notification);
    if (!item)
        return;
    m_typeitem = *item;
    m_tableView->reloadData();
    hidePanel(m_typeView);
    // The earlier campus stays for now. Once the new list is announced, it is kept if still listed
    // and otherwise replaced by the first row.
    initWithSchoolTypeView();
}

void FeeFormViewController::IsOnlyWithpowerFareTypeViewTapped(const platform::Notification&) {
    // With one pay type there is nothing to choose, so this flag gives the row height 0 and hides
    // its cell.
    m_isType = true;
    m_tableView->setHidden(false);
    m_tableView->reloadData();
    hidePanel(m_typeView);
}

void FeeFormViewController::powerFareSchoolTypeViewToNoOneTapped(
    const platform::Notification& notification) {
    const auto* rows = objectOf<FeeRows>(notification);
    if (!rows || rows->empty())
        return;
    // With campus "2" chosen, a list of "1" and "3" changes the choice to "1", while a list of "1"
    // and "2" leaves it.
    if (!m_schoolTypeitem || !holdsValue(*rows, FeeRow::text(m_schoolTypeitem->obj()))) {
        m_schoolTypeitem = FeeRow::item(rows->front(), "Value");
        m_tableView->reloadData();
    }
    // A single campus collapses its row, and a longer list brings it back. The rows are then
    // cached under the current pay type, for the next campus picker.
    m_isSchoolType = rows->size() == 1;
    (*m_schoolTypeDict)[FeeRow::text(m_typeitem ? m_typeitem->obj() : std::nullopt)] = *rows;
    m_tableView->reloadData();
    // Goes on to the buildings without waiting for a tap, so a building can already be
    // preselected; the new panel stays hidden.
    initWithBuildTypeView();
}

void FeeFormViewController::powerFareSchoolTypeViewTapped(
    const platform::Notification& notification) {
    const auto* item = objectOf<HttpDataItem>(notification);
    if (!item)
        return;
    m_schoolTypeitem = *item;
    m_tableView->reloadData();
    hidePanel(m_schoolTypeView);
    // The buildings belong to the campus, so the picker is rebuilt; the announcement of its list
    // then checks the earlier building against it.
    initWithBuildTypeView();
}

void FeeFormViewController::buildTypeViewToNoOneTapped(const platform::Notification& notification) {
    const auto* rows = objectOf<FeeRows>(notification);
    if (!rows || rows->empty())
        return;
    // The rule used for the campus: a building still listed is kept, otherwise the first row is
    // taken.
    if (!m_buildTypeItem || !holdsValue(*rows, FeeRow::text(m_buildTypeItem->obj())))
        m_buildTypeItem = FeeRow::item(rows->front(), "Value");
    (*m_buildDict)[BuildListView::key(
        FeeRow::text(m_typeitem ? m_typeitem->obj() : std::nullopt),
        FeeRow::text(m_schoolTypeitem ? m_schoolTypeitem->obj() : std::nullopt))] = *rows;
    // There is a list to pick from, so the building row leaves typed mode.
    m_isBuildType = false;
    m_tableView->reloadData();
}

void FeeFormViewController::postNotificationBuldTypeIsNull(const platform::Notification&) {
    // Switches the row to typed mode: buildingName() then reads m_buildField, and the payment
    // sends that text as "build".
    m_isBuildType = true;
    // Forgets the building of an earlier list; when a list arrives again, its first row is taken.
    m_buildTypeItem.reset();
    // The field exists only once its row has been drawn. If it is made later, it starts empty with
    // this same placeholder.
    if (m_buildField) {
        m_buildField->setText("");
        m_buildField->setPlaceholder("请输入楼栋号");
    }
    m_tableView->reloadData();
}

void FeeFormViewController::buildTypeViewTapped(const platform::Notification& notification) {
    const auto* item = objectOf<HttpDataItem>(notification);
    if (!item)
        return;
    m_buildTypeItem = *item;
    m_isBuildType = false;
    m_tableView->reloadData();
    hidePanel(m_buildTypeView);
}

void FeeFormViewController::unitTypeViewTapped(const platform::Notification& notification) {
    const auto* unit = objectOf<std::string>(notification);
    if (!unit)
        return;
    // Kept as posted; count() turns it into a number when the row is drawn or the payment is
    // built.
    m_unitBuild = *unit;
    m_tableView->reloadData();
    hidePanel(m_unitBuildView);
}

int FeeFormViewController::count() const {
    // Only a single digit counts: "3" gives 3, while "10", an empty text and an unset unit give 0.
    if (!m_unitBuild || m_unitBuild->size() != 1 || (*m_unitBuild)[0] < '0' ||
        (*m_unitBuild)[0] > '9')
        return 0;
    return (*m_unitBuild)[0] - '0';
}

std::string FeeFormViewController::typed(Input input) const {
    const auto it = m_texts.find(input);
    // A field not yet edited has no entry and reads as empty, and so does the password after a
    // payment has ended.
    return it == m_texts.end() ? std::string() : it->second;
}

std::string FeeFormViewController::buildingName() const {
    // In typed mode the field itself is the only store of the name; it has no entry in m_texts. In
    // list mode the name is the item's obj1, while its obj is the value sent as the code.
    if (m_isBuildType)
        return m_buildField ? m_buildField->text() : std::string();
    return FeeRow::text(m_buildTypeItem ? m_buildTypeItem->obj1() : std::nullopt);
}

int FeeFormViewController::numberOfSectionsInTableView(platform::TableView&) {
    return kSections;
}

int FeeFormViewController::numberOfRowsInSection(platform::TableView&, int section) {
    return section == kInputSection ? static_cast<int>(std::size(kInputs)) : 1;
}

double FeeFormViewController::heightForRowAtIndexPath(platform::TableView&,
                                                      platform::IndexPath indexPath) {
    // A choice with one option collapses to nothing instead of being left out, so the section
    // numbers used throughout stay fixed.
    if ((indexPath.section == kTypeSection && m_isType) ||
        (indexPath.section == kSchoolSection && m_isSchoolType))
        return 0;
    return indexPath.section == kBuildSection || indexPath.section == kInputSection
               ? kFieldRowHeight
               : kRowHeight;
}

double FeeFormViewController::heightForHeaderInSection(platform::TableView&, int section) {
    return section == kConfirmSection ? 20 : 6;
}

std::shared_ptr<platform::View> FeeFormViewController::viewForHeaderInSection(platform::TableView&,
                                                                              int) {
    auto header = std::make_shared<platform::View>(platform::Rect{});
    header->setBackgroundColor(platform::Color::clearColor());
    header->setUserInteractionEnabled(false);
    return header;
}

std::shared_ptr<platform::TableViewCell>
FeeFormViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                             platform::IndexPath indexPath) {
    if (indexPath.section == kInputSection)
        return inputCell(tableView, indexPath.row);
    if (indexPath.section == kBuildSection) {
        auto cell = CellParts::plainCell(tableView, kBuildCell);
        cell->setBackgroundColor(platform::Color::clearColor());
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        // Has to come first: it makes m_buildField and m_buildArrow, which the following lines use
        // without a check.
        initWithBuildTextField(*cell);
        // In list mode the field takes no touches, so a tap reaches the row and opens the picker;
        // in typed mode the field gets it for editing.
        m_buildField->setUserInteractionEnabled(m_isBuildType);
        // The list's arrow, or the clear button of a typed building.
        m_buildArrow->setHidden(m_isBuildType);
        m_buildField->setClearButtonMode(m_isBuildType ? platform::TextFieldViewMode::Always
                                                       : platform::TextFieldViewMode::Never);
        // A typed name lives only in the field, so a reload must leave it alone.
        if (!m_isBuildType)
            m_buildField->setText(buildingName());
        return cell;
    }
    return choiceCell(tableView, indexPath.section);
}

std::shared_ptr<platform::TableViewCell>
FeeFormViewController::choiceCell(platform::TableView& tableView, int section) {
    auto cell = CellParts::plainCell(tableView, kChoiceCell);
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(platform::Color::clearColor());
    auto& label = *cell->textLabel();
    // These rows share one reuse identifier, so a recycled cell may have been the confirm row,
    // centred in white at size 22. Alignment, colour and font are therefore reset before the
    // section's own settings.
    label.setTextAlignment(platform::TextAlignment::Left);
    label.setTextColor(platform::Color::blackColor());
    label.setFont(platform::Font::systemFont(15));
    bool disclosure = true;
    bool hidden = false;
    switch (section) {
    case kTypeSection:
        label.setText(m_typeitem ? FeeRow::text(m_typeitem->obj1()) : "选择缴费类型");
        disclosure = !m_isType;
        hidden = m_isType;
        break;
    case kSchoolSection:
        label.setText(m_schoolTypeitem ? FeeRow::text(m_schoolTypeitem->obj1()) : "选择校区");
        hidden = m_isSchoolType;
        break;
    case kUnitSection:
        // Three states: nothing chosen, a choice that count() reads as 0, and a number, so "3"
        // shows as "3单元".
        label.setText(!m_unitBuild   ? "请选择单元号"
                      : count() == 0 ? "无单元"
                                     : std::to_string(count()) + "单元");
        disclosure = m_form.unitDisclosure;
        break;
    default:
        label.setText("确定");
        label.setTextAlignment(platform::TextAlignment::Center);
        label.setTextColor(platform::Color::whiteColor());
        label.setFont(platform::Font::systemFont(22));
        disclosure = false;
        break;
    }
    // Set on each pass, not only when true, because a recycled cell may still be hidden from its
    // last use.
    cell->setHidden(hidden);
    cell->setAccessoryType(disclosure ? platform::TableViewCellAccessoryType::DisclosureIndicator
                                      : platform::TableViewCellAccessoryType::None);
    cell->setBackgroundView(
        hidden ? nullptr
               : rowBackground(tableView.bounds().width, kRowHeight, section == kConfirmSection));
    return cell;
}

void FeeFormViewController::initWithBuildTextField(platform::TableViewCell& cell) {
    // The screen keeps this one field outside cell recycling, so a typed building survives a
    // reload.
    if (!m_buildField) {
        m_buildField = std::make_shared<platform::TextField>(
            platform::Rect{0, 10, m_tableView->bounds().width, 40});
        m_buildField->setName("buildField");
        m_buildField->setBorderStyle(platform::TextBorderStyle::RoundedRect);
        m_buildField->setPlaceholder("请输入楼栋号");
        m_buildField->setLeftView(icon("form_ico_floor"));
        m_buildField->setLeftViewMode(platform::TextFieldViewMode::Always);
        m_buildArrow = icon("drop_arr_active");
        // Puts the arrow at the right end: a field 300 wide has it at x = 270.
        m_buildArrow->setFrame({m_buildField->bounds().width - 30, 5, 30, 30});
        m_buildArrow->setUserInteractionEnabled(false);
        m_buildField->addSubview(m_buildArrow);
        m_buildField->setDelegate(this);
    }
    // A reload may bring another cell; the field then moves there, and otherwise stays where it
    // is.
    if (m_buildField->superview() != cell.contentView().get())
        cell.contentView()->addSubview(m_buildField);
}

std::shared_ptr<platform::TableViewCell>
FeeFormViewController::inputCell(platform::TableView& tableView, int row) {
    // A row outside kInputs yields no cell instead of reading past the array.
    if (row < 0 || row >= static_cast<int>(std::size(kInputs)))
        return nullptr;
    const auto& input = kInputs[row];
    auto cell = reusableCell<TextFieldCell>(tableView, kFieldCell);
    auto& field = *cell->textField();
    field.setName(input.name);
    field.setPlaceholder(input.placeholder);
    field.setLeftView(icon(input.icon));
    field.setLeftViewMode(platform::TextFieldViewMode::Always);
    field.setSecureTextEntry(input.secure);
    field.setKeyboardType(platform::KeyboardType::Default);
    field.setDelegate(this);
    // A recycled field may hold another row's text, so it is overwritten from m_texts, the lasting
    // copy. Removing an entry there and reloading therefore empties the field.
    field.setText(typed(input.input));
    // The handler is stored in the field itself, so a strong reference would form a cycle and keep
    // the field alive.
    std::weak_ptr<platform::TextField> weakField = cell->textField();
    const Input which = input.input;
    // Without this, a reused field would keep its earlier handler and write one text under two
    // inputs.
    field.removeActions(platform::ControlEvent::EditingChanged);
    field.addAction(platform::ControlEvent::EditingChanged,
                    platform::whileAlive(this, [weakField, which](FeeFormViewController& screen) {
                        if (auto typedField = weakField.lock())
                            screen.m_texts[which] = typedField->text();
                    }));
    return cell;
}

void FeeFormViewController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                    platform::IndexPath indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, false);
    switch (indexPath.section) {
    case kTypeSection:
        showPanel(m_typeView);
        break;
    case kSchoolSection:
        // The campus list is requested for a pay type, so without one the tap only brings a toast.
        if (!m_typeitem) {
            platform::ToastOverlay::showStatus("请选择缴费类型", kToastSeconds);
            break;
        }
        // The rebuild precedes the showing: with a cached list, the handler for it runs inside
        // this call and adds a building panel, and showPanel then brings the campus panel to the
        // front.
        initWithSchoolTypeView();
        showPanel(m_schoolTypeView);
        break;
    case kBuildSection:
        // In typed mode the tap opens nothing, since the name is entered in the field.
        if (!m_schoolTypeitem)
            platform::ToastOverlay::showStatus("请选择校区", kToastSeconds);
        else if (!m_isBuildType) {
            initWithBuildTypeView();
            showPanel(m_buildTypeView);
        }
        break;
    case kUnitSection:
        // In typed mode no unit panel opens either, so the unit stays as it was; if none was
        // chosen, the payment carries "0".
        if (!m_schoolTypeitem)
            platform::ToastOverlay::showStatus("请选择楼栋号", kToastSeconds);
        else if (!m_isBuildType) {
            initWithUnitTypeView();
            showPanel(m_unitBuildView);
        }
        break;
    case kConfirmSection:
        confirm();
        break;
    default:
        break;
    }
}

std::string FeeFormViewController::refusal() const {
    // The first problem found is returned, and an empty text means the form may go. confirm()
    // relies on this when it reads m_schoolTypeitem without a check.
    for (const auto& input : kInputs)
        if (typed(input.input).empty())
            return "输入不能为空";
    if (!m_typeitem)
        return "请选择缴费类型";
    if (!m_schoolTypeitem)
        return "请选择校区";
    // Each building mode has its own test: a typed name must not be empty, a picked item must
    // exist.
    if (m_isBuildType && buildingName().empty())
        return "请输入楼栋号";
    if (!m_isBuildType && !m_buildTypeItem)
        return "请选择楼栋号";
    const auto amount = AmountInput::hundredths(typed(Input::Amount));
    // A text that is no amount gives no value. Zero needs its own test, because "0" passes the
    // check for empty fields.
    if (!amount || *amount <= 0)
        return "转账金额只能是数字且只能有两位小数点!";
    // No unit is demanded; an unset one goes out as "0".
    return {};
}

void FeeFormViewController::confirm() {
    const auto why = refusal();
    if (why.empty()) {
        auto alert = std::make_shared<platform::AlertView>(
            "您是否同意使用校园卡绑定的银行卡对" + FeeRow::text(m_schoolTypeitem->obj1()) + "校区" +
                buildingName() + "楼" + typed(Input::Room) + "房间充值" + typed(Input::Amount) +
                "元吗",
            "", nullptr, "取消", std::vector<std::string>{"确定"});
        // what the alert shows is what goes, whatever the fields hold after
        auto pay = platform::whileAlive(this, &FeeFormViewController::pay);
        // Index 1 is "确定", the button after "取消"; with any other index nothing is sent.
        alert->setClickHandler([pay, fields = paymentFields()](int index) {
            if (index == 1)
                pay(fields);
        });
        alert->show();
    } else {
        platform::ToastOverlay::showStatus(why, kToastSeconds);
    }
    m_tableView->reloadData();
}

void FeeFormViewController::pay(const CardForm& fields) {
    // Locks the screen before the request goes out, so a second tap cannot send the payment again;
    // endOfPayment() unlocks it.
    m_wait.show(*view(), "");
    startDownLoad(m_form.payTag, fields);
}

CardForm FeeFormViewController::paymentFields() const {
    // A typed name goes out as "build" with an empty "buildName"; a picked building sends its
    // value and its name.
    const bool typedBuilding = m_isBuildType;
    // The flag chooses the part of the item: true for its name, obj1, and false for its value,
    // obj.
    const auto text = [](const std::optional<HttpDataItem>& item, bool name) {
        return FeeRow::text(item ? (name ? item->obj1() : item->obj()) : std::nullopt);
    };
    // The amount goes as the user typed it; the hundredths worked out in refusal() serve only that
    // check.
    return {
        platform::FormField::text("paytypeCode", text(m_typeitem, false)),
        platform::FormField::text("xiaoquName", text(m_schoolTypeitem, true)),
        platform::FormField::text("xiaoqu", text(m_schoolTypeitem, false)),
        platform::FormField::text("unit", std::to_string(count())),
        platform::FormField::text("build",
                                  typedBuilding ? buildingName() : text(m_buildTypeItem, false)),
        platform::FormField::text("buildName", typedBuilding ? "" : text(m_buildTypeItem, true)),
        platform::FormField::text("room", typed(Input::Room)),
        platform::FormField::text("amount", typed(Input::Amount)),
        platform::FormField::text("pwd", typed(Input::Password)),
        CardServer::tokenField()};
}

void FeeFormViewController::startDownLoad(int tag, const CardForm& fields) {
    // The screen is handed over as the receiver, so the outcome arrives in downLoadComplete or
    // downLoadFaild.
    m_dataDict.forTag(tag, this).downLoadDataWithUrl(CardServer::url(m_form.payPath), fields, tag);
}

void FeeFormViewController::downLoadComplete(HttpDownLoadData& client) {
    // A completed request is not yet an accepted payment: the reply's own message is shown whether
    // it reports success or refusal, with the fixed text as fallback.
    const auto reply = CardJson::parse(client.mData());
    std::make_shared<platform::AlertView>(CardJson::message(reply, "服务端错误!"), "", nullptr,
                                          "好的")
        ->show();
    endOfPayment();
}

void FeeFormViewController::downLoadFaild(HttpDownLoadData& client) {
    // The unknown outcome gets an alert, which waits for the user, where a toast would be gone
    // after 3 seconds. A null pointer means an ordinary failure.
    if (const auto* write = client.outcomeUnknown())
        OutcomeUnknownAlert::show(*write); // the payment may have been booked
    else
        platform::ToastOverlay::showStatus("数据获取失败", kToastSeconds);
    endOfPayment();
}

void FeeFormViewController::endOfPayment() {
    // Erased before the reload, because inputCell copies m_texts into the fields and would
    // otherwise put the password back. Room and amount are kept.
    m_texts.erase(Input::Password);
    m_tableView->reloadData();
    // Needed after success and failure alike; an outcome that skipped it would leave the screen
    // without touches.
    m_wait.hide();
}

bool FeeFormViewController::textFieldShouldReturn(platform::TextField& textField) {
    // Closes the keyboard, for the building field as well as the rows of kInputs, since all of
    // them have this screen as delegate.
    textField.resignFirstResponder();
    return true;
}

void FeeFormViewController::barButtonItemClicked() {
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

} // namespace oscava
