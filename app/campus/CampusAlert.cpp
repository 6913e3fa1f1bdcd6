/*
 * Builds the alert for an empty search, shows it and keeps no reference to it.
 */
#include "app/campus/CampusAlert.h"

#include "platform/ui/AlertView.h"

#include <memory>

void CampusAlert::needSearchText() {
    std::make_shared<platform::AlertView>("", "请输入查询条件~", nullptr, "确定")->show();
}
