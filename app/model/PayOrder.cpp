/*
 * Turns a JSON object into a PayOrder by pairing keys with string members in one table, which the
 * constructor passes to PXRecordRule::fill. Extending the record takes both a member and a row.
 */
#include "app/model/PayOrder.h"

PayOrder::PayOrder(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<PayOrder>> PayOrder::fields() {
    // The keys repeat the member names without m_, including the underscore in "notify_id". The
    // key "null" is ordinary text, not the JSON null value. Since the members share one type, the
    // compiler does not notice a row that points at the wrong one.
    static constexpr PXRecordField<PayOrder> table[] = {
        {"donorId", &PayOrder::m_donorId},
        {"outTradeNo", &PayOrder::m_outTradeNo},
        {"tradeNo", &PayOrder::m_tradeNo},
        {"sellerEmail", &PayOrder::m_sellerEmail},
        {"alipayAccount", &PayOrder::m_alipayAccount},
        {"totalFee", &PayOrder::m_totalFee},
        {"paymentType", &PayOrder::m_paymentType},
        {"gmtCreate", &PayOrder::m_gmtCreate},
        {"gmtPayment", &PayOrder::m_gmtPayment},
        {"notifyTime", &PayOrder::m_notifyTime},
        {"notifyType", &PayOrder::m_notifyType},
        {"tradeStatus", &PayOrder::m_tradeStatus},
        {"faculty", &PayOrder::m_faculty},
        {"specialty", &PayOrder::m_specialty},
        {"grade", &PayOrder::m_grade},
        {"classGrade", &PayOrder::m_classGrade},
        {"name", &PayOrder::m_name},
        {"mobile", &PayOrder::m_mobile},
        {"createTime", &PayOrder::m_createTime},
        {"userId", &PayOrder::m_userId},
        {"notify_id", &PayOrder::m_notify_id},
        {"notifyUrl", &PayOrder::m_notifyUrl},
        {"isAnonymous", &PayOrder::m_isAnonymous},
        {"null", &PayOrder::m_null},
        {"donateRemark", &PayOrder::m_donateRemark},
    };
    return table;
}
