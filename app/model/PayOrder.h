/*
 * Holds one donation order as strings; amounts, times and states keep the text form they were
 * given. MyPayList keeps its orders through shared_ptr, so a change made through one holder is
 * seen by the others. Getters lend references, and a setter replaces its one value without
 * adjusting related ones.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// One donation order as the main service returns it.
class PayOrder final {
public:
    // Makes an order with empty strings, which the setters can fill in whatever order suits the
    // caller.
    PayOrder() = default;
    // The members own their text, so dict need not outlive the constructor call.
    explicit PayOrder(const nlohmann::json& dict);

    const std::string& donorId() const { return m_donorId; }
    void setDonorId(std::string value) { m_donorId = std::move(value); }
    // In Alipay's terms this is the merchant's own order number and tradeNo the one Alipay
    // assigns, so the two are not interchangeable when looking up an order.
    const std::string& outTradeNo() const { return m_outTradeNo; }
    void setOutTradeNo(std::string value) { m_outTradeNo = std::move(value); }
    const std::string& tradeNo() const { return m_tradeNo; }
    void setTradeNo(std::string value) { m_tradeNo = std::move(value); }
    const std::string& sellerEmail() const { return m_sellerEmail; }
    void setSellerEmail(std::string value) { m_sellerEmail = std::move(value); }
    const std::string& alipayAccount() const { return m_alipayAccount; }
    void setAlipayAccount(std::string value) { m_alipayAccount = std::move(value); }
    // The fee of this one order, separate from the totalFee of MyPayList, which belongs to the
    // page. As text, "10" + "5" gives "105" and not 15, so convert before summing.
    const std::string& totalFee() const { return m_totalFee; }
    void setTotalFee(std::string value) { m_totalFee = std::move(value); }
    const std::string& paymentType() const { return m_paymentType; }
    void setPaymentType(std::string value) { m_paymentType = std::move(value); }
    const std::string& gmtCreate() const { return m_gmtCreate; }
    void setGmtCreate(std::string value) { m_gmtCreate = std::move(value); }
    // Kept as given: no parsing or time zone conversion happens on the way in or out.
    const std::string& gmtPayment() const { return m_gmtPayment; }
    void setGmtPayment(std::string value) { m_gmtPayment = std::move(value); }
    const std::string& notifyTime() const { return m_notifyTime; }
    void setNotifyTime(std::string value) { m_notifyTime = std::move(value); }
    const std::string& notifyType() const { return m_notifyType; }
    void setNotifyType(std::string value) { m_notifyType = std::move(value); }
    const std::string& tradeStatus() const { return m_tradeStatus; }
    void setTradeStatus(std::string value) { m_tradeStatus = std::move(value); }
    const std::string& faculty() const { return m_faculty; }
    void setFaculty(std::string value) { m_faculty = std::move(value); }
    const std::string& specialty() const { return m_specialty; }
    void setSpecialty(std::string value) { m_specialty = std::move(value); }
    const std::string& grade() const { return m_grade; }
    void setGrade(std::string value) { m_grade = std::move(value); }
    // Loaded from a key of its own and not put together from grade, so changing grade leaves it as
    // it is.
    const std::string& classGrade() const { return m_classGrade; }
    void setClassGrade(std::string value) { m_classGrade = std::move(value); }
    const std::string& name() const { return m_name; }
    void setName(std::string value) { m_name = std::move(value); }
    const std::string& mobile() const { return m_mobile; }
    void setMobile(std::string value) { m_mobile = std::move(value); }
    const std::string& createTime() const { return m_createTime; }
    void setCreateTime(std::string value) { m_createTime = std::move(value); }
    const std::string& userId() const { return m_userId; }
    void setUserId(std::string value) { m_userId = std::move(value); }
    // The underscore follows the key "notify_id" in the field table.
    const std::string& notify_id() const { return m_notify_id; }
    void setNotify_id(std::string value) { m_notify_id = std::move(value); }
    const std::string& notifyUrl() const { return m_notifyUrl; }
    void setNotifyUrl(std::string value) { m_notifyUrl = std::move(value); }
    // A string, not a bool. Even a text such as "0" is non-empty, so testing empty() does not read
    // the flag; compare the text itself.
    const std::string& isAnonymous() const { return m_isAnonymous; }
    void setIsAnonymous(std::string value) { m_isAnonymous = std::move(value); }
    // A plain string accessor like the others: it does not test whether the order or one of its
    // values is null. The text comes from the JSON key spelled "null".
    const std::string& null() const { return m_null; }
    void setNull(std::string value) { m_null = std::move(value); }
    const std::string& donateRemark() const { return m_donateRemark; }
    void setDonateRemark(std::string value) { m_donateRemark = std::move(value); }

private:
    // Static, so the constructor can fetch the table without relying on the state of the object it
    // is still filling.
    static std::span<const PXRecordField<PayOrder>> fields();

    // The table names these members by pointer, so reordering the declarations does not disturb
    // the mapping, while renaming one means changing its row and accessors too.
    std::string m_donorId;
    std::string m_outTradeNo;
    std::string m_tradeNo;
    std::string m_sellerEmail;
    std::string m_alipayAccount;
    std::string m_totalFee;
    std::string m_paymentType;
    std::string m_gmtCreate;
    std::string m_gmtPayment;
    std::string m_notifyTime;
    std::string m_notifyType;
    std::string m_tradeStatus;
    std::string m_faculty;
    std::string m_specialty;
    std::string m_grade;
    std::string m_classGrade;
    std::string m_name;
    std::string m_mobile;
    std::string m_createTime;
    std::string m_userId;
    std::string m_notify_id;
    std::string m_notifyUrl;
    std::string m_isAnonymous;
    std::string m_null;
    std::string m_donateRemark;
};
