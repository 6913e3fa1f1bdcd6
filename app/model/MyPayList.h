#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/model/PayOrder.h"

// One page of the donation records: the totals and the donations.
class MyPayList final {
public:
    MyPayList() = default;

    // The donations of the page in reply order; empty when the reply gave no list.
    const std::vector<std::shared_ptr<PayOrder>>& donates() const { return m_donates; }
    void setDonates(std::vector<std::shared_ptr<PayOrder>> donates) {
        m_donates = std::move(donates);
    }

    const std::string& totalCount() const { return m_totalCount; }
    void setTotalCount(std::string value) { m_totalCount = std::move(value); }
    const std::string& totalFee() const { return m_totalFee; }
    void setTotalFee(std::string value) { m_totalFee = std::move(value); }

private:
    std::string m_totalCount;
    std::string m_totalFee;
    std::vector<std::shared_ptr<PayOrder>> m_donates;
};
