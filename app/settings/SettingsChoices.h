#pragma once

#include "app/settings/ChoiceListViewController.h"

#include <vector>

class NetworkHeader;

// The choices of a list reply; none when the reply holds no list of that kind.
class SettingsChoices final {
public:
    SettingsChoices() = delete;
    static std::vector<Choice> areas(const NetworkHeader& header); // provinces, cities
};
