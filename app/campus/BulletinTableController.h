/*
 * Declares a list controller that holds the category its refresh asks for. setSelectedType only
 * stores the category, so the caller must start a refresh before the list follows it.
 */
#pragma once

#include "app/campus/CampusListController.h"

#include <memory>

class BulletinType;

// The bulletins of one category, one page of up to 20.
class BulletinTableController final : public CampusListController {
public:
    bool refreshAction() override;
    bool moreAction() override;

    const std::shared_ptr<BulletinType>& selectedType() const { return m_selectedType; }
    void setSelectedType(std::shared_ptr<BulletinType> type) { m_selectedType = std::move(type); }

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<BulletinType> m_selectedType;
};
