/*
 * Moves a record to and from the preferences store by way of toDict and fillDataWithDict, which a
 * subclass overrides to have anything kept. Without a dataCacheKey, loading and saving do nothing.
 */
#include "PXLibrary/PXTableBean.h"

#include "platform/Preferences.h"

PXTableBean::~PXTableBean() = default;

void PXTableBean::countHeight() {}

void PXTableBean::fillDataWithDict(const nlohmann::json&) {}

nlohmann::json PXTableBean::toDict() const {
    return nullptr;
}

void PXTableBean::loadData() {
    if (!m_dataCacheKey)
        return;
    if (const auto stored = platform::Preferences::standard().objectForKey(*m_dataCacheKey))
        fillDataWithDict(*stored);
}

void PXTableBean::saveData() const {
    if (!m_dataCacheKey)
        return;
    auto& store = platform::Preferences::standard();
    const auto dict = toDict();
    // The base toDict returns null, so saving a record that does not override it clears its entry.
    if (dict.is_null())
        store.removeObjectForKey(*m_dataCacheKey);
    else
        store.setObject(*m_dataCacheKey, dict);
    store.synchronize();
}
