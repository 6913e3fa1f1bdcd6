/*
 * Keeps one process-wide function that builds conversation cells and falls back to a plain cell.
 */
#include "UI/IM/service/RecentChatCellMaker.h"

#include "platform/ui/TableViewCell.h"

#include <utility>

namespace {
RecentChatCellMaker::Maker& maker() {
    static RecentChatCellMaker::Maker made;
    return made;
}
} // namespace

void RecentChatCellMaker::setMaker(Maker value) {
    maker() = std::move(value);
}

std::shared_ptr<platform::TableViewCell>
RecentChatCellMaker::cellFor(platform::TableView& tableView, const RecentChat& chat) {
    // An empty maker, or one that returns null, leads to the plain cell.
    if (maker())
        if (auto cell = maker()(tableView, chat))
            return cell;
    return std::make_shared<platform::TableViewCell>();
}
