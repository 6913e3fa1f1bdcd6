#pragma once

#include "app/base/QZCommonTableViewController.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <string>

class Alumnus;
class AlumnusDetial;

// "校友会详情": an association's picture, name, creation date, member count and description;
// the member row opens its member list.
class AlumunsDetialViewController final : public QZCommonTableViewController,
                                          public platform::TableViewDataSource,
                                          public platform::TableViewDelegate {
public:
    AlumunsDetialViewController();
    ~AlumunsDetialViewController() override;

    const std::shared_ptr<Alumnus>& detialAlumnus() const { return m_detialAlumnus; }
    void setDetialAlumnus(std::shared_ptr<Alumnus> alumnus) {
        m_detialAlumnus = std::move(alumnus);
    }
    const std::shared_ptr<AlumnusDetial>& alumnsInfo() const { return m_alumnsInfo; }
    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }

    // The detail text of a row for the association; "" outside the rows that have one.
    static std::string detailOf(const AlumnusDetial& info, platform::IndexPath indexPath);
    // The description row's height: the whole text in 15 points within 200, at least 36, + 10.
    static double introductionHeight(const std::string& introduction);

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

    int numberOfSectionsInTableView(platform::TableView& tableView) override;
    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForRowAtIndexPath(platform::TableView& tableView,
                                   platform::IndexPath indexPath) override;
    double heightForHeaderInSection(platform::TableView& tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<platform::TableView> m_tableView;
    std::shared_ptr<Alumnus> m_detialAlumnus;
    std::shared_ptr<AlumnusDetial> m_alumnsInfo;
};
