/*
 * Sets up the same inherited form with a text title, its own caption and button, another path and
 * tag 2.
 */
#include "Oscava/services/SetCardUnLostViewController.h"

namespace oscava {

SetCardUnLostViewController::SetCardUnLostViewController()
    : CardLossViewController({.titleLabel = "校园卡解挂",
                              .caption = "查询密码:",
                              .buttonTitle = "解 挂",
                              .path = "/Api/Card/SetCardUnLost",
                              .tag = 2}) {}

} // namespace oscava
