#pragma once

#include <string>

#include "Oscava/net/HttpDownLoadData.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace oscava {

// A list screen of the module: tables fed by the screen's card client, a back button that pops
// the screen and banners over the foot of the view.
class CardListViewController : public platform::ViewController,
                               public HttpDownLoadDataDelegate,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate {
public:
    // The top bar's back button: pops the screen, animated.
    void leftBarButtonItemClicked();

protected:
    // The failure banner for text, the view's width wide, its foot 50 above the view's bottom.
    void banner(const std::string& text);
};

} // namespace oscava
