#pragma once

#include <nlohmann/json.hpp>

#include "app/model/BulletinRecord.h"

// The detail of one news item or notice.
class BulletinDetail final : public BulletinRecord {
public:
    BulletinDetail() = default;
    explicit BulletinDetail(const nlohmann::json& dict);
};
