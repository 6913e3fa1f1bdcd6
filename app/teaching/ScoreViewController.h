/*
 * Declares the score screen, which serves its own table and receives the answers to two kinds of
 * request, terms and scores. The terms are kept twice, as records and as display labels, and a row
 * chosen in the list indexes both. requestScore can be called directly or is reached through
 * chooseTerm; either way it needs the table that viewDidLoad creates.
 */
#pragma once

#include "PXLibrary/SignedInScreen.h"
#include "app/base/CurrentRequest.h"
#include "app/base/QZCommonTableViewController.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <string>
#include <vector>

class ChoiceList;
class SchoolYear;
class Score;

// "成绩查询": a student's scores of one term, the term chosen from a check-marked list of the
// terms the student has.
class ScoreViewController final : public QZCommonTableViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate,
                                  public SignedInScreen {
public:
    ScoreViewController();
    // Defined in the source file, where ChoiceList is complete; the unique_ptr to it could not be
    // destroyed with the declaration above.
    ~ScoreViewController() override;

    // Empties the table at once and shows the wait display, so tableData is empty until the answer
    // arrives.
    void requestScore(const std::string& studentId, const std::string& year,
                      const std::string& schoolTerm);
    void showTypeView();
    void hiddenAction();
    // The row counts from 0 in the order the terms arrived; a row without a term is ignored.
    void chooseTerm(int row);
    // "2013-2014 上学期" for year 2013, term "1".
    static std::string termLabel(const SchoolYear& term);

    const std::vector<std::shared_ptr<Score>>& tableData() const { return m_tableData; }
    const std::vector<std::string>& regroupTypeArr() const { return m_regroupTypeArr; }
    // Dereferences the pointer unchecked, so it may be called only after viewDidLoad has made the
    // list.
    const ChoiceList& termList() const { return *m_termList; }
    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void regroupType(const std::vector<std::shared_ptr<SchoolYear>>& terms);

    std::shared_ptr<platform::TableView> m_tableView;
    std::unique_ptr<ChoiceList> m_termList;
    std::vector<std::shared_ptr<Score>> m_tableData;
    std::vector<std::shared_ptr<SchoolYear>> m_typeData;
    // Labels row for row with m_typeData; a null term holds an empty label to keep the two in
    // step.
    std::vector<std::string> m_regroupTypeArr;
    // The latest score request, against which score answers and failures are checked.
    CurrentRequest m_scores;
};
