#pragma once

#include "Oscava/services/CardLossViewController.h"

namespace oscava {

// Cancels the loss report "校园卡解挂".
class SetCardUnLostViewController final : public CardLossViewController {
public:
    SetCardUnLostViewController();
};

} // namespace oscava
