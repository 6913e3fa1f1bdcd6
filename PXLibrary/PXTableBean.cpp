#include "PXLibrary/PXTableBean.h"

PXTableBean::~PXTableBean() = default;

void PXTableBean::countHeight() {}

void PXTableBean::fillDataWithDict(const nlohmann::json&) {}

nlohmann::json PXTableBean::toDict() const {
    return nullptr;
}
