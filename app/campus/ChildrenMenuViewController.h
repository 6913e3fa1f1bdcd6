/*
 * Declares a screen that holds a list of menus and can serve a table as both its data source and
 * its delegate. The menus come in through setMenus, and the table is kept in m_tableView.
 */
#pragma once

#include "app/base/CVBaseViewController.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <vector>

class Menu;

// The sub-modules of a server menu module, each with its icon; a web module opens its page.
class ChildrenMenuViewController final : public CVBaseViewController,
                                         public platform::TableViewDataSource,
                                         public platform::TableViewDelegate {
public:
    void backAction();

    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForRowAtIndexPath(platform::TableView& tableView,
                                   platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

    const std::vector<std::shared_ptr<Menu>>& menus() const { return m_menus; }
    // Replaces the whole list but does not touch the table, so after the table has loaded a new
    // list shows only once it reloads.
    void setMenus(std::vector<std::shared_ptr<Menu>> menus) { m_menus = std::move(menus); }
    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }

protected:
    void viewDidLoad() override;

private:
    // Entries are shared pointers, so a menu stays alive while this list holds it.
    std::vector<std::shared_ptr<Menu>> m_menus;
    std::shared_ptr<platform::TableView> m_tableView;
};
