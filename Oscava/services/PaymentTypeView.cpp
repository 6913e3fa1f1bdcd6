/*
 * Fills a single-choice list from one server request and reports each tap to a delegate. Loading
 * the view builds a hidden table and starts the request; the reply rebuilds m_paymentTypes with
 * the campus card in front, works out which row to tick and shows the table. A tap moves the tick
 * and passes the account on. The name and account to tick must be set before the reply comes,
 * because the starting row is worked out there.
 */
#include "Oscava/services/PaymentTypeView.h"

#include "Oscava/entry/Nav.h"
#include "Oscava/net/CardJson.h"
#include "Oscava/net/CardServer.h"
#include "Oscava/records/ClassUtils.h"
#include "Oscava/records/GetsJSONValues.h"
#include "PXLibrary/TableFactory.h"
#include "PXLibrary/TableRows.h"
#include "platform/WhileAlive.h"
#include "platform/ui/ToastOverlay.h"

namespace oscava {
namespace {
// Passed along with the account request as its tag.
constexpr int kAccountsTag = 4;
constexpr const char* kCell = "cell";
constexpr double kToastSeconds = 3;
} // namespace

PaymentTypeView::PaymentTypeView() {
    setTitle("选择绑定卡");
}

// Builds the record by hand with a name and an acctype only; no account number is given. It is
// both the list's first entry and the transfer form's starting target, so the two compare equal.
EaccInfoModel PaymentTypeView::campusCard() {
    return ClassUtils::getModel<EaccInfoModel>({{"name", "校园卡"}, {"acctype", "card"}});
}

void PaymentTypeView::viewDidLoad() {
    ViewController::viewDidLoad();
    auto& root = *view();
    const auto bounds = root.bounds();
    root.addSubview(Nav::initWith2("", bounds.width,
                                   platform::whileAlive(static_cast<ViewController*>(this),
                                                        &ViewController::barButtonItemClicked)));
    root.addSubview(Nav::titleLabel(title(), bounds.width));
    m_tableView = TableFactory::make({.frame = {0, 66, bounds.width, bounds.height - 66},
                                      .dataSource = this,
                                      .delegate = this,
                                      .name = "tableView",
                                      .backgroundColor = platform::Color::clearColor(),
                                      .parent = &root});
    // Hidden until the reply has filled m_paymentTypes, so no empty list shows behind the spinner.
    m_tableView->setHidden(true);
    root.bringSubviewToFront(aiv().get());
    startDownLoad(kAccountsTag);
}

// The client is made on the first call and kept, so its delegate is set once.
void PaymentTypeView::startDownLoad(int tag) {
    if (!m_hd) {
        m_hd = std::make_unique<HttpDownLoadData>();
        m_hd->setDelegate(this);
    }
    m_hd->downLoadDataWithUrl(
        CardServer::url("/Api/Card/GetEaccInfo"),
        {CardServer::storedField("account", CardServer::kAccountKey), CardServer::tokenField()},
        tag);
}

// The list starts afresh with each reply, so a repeated request leaves no duplicates. Row 0 is the
// campus card even when the reply yields no accounts.
void PaymentTypeView::downLoadComplete(HttpDownLoadData& client) {
    m_paymentTypes = {campusCard()};
    for (auto& account : GetsJSONValues::tranHttpDataToModel<EaccInfoModel>(client.mData()))
        m_paymentTypes.push_back(std::move(account));
    // Must follow the filling of the list and come before the reload, since the cells read
    // m_checkedRow.
    m_checkedRow = checkedRowOf(m_paymentTypes);
    m_tableView->reloadData();
    m_tableView->setHidden(false);
    aiv()->stopAnimating();
}

// The table is left as it was: after a failed first request it stays hidden and only the toast
// tells why.
void PaymentTypeView::downLoadFaild(HttpDownLoadData&) {
    aiv()->stopAnimating();
    platform::ToastOverlay::showStatus("绑定卡信息获取失败", kToastSeconds);
}

// Looks for the exact account first and for the name only when that finds nothing. If rows 1 and 2
// share a name and the checked account is the one in row 2, the result is 2, where the name alone
// would give 1. No match gives nullopt and no tick.
std::optional<std::size_t>
PaymentTypeView::checkedRowOf(const std::vector<EaccInfoModel>& accounts) const {
    const auto same = [](const EaccInfoModel& a, const EaccInfoModel& b) {
        return a.acctype() == b.acctype() && a.account() == b.account() && a.name() == b.name();
    };
    if (m_checkedAccount)
        for (std::size_t row = 0; row < accounts.size(); ++row)
            if (same(accounts[row], *m_checkedAccount))
                return row;
    for (std::size_t row = 0; row < accounts.size(); ++row)
        if (CardJson::text(accounts[row].name()) == m_checkmark)
            return row;
    return std::nullopt;
}

int PaymentTypeView::numberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_paymentTypes.size());
}

std::shared_ptr<platform::TableViewCell>
PaymentTypeView::cellForRowAtIndexPath(platform::TableView& tableView,
                                       platform::IndexPath indexPath) {
    const auto row = indexIn(m_paymentTypes, indexPath.row);
    if (!row)
        return nullptr;
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCell);
    if (!cell)
        cell =
            std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default, kCell);
    const auto name = CardJson::text(m_paymentTypes[*row].name());
    cell->textLabel()->setText(name);
    // An empty m_checkedRow equals no row number, so every cell then gets None. Setting None also
    // clears a tick left on a reused cell.
    cell->setAccessoryType(*row == m_checkedRow ? platform::TableViewCellAccessoryType::Checkmark
                                                : platform::TableViewCellAccessoryType::None);
    return cell;
}

void PaymentTypeView::didSelectRowAtIndexPath(platform::TableView& tableView,
                                              platform::IndexPath indexPath) {
    const auto row = indexIn(m_paymentTypes, indexPath.row);
    if (!row)
        return;
    // A copy, so the record handed to the delegate does not depend on the list while the reload
    // and the callback run.
    const auto account = m_paymentTypes[*row];
    m_checkmark = CardJson::text(account.name());
    m_checkedRow = *row;
    tableView.reloadData();
    if (auto* delegate = m_delegate.get())
        delegate->paymentType(account);
}

} // namespace oscava
