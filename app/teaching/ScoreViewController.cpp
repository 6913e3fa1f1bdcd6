/*
 * Loads a student's terms, then the scores of one term, and shows them in a table. viewDidLoad
 * asks for the terms; their answer goes through regroupType, which fills the term list and
 * requests the scores of the first term. Later choices reach requestScore through chooseTerm. Both
 * paths empty the table first, and networkFinished fills it again when the answer belongs to the
 * latest tracked request. m_typeData and m_regroupTypeArr share row numbers, so one index finds
 * both a term and its label.
 */
#include "app/teaching/ScoreViewController.h"

#include "PXLibrary/TableFactory.h"
#include "PXLibrary/TableRows.h"
#include "app/api/CVNetworkManager.h"
#include "app/api/ReqType.h"
#include "app/model/SchoolYear.h"
#include "app/model/Score.h"
#include "app/teaching/ChoiceList.h"
#include "app/teaching/LoginAccount.h"
#include "app/teaching/ScoreCell.h"
#include "app/ui/CVUICreator.h"
#include "app/ui/Dialog.h"
#include "platform/ui/BarButtonItem.h"

#include <charconv>

namespace {

constexpr double kTermListWidth = 180;

// The whole number a text begins with (0 without one).
long long leadingNumber(const std::string& text) {
    // The start value matters: from_chars leaves it untouched when the text does not begin with a
    // number or the number is out of range, which gives the 0. It does not skip leading blanks
    // either.
    long long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

ScoreViewController::ScoreViewController() = default;

ScoreViewController::~ScoreViewController() = default;

void ScoreViewController::viewDidLoad() {
    QZCommonTableViewController::viewDidLoad();
    gNetworkManager().getSchoolYearDate(LoginAccount::current(), this);
    auto item = CVUICreator::createRightItemWithImage("sandwich", "", [this] { showTypeView(); });
    item->customView()->setName("termListButton");
    navigationItem().setRightBarButtonItem(item);

    const auto bounds = view()->bounds();
    m_tableView = TableFactory::makeScreenList(*view(), bounds, this, this);
    m_tableView->setRowHeight(44);

    // The list sits at the right edge, six rows (264 points) high: in a view 320 wide it starts at
    // x = 140.
    m_termList = std::make_unique<ChoiceList>(
        ChoiceList::Style{.name = "typeTableView",
                          .frame = {bounds.width - kTermListWidth, 0, kTermListWidth, 44 * 6},
                          .rowHeight = 44,
                          .fontSize = 14,
                          .shadow = platform::Shadow{.offset = {5, 3}, .opacity = 0.6}},
        [this](int row) { chooseTerm(row); });
    m_termList->addTo(*view());
    // The list starts hidden; the bar button brings it up through showTypeView.
    hiddenAction();
}

// The second year is computed from the first: "2013" gives "2013-2014". A term other than "1" or
// "2" has no name, so its label ends with the space after the years.
std::string ScoreViewController::termLabel(const SchoolYear& term) {
    const std::string years = term.year() + "-" + std::to_string(leadingNumber(term.year()) + 1);
    const std::string name = term.schoolTerm() == "2"   ? "下学期"
                             : term.schoolTerm() == "1" ? "上学期"
                                                        : "";
    return years + " " + name;
}

void ScoreViewController::regroupType(const std::vector<std::shared_ptr<SchoolYear>>& terms) {
    if (terms.empty())
        return;
    // A null term still gets a label, an empty one, because skipping it would shift the later
    // labels against the rows of m_typeData that chooseTerm looks up.
    for (const auto& term : terms)
        m_regroupTypeArr.push_back(term ? termLabel(*term) : std::string());
    m_termList->setLabels(m_regroupTypeArr);
    setTitle(m_regroupTypeArr.front());
    m_termList->setChecked(m_regroupTypeArr.front());
    // The first term is loaded without a tap, matching the title and check mark just set. If it is
    // null, no scores are requested.
    if (terms.front())
        requestScore(LoginAccount::current(), terms.front()->year(), terms.front()->schoolTerm());
}

void ScoreViewController::requestScore(const std::string& studentId, const std::string& year,
                                       const std::string& schoolTerm) {
    // The scores of the term shown so far do not stand under the new term's title.
    m_tableData.clear();
    m_tableView->reloadData();
    // Tracking lets networkFinished and networkFailed tell this request from an earlier one. If
    // the user picks a second term before the first has answered, the late answer is dropped
    // instead of appearing under the wrong title.
    m_scores.track(gNetworkManager().getScoreDate(studentId, year, schoolTerm, this));
    showWaitProgress();
}

void ScoreViewController::showTypeView() {
    m_termList->show();
}

void ScoreViewController::hiddenAction() {
    m_termList->hide();
}

void ScoreViewController::chooseTerm(int row) {
    const auto term = recordAt(m_typeData, {0, row});
    // Without a term or a label for the row, nothing changes and the list stays open. A negative
    // row becomes a huge number in the cast, so it fails the size test too.
    if (!term || static_cast<std::size_t>(row) >= m_regroupTypeArr.size())
        return;
    const std::string label = m_regroupTypeArr[static_cast<std::size_t>(row)];
    m_termList->setChecked(label);
    setTitle(label);
    requestScore(LoginAccount::current(), term->year(), term->schoolTerm());
    hiddenAction();
}

void ScoreViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    if (!header)
        return;
    switch (reqTypeOf(*header)) {
    case ReqType::SchoolYear:
        // A missing or empty list of terms leaves the title, the list and the table as they are.
        if (const auto* terms = header->dataList<SchoolYear>(); terms && !terms->empty()) {
            m_typeData = *terms;
            regroupType(m_typeData);
        }
        break;
    case ReqType::Score:
        // An outdated answer leaves before hideWaitProgress, because the progress display now
        // belongs to the newer request.
        if (!m_scores.isCurrent(*header))
            return;
        hideWaitProgress();
        // With no scores the table simply stays empty, since requestScore has already cleared it.
        if (const auto* scores = header->dataList<Score>(); scores && !scores->empty()) {
            m_tableData = *scores;
            m_tableView->reloadData();
        }
        break;
    default:
        break;
    }
}

void ScoreViewController::networkFailed(const std::shared_ptr<NetworkHeader>& header) {
    // A failed term request is passed over because the wait display is started by requestScore
    // alone; an outdated score failure must not end the wait for the current one.
    if (header && reqTypeOf(*header) == ReqType::Score && m_scores.isCurrent(*header))
        hideWaitProgress();
}

int ScoreViewController::numberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_tableData.size());
}

std::shared_ptr<platform::TableViewCell>
ScoreViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                           platform::IndexPath indexPath) {
    auto cell = reusableCell<ScoreCell>(tableView);
    if (const auto score = recordAt(m_tableData, indexPath))
        cell->showScore(*score);
    return cell;
}

void ScoreViewController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                  platform::IndexPath indexPath) {
    // Tapping a row has no effect beyond removing its highlight.
    tableView.deselectRowAtIndexPath(indexPath, true);
}
