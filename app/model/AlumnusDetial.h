#pragma once

#include <nlohmann/json.hpp>

#include "app/model/Alumnus.h"

// One alumni association in detail.
class AlumnusDetial final : public Alumnus {
public:
    AlumnusDetial() = default;
    explicit AlumnusDetial(const nlohmann::json& dict);
};
