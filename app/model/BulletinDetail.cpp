/*
 * Builds a bulletin's detail by passing the JSON to BulletinRecord.
 */
#include "app/model/BulletinDetail.h"

BulletinDetail::BulletinDetail(const nlohmann::json& dict) : BulletinRecord(dict) {}
