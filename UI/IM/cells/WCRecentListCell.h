#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

class GroupInfo;
class RecentChat;

namespace platform {
class ImageView;
class Label;
} // namespace platform

// One conversation of the recent-chat list: picture, name, last message, how long ago and the
// unread badge; the homework, message-board and notice channels with a fixed name and icon.
class WCRecentListCell final : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "messageCell";
    static constexpr double kRowHeight = 70;

    WCRecentListCell();

    void setRecentChat(const RecentChat& chat);
    void setGroupInfo(const GroupInfo& group);
    const std::shared_ptr<platform::ImageView>& userHead() const { return m_userHead; }

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ImageView> m_userHead;
    std::shared_ptr<platform::Label> m_userNickname;
    std::shared_ptr<platform::Label> m_messageConent;
    std::shared_ptr<platform::Label> m_timeLable;
    std::shared_ptr<platform::ImageView> m_bageView;
    std::shared_ptr<platform::Label> m_bageNumber;
    std::shared_ptr<platform::ImageView> m_cellBkg;
};
