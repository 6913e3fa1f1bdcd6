/*
 * Declares the member list screen, which is the data source and delegate of its own table. The
 * association or group id and the type flag are given first, by setter or by setting name; loading
 * the view then sends the request, and the reply fills the rows that the table methods read.
 */
#pragma once

#include "app/base/QZCommonTableViewController.h"
#include "app/base/ScreenSettings.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <string>
#include <vector>

// "成员列表": the members of an alumni association, or with the type flag "Group" those of a
// class group; a member opens that person's profile. Settings by name: "aid", "typeFlag".
class numberViewController final : public QZCommonTableViewController,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate,
                                   public ScreenSettings {
public:
    // Matched exactly, including case: "group" would request the association list.
    static constexpr const char* kGroup = "Group";

    // What a row shows and whose profile it opens.
    struct Member {
        // Passed on as the profile screen's uid when the row is tapped; it is not shown in the
        // row.
        std::string userId;
        std::string name;
        std::string head;
    };

    numberViewController();
    ~numberViewController() override;

    const std::string& aid() const { return m_aid; }
    void setAid(std::string value) { m_aid = std::move(value); }
    const std::string& typeFlag() const { return m_typeFlag; }
    void setTypeFlag(std::string value) { m_typeFlag = std::move(value); }
    const std::vector<Member>& tableData() const { return m_tableData; }
    // Null until viewDidLoad has run.
    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }

    void setSetting(const std::string& name, const std::string& value) override;

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForRowAtIndexPath(platform::TableView& tableView,
                                   platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;

private:
    std::string m_aid;
    // Read both when the request is sent and when its reply is parsed, so changing it in between
    // would read the reply as the wrong record type.
    std::string m_typeFlag;
    std::shared_ptr<platform::TableView> m_tableView;
    // One element per row, in reply order. It is replaced as a whole by a reply that has members,
    // so a failed or empty one leaves it unchanged.
    std::vector<Member> m_tableData;
};
