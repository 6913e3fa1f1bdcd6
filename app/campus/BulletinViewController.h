/*
 * Declares a screen that owns a category strip and the list controller beneath it. It receives the
 * category reply as a network delegate and the list's row taps as a table delegate. The type has
 * to be set before the view loads, because viewDidLoad uses it for the title, the stored list type
 * and the category request.
 */
#pragma once

#include "PXLibrary/PXTableDelegate.h"
#include "app/base/CVBaseViewController.h"

#include <memory>
#include <string>
#include <vector>

class BulletinTableController;
class BulletinType;

namespace platform {
class Button;
class ScrollView;
} // namespace platform

// A bulletin list by category: one button per category in a strip above the list of the chosen
// category's bulletins; a bulletin opens its page presented over the screen.
class BulletinViewController final : public CVBaseViewController, public PXTableDelegate {
public:
    static constexpr double kStripHeight = 35;
    static constexpr double kButtonWidth = 80;

    BulletinViewController();
    ~BulletinViewController() override;

    // Uses the strip and the list, so the view must have been loaded.
    void reloadDatas();
    // Expects a button of the strip, whose tag is its category's index; a tag out of range is
    // ignored.
    void bulletinTypeAction(const platform::Button& button);
    void backAction();

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;
    void DidSelectItem(PXTableController& table, const std::shared_ptr<PXTableBean>& item,
                       platform::IndexPath AtIndexPath) override;

    // "1" notices, "2" university news.
    const std::string& type() const { return m_type; }
    // Only stores the value; a call after the view has loaded does not request the categories
    // again.
    void setType(const std::string& type) { m_type = type; }
    const std::vector<std::shared_ptr<BulletinType>>& bulletinTypes() const {
        return m_bulletinTypes;
    }
    const std::vector<std::shared_ptr<platform::Button>>& typeBtns() const { return m_typeBtns; }
    const std::shared_ptr<platform::ScrollView>& typeContainer() const { return m_typeContainer; }
    const std::shared_ptr<BulletinTableController>& table() const { return m_table; }

protected:
    void viewDidLoad() override;

private:
    std::string m_type;
    // Never holds null, and after reloadDatas has the same order and length as m_typeBtns.
    std::vector<std::shared_ptr<BulletinType>> m_bulletinTypes;
    std::vector<std::shared_ptr<platform::Button>> m_typeBtns;
    std::shared_ptr<platform::ScrollView> m_typeContainer;
    std::shared_ptr<BulletinTableController> m_table;
};
