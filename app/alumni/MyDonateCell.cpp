/*
 * Lays out a donation record row once and refills it from an order. The icon and title are fixed
 * in the constructor; reloadContent sets the time, the status with its colour, and the amount, so
 * a row can be reused for another order.
 */
#include "app/alumni/MyDonateCell.h"

#include "PXLibrary/PXUtil.h"
#include "app/alumni/MillisText.h"
#include "app/model/PayOrder.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

MyDonateCell::MyDonateCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {
    using platform::TextAlignment;
    m_iconImageView = std::make_shared<platform::ImageView>(platform::Rect{10, 10, 40, 40});
    m_iconImageView->setName("iconImageView");
    m_iconImageView->setImage(platform::Image::named("defaultHeader"));
    m_titleLabel = platform::Label::named("titleLabel", {60, 9, 150, 20}, 15, TextAlignment::Left);
    m_titleLabel->setText("您已成功捐出善款");
    m_timeLabel = platform::Label::named("timeLabel", {60, 33, 150, 18}, 12, TextAlignment::Left);
    m_timeLabel->setTextColor(platform::Color::darkGrayColor());
    m_statusLabel =
        platform::Label::named("statusLabel", {210, 9, 100, 20}, 14, TextAlignment::Right);
    m_amountLabel =
        platform::Label::named("amountLabel", {210, 33, 100, 18}, 14, TextAlignment::Right);
    for (const auto& view : {std::static_pointer_cast<platform::View>(m_iconImageView),
                             std::static_pointer_cast<platform::View>(m_titleLabel),
                             std::static_pointer_cast<platform::View>(m_timeLabel),
                             std::static_pointer_cast<platform::View>(m_statusLabel),
                             std::static_pointer_cast<platform::View>(m_amountLabel)})
        contentView()->addSubview(view);
}

void MyDonateCell::reloadContent(const PayOrder& order) {
    // The creation time arrives as milliseconds in text and is cut to whole seconds before
    // formatting; text that is no number becomes 0 and so shows the start of 1970.
    m_timeLabel->setText(
        PXUtil::timeIntervalSince1970(MillisText::seconds(order.gmtCreate()), "yyyy-MM-dd HH:mm"));
    // Only the exact text "1" counts as waiting for payment; other values, an empty one included,
    // are shown as a successful donation.
    const bool waiting = order.tradeStatus() == "1";
    m_statusLabel->setText(waiting ? "等待付款" : "捐款成功");
    // Sets the colour in both cases, as a reused row would otherwise keep the orange of an unpaid
    // order.
    m_statusLabel->setTextColor(waiting ? platform::Color::fromRGB(255, 128, 0)
                                        : platform::Color::blackColor());
    m_amountLabel->setText(order.totalFee());
}
