/*
 * Puts a question before the join: the alert's handler owns the caller's function and runs it only
 * for index 1, the "确定" button.
 */
#include "app/forum/ClubJoin.h"

#include "platform/ui/AlertView.h"

#include <memory>
#include <string>
#include <vector>

void ClubJoin::confirm(std::function<void()> join) {
    auto alert = std::make_shared<platform::AlertView>("友情提示", "申请加入该社团？", nullptr,
                                                       "取消", std::vector<std::string>{"确定"});
    alert->setClickHandler([join = std::move(join)](int index) {
        if (index == 1 && join)
            join();
    });
    alert->show();
}
