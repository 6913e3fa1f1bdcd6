/*
 * Drives two switch screens from two constant tables, one for Privacy and one for Remind, chosen
 * by isPrivacy(). The loaded record sits in m_privacyStatus or m_remindStatus, and changes still
 * on their way sit in m_pending. privacySwitchAction sends a change and adds it to m_pending; the
 * answer takes it out again and, on success, writes it into the record. isShownOn puts both
 * sources together, so reloading the table always brings the switches back in line with them.
 */
#include "app/settings/PrivacyViewController.h"

#include "PXLibrary/NetworkHeader.h"
#include "PXLibrary/TableRows.h"
#include "app/api/CVNetworkManager.h"
#include "app/model/Privacy.h"
#include "app/model/Remind.h"
#include "app/settings/SettingsStyle.h"
#include "app/settings/TitleCell.h"
#include "app/shell/SignInPrompt.h"
#include "app/state/User.h"
#include "app/ui/Dialog.h"
#include "platform/ui/Switch.h"

#include <array>
#include <span>

namespace {

// This test and the two below all show an empty value as on. They differ on a value that is
// neither "0" nor "1": a "2" shows on with notZero and notOne, but off with oneOrEmpty.
bool notZero(const std::string& value) {
    return value != "0";
}

bool notOne(const std::string& value) {
    return value != "1";
}

bool oneOrEmpty(const std::string& value) {
    return value == "1" || value.empty();
}

// One switch: its field, what it sends on and off, and when a loaded value shows it on.
template <class Record> struct SwitchRow {
    // The accessors are member pointers, so shownOn and keep can work on either record type
    // without knowing its fields.
    const char* title;
    const std::string& (Record::*get)() const;
    void (Record::*set)(std::string);
    // The two values sent to the server. onValue is also what a pending change is compared with.
    const char* onValue;
    const char* offValue;
    // Applied to loaded values only, never to a pending one.
    bool (*shownOn)(const std::string& value);
};

// The friends field runs opposite to the others: "0" is on.
const std::array<SwitchRow<Privacy>, 4> kPrivacyRows{{
    {.title = "加我时需验证",
     .get = &Privacy::validation,
     .set = &Privacy::setValidation,
     .onValue = "1",
     .offValue = "0",
     .shownOn = notZero},
    {.title = "允许我的好友查看手机号码",
     .get = &Privacy::friends,
     .set = &Privacy::setFriends,
     .onValue = "0",
     .offValue = "1",
     .shownOn = notOne},
    {.title = "允许同班同学查看手机号码",
     .get = &Privacy::classStudent,
     .set = &Privacy::setClassStudent,
     .onValue = "1",
     .offValue = "0",
     .shownOn = oneOrEmpty},
    {.title = "允许所有校友查看手机号码",
     .get = &Privacy::alumnus,
     .set = &Privacy::setAlumnus,
     .onValue = "1",
     .offValue = "0",
     .shownOn = notZero},
}};

// The order fixes the titles, the switch tags and the arguments of getUpdateRemind, so rows cannot
// be moved without changing that call. The same holds for kPrivacyRows and getUpdatePrivacy.
const std::array<SwitchRow<Remind>, 3> kRemindRows{{
    {.title = "接受新消息通知",
     .get = &Remind::notification,
     .set = &Remind::setNotification,
     .onValue = "1",
     .offValue = "0",
     .shownOn = notZero},
    {.title = "声音",
     .get = &Remind::voice,
     .set = &Remind::setVoice,
     .onValue = "1",
     .offValue = "0",
     .shownOn = notZero},
    {.title = "震动",
     .get = &Remind::vibration,
     .set = &Remind::setVibration,
     .onValue = "1",
     .offValue = "0",
     .shownOn = notZero},
}};

template <class Record, std::size_t N>
std::vector<std::string> titlesOf(const std::array<SwitchRow<Record>, N>& rows) {
    std::vector<std::string> titles;
    for (const auto& row : rows)
        titles.emplace_back(row.title);
    return titles;
}

template <class Record, std::size_t N>
const SwitchRow<Record>* rowAt(const std::array<SwitchRow<Record>, N>& rows, int row) {
    // The sign is tested before the cast, because -1 as a size_t would be a huge number. Rows
    // outside the table give null.
    return row >= 0 && static_cast<std::size_t>(row) < N ? &rows[static_cast<std::size_t>(row)]
                                                         : nullptr;
}

template <class Record>
bool shownOn(const SwitchRow<Record>& row, const Record* record, const std::string* pending) {
    // A pending value wins over the record. If the friends row waits with "1", its onValue is "0",
    // so the switch shows off.
    if (pending)
        return *pending == row.onValue;
    // Until a record has arrived, a row without a pending change shows on.
    return !record || row.shownOn((record->*row.get)());
}

template <class Record>
void keep(const SwitchRow<Record>& row, std::shared_ptr<Record>& record, const std::string& value) {
    // A change can be saved although the settings never loaded, and then the record starts with
    // this one field set.
    if (!record)
        record = std::make_shared<Record>();
    (record.get()->*row.set)(value);
}

} // namespace

PrivacyViewController::PrivacyViewController() = default;

PrivacyViewController::~PrivacyViewController() = default;

void PrivacyViewController::viewDidLoad() {
    QZCommonTableViewController::viewDidLoad();
    setTitle(isPrivacy() ? "隐私设置" : "提醒设置");
    // Both the titles and the later choice of table come from m_type, so it must not change once
    // the view has loaded.
    m_tableData = isPrivacy() ? titlesOf(kPrivacyRows) : titlesOf(kRemindRows);
    m_tableView = SettingsStyle::groupedTable(*view(), this, this);
    const auto user = SignInPrompt::signedInUser();
    // Signed out, the switches are still listed, but nothing is loaded.
    if (!user) {
        SignInPrompt::show();
        return;
    }
    if (isPrivacy())
        gNetworkManager().getprivacy(user->userId(), this);
    else
        gNetworkManager().getRemind(user->userId(), this);
}

std::size_t PrivacyViewController::rowCount() const {
    return isPrivacy() ? kPrivacyRows.size() : kRemindRows.size();
}

int PrivacyViewController::numberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_tableData.size());
}

bool PrivacyViewController::isShownOn(int row) const {
    const std::string* pending = nullptr;
    // The list is in the order of sending, so running through to the end leaves the last match.
    for (const auto& save : m_pending)
        if (save.row == row)
            pending = &save.value; // the latest change of the row
    if (isPrivacy()) {
        const auto* switchRow = rowAt(kPrivacyRows, row);
        return switchRow && shownOn(*switchRow, m_privacyStatus.get(), pending);
    }
    const auto* switchRow = rowAt(kRemindRows, row);
    return switchRow && shownOn(*switchRow, m_remindStatus.get(), pending);
}

std::shared_ptr<platform::TableViewCell>
PrivacyViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                             platform::IndexPath indexPath) {
    const auto index = rowIndex(indexPath);
    auto cell = TitleCell::dequeue(tableView, index < m_tableData.size() ? m_tableData[index] : "",
                                   platform::TableViewCellAccessoryType::None);
    // A reused cell can still hold the switch of an earlier row. Without this removal the switches
    // would pile up, and an old one would act for the wrong row.
    const auto shown = cell->contentView()->subviews(); // a copy: removing changes the list
    for (const auto& sub : shown)
        if (std::dynamic_pointer_cast<platform::Switch>(sub))
            sub->removeFromSuperview();
    const int row = indexPath.row;
    auto toggle = std::make_shared<platform::Switch>(platform::Rect{260, 8, 50, 34});
    toggle->setName("switch" + std::to_string(row));
    toggle->setBackgroundColor(platform::Color::clearColor());
    toggle->setTag(row);
    toggle->setOn(isShownOn(row), false);
    // The action is stored in the switch itself, so capturing a shared pointer would make the
    // switch keep itself alive.
    std::weak_ptr<platform::Switch> weak = toggle;
    toggle->addAction(platform::ControlEvent::ValueChanged, [this, row, weak] {
        if (const auto shown = weak.lock())
            privacySwitchAction(row, shown->isOn());
    });
    cell->contentView()->addSubview(toggle);
    return cell;
}

double PrivacyViewController::heightForHeaderInSection(platform::TableView&, int) {
    return 20;
}

void PrivacyViewController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                    platform::IndexPath indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
}

// Sends one change and returns without waiting. Several can be on their way at once, even for the
// same row, each with its own entry in m_pending.
void PrivacyViewController::privacySwitchAction(int tag, bool on) {
    if (tag < 0 || static_cast<std::size_t>(tag) >= rowCount())
        return;
    const auto user = SignInPrompt::signedInUser();
    if (!user) {
        SignInPrompt::show();
        // The user has already moved the switch, so the reload draws it again from isShownOn,
        // which knows nothing of this change.
        m_tableView->reloadData();
        return;
    }
    const auto index = static_cast<std::size_t>(tag);
    std::shared_ptr<NetworkHeader> header;
    std::string value;
    if (isPrivacy()) {
        const auto& row = kPrivacyRows[index];
        value = on ? row.onValue : row.offValue;
        // Only the changed field gets a value. Turning on the friends row, index 1, sends "", "0",
        // "", "".
        std::array<std::string, kPrivacyRows.size()> fields;
        fields[index] = value;
        header = gNetworkManager().getUpdatePrivacy(user->userId(), fields[0], fields[1], fields[2],
                                                    fields[3], this);
    } else {
        const auto& row = kRemindRows[index];
        value = on ? row.onValue : row.offValue;
        std::array<std::string, kRemindRows.size()> fields;
        fields[index] = value;
        header = gNetworkManager().getUpdateRemind(user->userId(), fields[0], fields[1], fields[2],
                                                   this);
    }
    // Recorded with the value that was sent, because the answer is matched by request and the row
    // may have been switched again by then.
    if (header)
        m_pending.push_back({.header = header, .row = tag, .value = value});
}

// Called for confirmed changes only, so the record never holds a value that is still waiting.
void PrivacyViewController::keepSaved(int row, const std::string& value) {
    if (isPrivacy()) {
        if (const auto* switchRow = rowAt(kPrivacyRows, row))
            keep(*switchRow, m_privacyStatus, value);
    } else if (const auto* switchRow = rowAt(kRemindRows, row)) {
        keep(*switchRow, m_remindStatus, value);
    }
}

std::optional<PrivacyViewController::PendingSave>
PrivacyViewController::takePending(const NetworkHeader& header) {
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        // An expired request locks to null and so never matches.
        if (it->header.lock().get() == &header) {
            // Copied first, since erase destroys the entry.
            PendingSave save = *it;
            m_pending.erase(it);
            return save;
        }
    }
    return std::nullopt;
}

void PrivacyViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    switch (reqTypeOf(*header)) {
    case ReqType::Privacy:
        if (const auto* list = header->dataList<Privacy>(); list && !list->empty()) {
            // Only the first record of the list is used. Changes still pending keep showing over
            // it after the reload.
            m_privacyStatus = list->front();
            m_tableView->reloadData();
        }
        break;
    case ReqType::Remind:
        if (const auto* list = header->dataList<Remind>(); list && !list->empty()) {
            m_remindStatus = list->front();
            m_tableView->reloadData();
        }
        break;
    case ReqType::UpdatePrivacy:
    case ReqType::UpdateRemind:
        // No reload is needed, as the switch already shows the value. If a row was turned on and
        // then off quickly, the first answer stores the "on" value while the second entry, still
        // pending, keeps the switch off.
        if (const auto save = takePending(*header))
            keepSaved(save->row, save->value);
        break;
    default:
        break;
    }
}

void PrivacyViewController::networkFailed(const std::shared_ptr<NetworkHeader>& header) {
    const auto type = reqTypeOf(*header);
    if (type != ReqType::UpdatePrivacy && type != ReqType::UpdateRemind)
        return;
    // Taken out before the reload below, otherwise isShownOn would go on showing the refused
    // value.
    if (!takePending(*header))
        return;
    // An unknown outcome is no failure: the request manager says what it is
    if (!header->outcomeUnknown()) {
        const auto message = header->failureMessage();
        Dialog::simpleToast(message.empty() ? "设置保存失败" : message);
    }
    // Also done when the outcome is unknown. The switch returns to a later pending change of its
    // row if there is one, else to the loaded record.
    m_tableView->reloadData();
}
