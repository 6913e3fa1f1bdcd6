#pragma once

#include "platform/ui/TableView.h"

#include <memory>
#include <vector>

// The data source of the plain decorative tables behind the account forms: fixed sections of
// empty default cells (reuse identifier "cellID"), each section with its header height.
class FormTableSource final : public platform::TableViewDataSource,
                              public platform::TableViewDelegate {
public:
    struct Section {
        int rows = 0;
        double headerHeight = 0;
    };

    explicit FormTableSource(std::vector<Section> sections);

    // A table at frame with these sections and rows of rowHeight; it does not scroll.
    std::shared_ptr<platform::TableView> makeTable(const platform::Rect& frame,
                                                   const std::string& name, double rowHeight);

    int numberOfSectionsInTableView(platform::TableView& tableView) override;
    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForHeaderInSection(platform::TableView& tableView, int section) override;

private:
    std::vector<Section> m_sections;
};
