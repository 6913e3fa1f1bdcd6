#include "app/settings/SettingsChoices.h"

#include "PXLibrary/NetworkHeader.h"
#include "app/model/Area.h"
#include "app/model/Faculty.h"
#include "app/model/Grade.h"

namespace {

template <class Record>
std::vector<Choice> choicesOf(const NetworkHeader& header, const std::string& (Record::*id)() const,
                              const std::string& (Record::*name)() const) {
    std::vector<Choice> choices;
    if (const auto* list = header.dataList<Record>())
        for (const auto& record : *list)
            if (record)
                choices.push_back({.id = (*record.*id)(), .name = (*record.*name)()});
    return choices;
}

} // namespace

std::vector<Choice> SettingsChoices::areas(const NetworkHeader& header) {
    return choicesOf(header, &Area::areaId, &Area::areaName);
}

std::vector<Choice> SettingsChoices::faculties(const NetworkHeader& header) {
    return choicesOf(header, &Faculty::facultyId, &Faculty::name);
}

std::vector<Choice> SettingsChoices::grades(const NetworkHeader& header) {
    return choicesOf(header, &Grade::classId, &Grade::name);
}
