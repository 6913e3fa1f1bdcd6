/*
 * Sets up the inherited form with an image title, its own texts, the request path and tag 8,
 * adding no behaviour.
 */
#include "Oscava/services/SetCardLostViewController.h"

namespace oscava {

SetCardLostViewController::SetCardLostViewController()
    : CardLossViewController({.titleImage = "topbartext_xykgs",
                              .caption = "校园卡查询密码:",
                              .buttonTitle = "挂 失",
                              .path = "/Api/Card/SetCardLost",
                              .tag = 8}) {}

} // namespace oscava
