/*
 * Declares a table row that holds its picture view and four labels and is handed its content as a
 * PayOrder through reloadContent. Cells are reused, so MyDonateViewController calls reloadContent
 * whenever it supplies a cell for a row that has a record. The accessors return const references:
 * a caller can change a view but cannot put another in its place.
 */
#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

class PayOrder;

namespace platform {
class ImageView;
class Label;
} // namespace platform

// A row of the donation records: picture, title, creation time, status and amount.
class MyDonateCell final : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "donorCellID";

    MyDonateCell();

    void reloadContent(const PayOrder& order);

    const std::shared_ptr<platform::ImageView>& iconImageView() const { return m_iconImageView; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return m_timeLabel; }
    const std::shared_ptr<platform::Label>& statusLabel() const { return m_statusLabel; }
    const std::shared_ptr<platform::Label>& amountLabel() const { return m_amountLabel; }

private:
    std::shared_ptr<platform::ImageView> m_iconImageView;
    std::shared_ptr<platform::Label> m_titleLabel;
    std::shared_ptr<platform::Label> m_timeLabel;
    std::shared_ptr<platform::Label> m_statusLabel;
    std::shared_ptr<platform::Label> m_amountLabel;
};
