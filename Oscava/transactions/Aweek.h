#pragma once

#include "Oscava/transactions/TrjnListViewController.h"

namespace oscava {

// The transactions of the six days before today "近一周流水".
class Aweek final : public TrjnListViewController {
protected:
    TrjnListStyle style() const override;
};

} // namespace oscava
