#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// The base of the records shown by bean-driven lists: each carries its own row height.
class PXTableBean {
public:
    virtual ~PXTableBean();

    // Sets the row height; here nothing.
    virtual void countHeight();
    // Fills the record from a stored dictionary; here nothing.
    virtual void fillDataWithDict(const nlohmann::json& dict);
    // The record as a dictionary to store; here null.
    virtual nlohmann::json toDict() const;
    // Fills the record from what the preferences store holds under dataCacheKey, if anything.
    void loadData();
    // Stores toDict under dataCacheKey (a null dictionary removes the key).
    void saveData() const;

    float height() const { return m_height; }
    void setHeight(float height) { m_height = height; }
    const std::string& cacheKey() const { return m_cacheKey; }
    void setCacheKey(std::string cacheKey) { m_cacheKey = std::move(cacheKey); }
    std::uint32_t idx() const { return m_idx; }
    void setIdx(std::uint32_t idx) { m_idx = idx; }
    const std::optional<std::string>& dataCacheKey() const { return m_dataCacheKey; }
    void setDataCacheKey(std::optional<std::string> key) { m_dataCacheKey = std::move(key); }

protected:
    PXTableBean() = default;
    PXTableBean(const PXTableBean&) = default;
    PXTableBean& operator=(const PXTableBean&) = default;

private:
    float m_height = 0;
    std::string m_cacheKey;
    std::uint32_t m_idx = 0;
    std::optional<std::string> m_dataCacheKey;
};
