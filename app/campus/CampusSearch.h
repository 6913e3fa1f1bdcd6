#pragma once

#include <string>

namespace platform {
class SearchBar;
} // namespace platform

// What the campus search bars share.
class CampusSearch final {
public:
    CampusSearch() = delete;

    // The bar shows its cancel button, titled "取消".
    static void beginEditing(platform::SearchBar& searchBar);
    // The text searched for; an empty one gets the alert "请输入查询条件~". The keyboard goes.
    static std::string take(platform::SearchBar& searchBar);
};
