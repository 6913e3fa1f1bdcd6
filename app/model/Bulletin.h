#pragma once

#include <nlohmann/json.hpp>

#include "PXLibrary/PXTableBean.h"
#include "app/model/BulletinRecord.h"

// One news item or notice: a list row 80 points high.
class Bulletin final : public PXTableBean, public BulletinRecord {
public:
    Bulletin() = default;
    explicit Bulletin(const nlohmann::json& dict);

    void countHeight() override;
};
