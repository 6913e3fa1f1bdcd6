/*
 * Fetches found cards page by page and shows them as card cells, followed by a footer row that
 * loads more. The base class owns the page number, the footer text and the flags that gate
 * loading; this class supplies the request, the record array and the cells. A reply is appended to
 * the array, and a failure goes through pageFailed, which steps the page back so that the same
 * page can be asked for again.
 */
#include "Oscava/account/NfixCard_ContentViewController.h"

#include "Oscava/account/SeizedCell.h"
#include "Oscava/net/CardJson.h"
#include "Oscava/net/CardServer.h"
#include "PXLibrary/TableRows.h"
#include "platform/WhileAlive.h"

namespace oscava {
namespace {

constexpr int kFoundCardsTag = 11;
constexpr const char* kCardCell = "SeizedCell";

// A card's value as the cell shows it: a missing or null value is empty text.
std::string shown(const nlohmann::json& value) {
    return value.is_null() ? std::string() : CardJson::text(value);
}

} // namespace

void NfixCard_ContentViewController::viewDidLoad() {
    buildList("拾卡信息");
    // The list state is set before the request goes out, since startDownLoad reads m_page: the
    // first request must ask for page 1.
    m_dataArray.clear();
    m_mString = kLoadMore;
    m_page = 1;
    startDownLoad();
}

void NfixCard_ContentViewController::startDownLoad() {
    m_aiv.start(*view());
    // A retry image left from an earlier failure is removed here too, because the footer row can
    // start a request without passing through tapPress.
    m_faildImage.hide();
    if (!m_hd)
        m_hd = std::make_unique<HttpDownLoadData>();
    m_hd->setDelegate(this);
    m_hd->downLoadDataWithUrl(CardServer::url("/Api/OscNotice/GetNFixCardList"),
                              {platform::FormField::text("pageIndex", std::to_string(m_page)),
                               platform::FormField::text("pageSize", "10")},
                              kFoundCardsTag);
}

void NfixCard_ContentViewController::downLoadComplete(HttpDownLoadData& client) {
    m_aiv.stop();
    if (client.mData().empty() || client.mNumber() != kFoundCardsTag)
        return;
    // Lets the footer row ask for the next page again; dataIsLoaded had cleared the flag when it
    // sent this request.
    m_mIsEglstDownLoad = true;
    appendPage(m_dataArray, client.mData());
}

void NfixCard_ContentViewController::downLoadFaild(HttpDownLoadData&) {
    auto& root = *view();
    const auto bounds = root.bounds();
    m_aiv.stop();
    // The last argument is true only while no record has been loaded.
    m_faildImage.place(root, bounds.width, bounds.height - 50,
                       platform::whileAlive(this, &NfixCard_ContentViewController::tapPress),
                       m_dataArray.empty());
    // If page 3 failed, this sets m_page back to 2, so the next footer tap asks for page 3 again.
    // A failed first page stays at 1.
    pageFailed();
}

void NfixCard_ContentViewController::placeLoadingSpinner() {
    const auto bounds = view()->bounds();
    // The spinner goes near the foot of the view, beside the footer row's text: a 320 by 480 view
    // gives 100, 469.
    m_aiv.moveTo({bounds.width / 2 - 60, bounds.height - 11});
}

void NfixCard_ContentViewController::tapPress() {
    m_faildImage.hide();
    startDownLoad();
}

std::shared_ptr<platform::TableViewCell>
NfixCard_ContentViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                                      platform::IndexPath indexPath) {
    // Section 0 holds the records, and the footer row is the only row outside it.
    if (indexPath.section == 0) {
        const auto row = indexIn(m_dataArray, indexPath.row);
        if (!row)
            return nullptr;
        auto cell = std::dynamic_pointer_cast<SeizedCell>(
            tableView.dequeueReusableCellWithIdentifier(kCardCell));
        // A cell is built only when the pool has none of this type, and the selection style is set
        // just once.
        if (!cell) {
            cell = std::make_shared<SeizedCell>(kCardCell);
            cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        }
        fillCell(*cell, m_dataArray[*row]);
        return cell;
    }
    return footerCell(tableView);
}

double NfixCard_ContentViewController::heightForRowAtIndexPath(platform::TableView&,
                                                               platform::IndexPath indexPath) {
    // The card picture in SeizedCell is 114 high, so a row of 134 leaves a gap of 20 under it.
    return indexPath.section == 0 ? 134 : 22;
}

double NfixCard_ContentViewController::heightForHeaderInSection(platform::TableView&, int) {
    return 11;
}

std::shared_ptr<platform::View>
NfixCard_ContentViewController::viewForHeaderInSection(platform::TableView& tableView, int) {
    // An empty view as high as heightForHeaderInSection returns, so that the header is only a gap;
    // change both together.
    return std::make_shared<platform::View>(platform::Rect{0, 0, tableView.bounds().width, 11});
}

std::string NfixCard_ContentViewController::finderText(const NFixCardModel& card) {
    // A null ToName becomes empty text in shown, so null, empty and "nil" all give the same line.
    const auto finder = shown(card.ToName());
    return finder.empty() || finder == "nil" ? "捡卡人: 无" : "捡卡人: " + finder;
}

void NfixCard_ContentViewController::fillCell(SeizedCell& cell, const NFixCardModel& card) {
    // All eight labels are written on each call, with empty text for null values, so a recycled
    // cell keeps nothing of its previous card.
    cell.titleLabel()->setText(shown(card.FromName()));
    cell.title2Label()->setText(shown(card.FromCardID()));
    cell.title3Label()->setText(shown(card.Sno()));
    cell.title4Label()->setText(shown(card.Addr()));
    cell.title5Label()->setText(finderText(card));
    cell.title6Label()->setText(shown(card.Email()));
    cell.title7Label()->setText(shown(card.Tel()));
    cell.title8Label()->setText(shown(card.Addr()));
}

} // namespace oscava
