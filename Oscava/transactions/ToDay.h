#pragma once

#include "Oscava/transactions/TrjnListViewController.h"

namespace oscava {

// Today's transactions "当日流水查询".
class ToDay final : public TrjnListViewController {
protected:
    TrjnListStyle style() const override;
};

} // namespace oscava
