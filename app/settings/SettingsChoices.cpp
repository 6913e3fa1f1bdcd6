/*
 * Turns the Area records of a list reply into id and name choices in the reply's order, skipping
 * null entries; without such a list the result is empty.
 */
#include "app/settings/SettingsChoices.h"

#include "PXLibrary/NetworkHeader.h"
#include "app/model/Area.h"

std::vector<Choice> SettingsChoices::areas(const NetworkHeader& header) {
    std::vector<Choice> choices;
    if (const auto* list = header.dataList<Area>())
        for (const auto& area : *list)
            if (area)
                choices.push_back({.id = area->areaId(), .name = area->areaName()});
    return choices;
}
