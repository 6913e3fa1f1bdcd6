#pragma once

#include "app/campus/CampusListController.h"

#include <string>

// The people found for a search text, one page of up to 100.
class AddressBookTableController final : public CampusListController {
public:
    static constexpr std::uint32_t kPageSize = 100;

    bool refreshAction() override;
    bool moreAction() override;

    const std::string& searchStr() const { return m_searchStr; }
    void setSearchStr(const std::string& text) { m_searchStr = text; }

protected:
    void viewDidLoad() override;

private:
    std::string m_searchStr;
};
