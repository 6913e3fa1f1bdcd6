/*
 * Lists subsidy records page by page, with a footer row below them. Loading the view resets the
 * list state and requests page 1; each reply is handed to appendPage together with m_dataArray,
 * and the cells are filled from that array. A failure places a picture that can be tapped to ask
 * again. The request reads m_page at the moment it is sent, so the page must be set before
 * startDownLoad.
 */
#include "Oscava/standalone/AllSubsidyTrjnViewController.h"

#include "Oscava/entry/Tool.h"
#include "Oscava/net/CardJson.h"
#include "Oscava/net/CardServer.h"
#include "Oscava/standalone/GlideCell.h"
#include "PXLibrary/TableRows.h"
#include "platform/WhileAlive.h"

namespace oscava {
namespace {

constexpr const char* kRecordCell = "GlideCell";

// Splits at each '-', ' ' or '/'. "2016-03-05 10:20:30" gives "2016", "03", "05" and "10:20:30".
// There is always at least one part, empty for empty text, and two separators in a row give an
// empty part between them.
std::vector<std::string> dateParts(const std::string& text) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == '-' || c == ' ' || c == '/')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

} // namespace

void AllSubsidyTrjnViewController::viewDidLoad() {
    buildList("补助流水");
    m_dataArray.clear();
    m_mString = kLoadMore;
    m_page = 1;
    startDownLoad();
}

void AllSubsidyTrjnViewController::startDownLoad() {
    // Only the first call hides the failure picture and starts the spinner; later calls reuse the
    // client and leave both to the caller.
    if (!m_hd) {
        m_hd = std::make_unique<HttpDownLoadData>();
        m_hd->setDelegate(this);
        m_faildImage.hide();
        m_aiv.start(*view());
    }
    m_hd->downLoadDataWithUrl(CardServer::url("/Api/Card/GetAllSubsidyTrjn"),
                              {CardServer::storedField("account", CardServer::kAccountKey),
                               platform::FormField::text("pageIndex", std::to_string(m_page)),
                               platform::FormField::text("pageSize", "10"),
                               CardServer::tokenField()},
                              kSubsidyTag);
}

void AllSubsidyTrjnViewController::downLoadComplete(HttpDownLoadData& client) {
    m_faildImage.hide();
    m_aiv.stop();
    // Set before the early return, so an empty reply also counts as an ended download.
    m_mIsEglstDownLoad = true;
    if (client.mData().empty() || client.mNumber() != kSubsidyTag)
        return;
    appendPage(m_dataArray, client.mData());
}

void AllSubsidyTrjnViewController::downLoadFaild(HttpDownLoadData&) {
    auto& root = *view();
    const auto bounds = root.bounds();
    // The last argument tells whether the list is still empty, so a failure on the first page can
    // be told from one on a later page.
    m_faildImage.place(root, bounds.width, bounds.height,
                       platform::whileAlive(this, &AllSubsidyTrjnViewController::tapPress),
                       m_dataArray.empty());
    m_aiv.stop();
    pageFailed();
}

void AllSubsidyTrjnViewController::placeLoadingSpinner() {
    const auto bounds = view()->bounds();
    m_aiv.moveTo({bounds.width / 2 - 60, bounds.height - 22});
    m_aiv.start(*view());
}

// Starts the spinner itself, because startDownLoad does so only while no client exists.
void AllSubsidyTrjnViewController::tapPress() {
    m_faildImage.hide();
    m_aiv.start(*view());
    startDownLoad();
}

std::shared_ptr<platform::TableViewCell>
AllSubsidyTrjnViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                                    platform::IndexPath indexPath) {
    if (indexPath.section == 0) {
        const auto row = indexIn(m_dataArray, indexPath.row);
        if (!row)
            return nullptr;
        auto cell = reusableCell<GlideCell>(tableView, kRecordCell);
        fillCell(*cell, m_dataArray[*row]);
        return cell;
    }
    return footerCell(tableView);
}

// With at least three date parts the first goes on one line and the next two on another:
// "2016-03-05 10:20:30" shows as "2016" and "03/05", the time being dropped. A text such as
// "20160305" has one part and is shown whole, with the second label emptied so that a reused cell
// keeps no old day.
void AllSubsidyTrjnViewController::fillCell(GlideCell& cell, const SubsidyTrjnModel& record) {
    const auto parts = dateParts(CardJson::text(record.JndateTime()));
    const bool hasDay = parts.size() >= 3;
    cell.titleLabel()->setText(hasDay ? parts[0] : CardJson::text(record.JndateTime()));
    cell.title2Label()->setText(hasDay ? parts[1] + "/" + parts[2] : std::string());
    cell.title3Label()->setText(CardJson::text(record.FromAccount()));
    cell.title4Label()->setText(CardJson::text(record.SysName()));
    cell.title5Label()->setText(CardJson::text(record.TranName()));
    cell.title6Label()->setText(CardJson::text(record.SubType()));
    cell.title7Label()->setText("¥" + Tool::amountText(record.SubAmt()));
    // The status is compared as text, so only exactly "3" passes true.
    cell.showState(CardJson::text(record.Subjnstatus()) == "3");
}

// Section 0 holds the records; the footer row has the fixed height of 44.
double AllSubsidyTrjnViewController::heightForRowAtIndexPath(platform::TableView&,
                                                             platform::IndexPath indexPath) {
    return indexPath.section == 0 ? GlideCell::kHeight : 44;
}

} // namespace oscava
