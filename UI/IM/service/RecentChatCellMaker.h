#pragma once

#include <functional>
#include <memory>

class RecentChat;

namespace platform {
class TableView;
class TableViewCell;
} // namespace platform

// The cell that shows one conversation of the recent chats, for lists beyond the chat screens
// (the alumni hub). The chat screens set the maker when they register; until then a plain cell.
class RecentChatCellMaker final {
public:
    using Maker = std::function<std::shared_ptr<platform::TableViewCell>(platform::TableView&,
                                                                         const RecentChat&)>;

    RecentChatCellMaker() = delete;

    static void setMaker(Maker maker);
    // A cell of the table (reused where it can) showing the conversation.
    static std::shared_ptr<platform::TableViewCell> cellFor(platform::TableView& tableView,
                                                            const RecentChat& chat);
};
