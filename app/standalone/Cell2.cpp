/*
 * Lays out a balance record as two rows of two labels and fills them from a CardInfo. The
 * constructor builds the labels once; reloadContent() then only changes their texts, so a cell can
 * be used again for another record.
 */
#include "app/standalone/Cell2.h"

#include "app/model/CardInfo.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

// The outlet text becomes the view's name, so each label can be told apart by it.
std::shared_ptr<Label> label(const char* outlet, const Rect& frame, double size,
                             TextAlignment alignment) {
    auto view = std::make_shared<Label>(frame);
    view->setName(outlet);
    view->setFont(Font::systemFont(size));
    view->setTextAlignment(alignment);
    return view;
}

} // namespace

// On a width of 320 the left column spans 12 to 192 and the right one 196 to 308, which leaves a
// margin of 12 on both sides.
Cell2::Cell2() : TableViewCell(TableViewCellStyle::Default, kReuseIdentifier) {
    m_titleLabel = label("titleLabel", {12, 6, 180, 20}, 13, TextAlignment::Left);
    m_sysnamelabel = label("sysnamelabel", {12, 30, 180, 20}, 15, TextAlignment::Left);
    m_expenseLabel = label("expenseLabel", {196, 6, 112, 20}, 15, TextAlignment::Right);
    m_balanceLabel = label("balanceLabel", {196, 30, 112, 20}, 13, TextAlignment::Right);
    m_titleLabel->setTextColor(Color::grayColor());
    m_balanceLabel->setTextColor(Color::grayColor());
    for (const auto& view : {m_titleLabel, m_sysnamelabel, m_expenseLabel, m_balanceLabel})
        contentView()->addSubview(view);
}

// Sets all four texts on each call, so nothing of the previous record stays in a reused cell.
void Cell2::reloadContent(const CardInfo& record) {
    m_titleLabel->setText(record.effectdate());
    m_sysnamelabel->setText(record.sysname1());
    m_expenseLabel->setText(record.ftranAmt());
    // Without a balance the label is emptied rather than left with the bare prefix; "12.50" gives
    // "余额 12.50".
    m_balanceLabel->setText(record.fcardBalance().empty() ? std::string()
                                                          : "余额 " + record.fcardBalance());
}
