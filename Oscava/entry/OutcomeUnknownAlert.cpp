/*
 * Shows a one-button alert without a click handler; its wording comes whole from the write's
 * outcomeUnknown text.
 */
#include "Oscava/entry/OutcomeUnknownAlert.h"

#include "Oscava/net/CardWrites.h"
#include "platform/ui/AlertView.h"

#include <memory>

namespace oscava {

void OutcomeUnknownAlert::show(const CardWrite& write) {
    std::make_shared<platform::AlertView>("提示", write.outcomeUnknown, nullptr, "确定")->show();
}

} // namespace oscava
