#pragma once

#include <memory>

#include "platform/ui/TableView.h"

namespace oscava {

// The grouped table of the detail screens: clear, on a "bgrepeat" background view, named
// "tableView".
class InfoTable final {
public:
    static std::shared_ptr<platform::TableView> make(const platform::Rect& frame,
                                                     platform::TableViewDataSource* dataSource,
                                                     platform::TableViewDelegate* delegate);
};

} // namespace oscava
