#pragma once

// The alerts the campus search screens share.
class CampusAlert final {
public:
    CampusAlert() = delete;

    // "请输入查询条件~" without title, with the single button "确定".
    static void needSearchText();
};
