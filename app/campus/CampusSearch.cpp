/*
 * Handles the start and the end of a search for a bar passed in by the caller, and keeps no state.
 */
#include "app/campus/CampusSearch.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/SearchBar.h"

#include <memory>

void CampusSearch::beginEditing(platform::SearchBar& searchBar) {
    searchBar.setShowsCancelButton(true);
    // Finds the cancel button by its type among the direct subviews, so it must run after the
    // button has been switched on.
    for (const auto& view : searchBar.subviews())
        if (auto* button = dynamic_cast<platform::Button*>(view.get()))
            button->setTitle("取消");
}

std::string CampusSearch::take(platform::SearchBar& searchBar) {
    const std::string text = searchBar.text();
    // The alert does not stop the caller, who still receives the empty text and has to test for
    // it.
    if (text.empty())
        std::make_shared<platform::AlertView>("", "请输入查询条件~", nullptr, "确定")->show();
    searchBar.resignFirstResponder();
    return text;
}
