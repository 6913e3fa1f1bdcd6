#include "Oscava/entry/OutcomeUnknownAlert.h"

#include "Oscava/net/CardWrites.h"
#include "platform/ui/AlertView.h"

#include <memory>

namespace oscava {

void OutcomeUnknownAlert::show() {
    std::make_shared<platform::AlertView>("提示", CardWrites::kOutcomeUnknown, nullptr, "确定")
        ->show();
}

} // namespace oscava
