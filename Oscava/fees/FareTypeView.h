#pragma once

#include <string>

#include "Oscava/fees/ListBoxView.h"

namespace oscava {

// The pay-type picker of a fee form: rows {"Code", "Name"}. The first row is posted as the
// choice as soon as the list arrives; a list of one row is announced as the only one.
class FareTypeView : public ListBoxView {
public:
    void downLoad() override;
    void startDownLoad(int tag) override;
    void postNotification(const HttpDataItem& item) override;
    void toDetermineWhetherTheDataIsOnly() override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

    int row() const { return m_row; }

protected:
    FareTypeView(int tag, std::string path);
    void listArrived(const nlohmann::json& reply) override;
    bool isTicked(std::size_t row) const override;

private:
    int m_tag;
    std::string m_path;
    int m_row = 0;
};

} // namespace oscava
