#pragma once

#include <string>
#include <vector>

// The years of entry offered by the year pickers: this Gregorian year back to 30 years before
// it, newest first, as decimal texts.
class EntryYears final {
public:
    EntryYears() = delete;
    static std::vector<std::string> list();
};
