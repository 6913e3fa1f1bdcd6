/*
 * Builds a bulletin row through BulletinRecord and sets its height to 80.
 */
#include "app/model/Bulletin.h"

Bulletin::Bulletin(const nlohmann::json& dict) : BulletinRecord(dict) {}

void Bulletin::countHeight() {
    setHeight(80);
}
