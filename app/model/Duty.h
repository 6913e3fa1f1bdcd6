/*
 * Declares a flat record in which every value is a string, dates and times included. It is filled
 * from a JSON object or through the setters, and the getters hand out the stored text as it is.
 * Nothing in the class parses, checks or compares the values, so code that needs a number or a
 * date must convert it itself.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// One entry of a teacher's teaching-progress schedule.
class Duty final {
public:
    // Leaves all the strings empty, ready for the setters.
    Duty() = default;
    // Reads the whole entry at once. Explicit, so a JSON value is not converted to a Duty by
    // accident.
    explicit Duty(const nlohmann::json& dict);

    // The getters return references into this object. Copy the string if it must outlive the entry
    // or survive a later call to the matching setter.
    const std::string& jszgh() const { return m_jszgh; }
    // The setters take their argument by value and move it in, so a caller that passes a temporary
    // or uses std::move saves a copy.
    void setJszgh(std::string value) { m_jszgh = std::move(value); }
    const std::string& jsxm() const { return m_jsxm; }
    void setJsxm(std::string value) { m_jsxm = std::move(value); }
    const std::string& xkkh() const { return m_xkkh; }
    void setXkkh(std::string value) { m_xkkh = std::move(value); }
    const std::string& kcdm() const { return m_kcdm; }
    void setKcdm(std::string value) { m_kcdm = std::move(value); }
    const std::string& kcmc() const { return m_kcmc; }
    void setKcmc(std::string value) { m_kcmc = std::move(value); }
    const std::string& xf() const { return m_xf; }
    void setXf(std::string value) { m_xf = std::move(value); }
    const std::string& zxs() const { return m_zxs; }
    void setZxs(std::string value) { m_zxs = std::move(value); }
    const std::string& kc() const { return m_kc; }
    void setKc(std::string value) { m_kc = std::move(value); }
    const std::string& zc() const { return m_zc; }
    void setZc(std::string value) { m_zc = std::move(value); }
    const std::string& rq() const { return m_rq; }
    void setRq(std::string value) { m_rq = std::move(value); }
    const std::string& skxs() const { return m_skxs; }
    void setSkxs(std::string value) { m_skxs = std::move(value); }
    const std::string& bz() const { return m_bz; }
    void setBz(std::string value) { m_bz = std::move(value); }
    const std::string& jdnr() const { return m_jdnr; }
    void setJdnr(std::string value) { m_jdnr = std::move(value); }
    const std::string& xs() const { return m_xs; }
    void setXs(std::string value) { m_xs = std::move(value); }
    const std::string& jslb() const { return m_jslb; }
    void setJslb(std::string value) { m_jslb = std::move(value); }
    const std::string& lrcjzgh() const { return m_lrcjzgh; }
    void setLrcjzgh(std::string value) { m_lrcjzgh = std::move(value); }
    const std::string& lc() const { return m_lc; }
    void setLc(std::string value) { m_lc = std::move(value); }
    const std::string& skdd() const { return m_skdd; }
    void setSkdd(std::string value) { m_skdd = std::move(value); }
    const std::string& xqjc() const { return m_xqjc; }
    void setXqjc(std::string value) { m_xqjc = std::move(value); }
    // The start and end are independent strings; no setter checks that one comes before the other.
    const std::string& startDate() const { return m_startDate; }
    void setStartDate(std::string value) { m_startDate = std::move(value); }
    const std::string& endDate() const { return m_endDate; }
    void setEndDate(std::string value) { m_endDate = std::move(value); }
    const std::string& time() const { return m_time; }
    void setTime(std::string value) { m_time = std::move(value); }

private:
    // Private because it exposes pointers to private members. A new member needs a row in this
    // table as well as its getter and setter, or it stays empty after reading JSON.
    static std::span<const PXRecordField<Duty>> fields();

    // The names match the JSON keys exactly, which keeps the table easy to check against this
    // list.
    std::string m_jszgh;
    std::string m_jsxm;
    std::string m_xkkh;
    std::string m_kcdm;
    std::string m_kcmc;
    std::string m_xf;
    std::string m_zxs;
    std::string m_kc;
    std::string m_zc;
    std::string m_rq;
    std::string m_skxs;
    std::string m_bz;
    std::string m_jdnr;
    std::string m_xs;
    std::string m_jslb;
    std::string m_lrcjzgh;
    std::string m_lc;
    std::string m_skdd;
    std::string m_xqjc;
    std::string m_startDate;
    std::string m_endDate;
    std::string m_time;
};
