#pragma once

#include "app/campus/CampusListController.h"

#include <string>

// The departments of the department id "2" as a bean-driven list of one page.
class YellowPageTableController final : public CampusListController {
public:
    bool refreshAction() override;
    bool moreAction() override;

    const std::string& searchStr() const { return m_searchStr; }
    void setSearchStr(const std::string& text) { m_searchStr = text; }

protected:
    void viewDidLoad() override;

private:
    std::string m_searchStr;
};
