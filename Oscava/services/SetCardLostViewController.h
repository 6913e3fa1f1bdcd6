#pragma once

#include "Oscava/services/CardLossViewController.h"

namespace oscava {

// Reports the card lost.
class SetCardLostViewController final : public CardLossViewController {
public:
    SetCardLostViewController();
};

} // namespace oscava
