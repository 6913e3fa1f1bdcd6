#pragma once

// Named by the README, as it says; GoneClass is named in this comment only.
class Kept {
public:
    void keep();
};
