#pragma once

#include "app/base/QZCommonTableViewController.h"
#include "platform/ui/TableView.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// One entry of a choice list: the id it saves and the name it shows.
struct Choice {
    std::string id;
    std::string name;
};

// The base of the profile's pickers (provinces, cities, faculties, classes): a list of names
// from one request; choosing one is the subclass's.
class ChoiceListViewController : public QZCommonTableViewController,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate {
public:
    ChoiceListViewController();
    ~ChoiceListViewController() override;

    const std::vector<Choice>& choices() const { return m_choices; }
    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }

    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForFooterInSection(platform::TableView& tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;
    // The entries of a reply are added to the list, which shows them.
    void addChoices(const std::vector<Choice>& choices);
    // The entry at this row of the list was tapped.
    virtual void didChoose(std::size_t row, const Choice& choice) = 0;

private:
    std::shared_ptr<platform::TableView> m_tableView;
    std::vector<Choice> m_choices;
};
