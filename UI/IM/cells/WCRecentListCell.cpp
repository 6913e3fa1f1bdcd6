/*
 * Fills a reusable list row from either a recent chat or a group. setRecentChat first looks the
 * chat's type up in a small channel table, whose entries bring a fixed name and icon; other chats
 * use their own name, a summary by message type and a fetched or default picture. Since one row
 * serves both kinds in turn, each setter also sets the visibility that the other may have changed.
 * layoutSubviews places the views from the size of the content view.
 */
#include "UI/IM/cells/WCRecentListCell.h"

#include "PXLibrary/ImageViewHttpFetch.h"
#include "UI/IM/faces/CreateChatMsgView.h"
#include "UI/IM/service/GroupInfo.h"
#include "UI/IM/service/RecentChat.h"
#include "app/api/CVNetworkManager.h"
#include "app/ui/QZUtils.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <array>
#include <charconv>

namespace {

struct Channel {
    const char* revType;
    const char* name;
    const char* picture;
};

constexpr std::array kChannels = {
    Channel{.revType = "4", .name = "作业消息", .picture = "ic_homework@2x.png"},
    Channel{.revType = "5", .name = "留言消息", .picture = "ic_message@2x.png"},
    Channel{.revType = "6", .name = "通知消息", .picture = "ic_notice@2x.png"},
};

// Null means an ordinary conversation. The pointer leads into the constant table, so it stays
// valid for the whole run.
const Channel* channelOf(const std::string& revType) {
    for (const auto& c : kChannels)
        if (revType == c.revType)
            return &c;
    return nullptr;
}

long long unreadOf(const std::string& text) {
    long long n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole text has to be a number: "12" gives 12, while an empty text, "3a", " 5" or a
    // number too large gives 0 and so no badge.
    return error == std::errc() && end == text.data() + text.size() ? n : 0;
}

std::shared_ptr<platform::Label> label(const std::string& name, const platform::Font& font,
                                       const platform::Color& color) {
    auto l = std::make_shared<platform::Label>();
    l->setName(name);
    l->setFont(font);
    l->setTextColor(color);
    l->setBackgroundColor(platform::Color::clearColor());
    return l;
}

} // namespace

WCRecentListCell::WCRecentListCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Subtitle, kReuseIdentifier) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    m_cellBkg = std::make_shared<platform::ImageView>(platform::Image::named("MessageListCellBkg"));
    setBackgroundView(m_cellBkg);

    const auto& content = contentView();
    m_userHead = std::make_shared<platform::ImageView>();
    m_userHead->setName("userHead");
    m_userHead->setCornerRadius(8);
    // Without clipping, the picture would be drawn over the rounded corners.
    m_userHead->setClipsToBounds(true);
    content->addSubview(m_userHead);

    m_userNickname =
        label("userNickname", platform::Font::boldSystemFont(15), platform::Color::blackColor());
    content->addSubview(m_userNickname);
    m_messageConent =
        label("messageConent", platform::Font::systemFont(15), platform::Color::lightGrayColor());
    content->addSubview(m_messageConent);
    m_timeLable =
        label("timeLable", platform::Font::systemFont(15), platform::Color::lightGrayColor());
    m_timeLable->setTextAlignment(platform::TextAlignment::Right);
    content->addSubview(m_timeLable);

    m_bageView = std::make_shared<platform::ImageView>(platform::Image::named("tabbar_badge"));
    m_bageView->setName("bageView");
    content->addSubview(m_bageView);
    m_bageNumber =
        label("bageNumber", platform::Font::boldSystemFont(12), platform::Color::whiteColor());
    m_bageNumber->setTextAlignment(platform::TextAlignment::Center);
    // The number sits inside the badge picture, so its frame is relative to the badge and hiding
    // the badge hides it too.
    m_bageView->addSubview(m_bageNumber);
}

void WCRecentListCell::setRecentChat(const RecentChat& chat) {
    // A row last filled by setGroupInfo has its time and message hidden, and the badge may remain
    // from another chat, so all are reset first.
    m_timeLable->setHidden(false);
    m_messageConent->setHidden(false);
    m_bageView->setHidden(true);
    m_bageNumber->setHidden(true);
    const auto* channel = channelOf(chat.revType());
    if (channel) {
        m_userNickname->setText(channel->name);
        m_userHead->setImage(platform::Image::named(channel->picture));
        // The stored text holds face codes; faceNamesOf turns them into readable names, as a label
        // cannot show the pictures.
        m_messageConent->setText(CreateChatMsgView::faceNamesOf(chat.content()));
    } else {
        m_userNickname->setText(chat.otherName());
        const auto& type = chat.msgType();
        // Pictures and voice messages show a fixed word instead of their content, and an unknown
        // type clears the text so that nothing of the row's earlier chat remains.
        m_messageConent->setText(type == "2"   ? "[图片]"
                                 : type == "3" ? "[语音]"
                                 : type == "1" ? CreateChatMsgView::faceNamesOf(chat.content())
                                               : "");
    }
    if (const auto unread = unreadOf(chat.neverReadNum()); unread > 0) {
        m_bageView->setHidden(false);
        m_bageNumber->setHidden(false);
        m_bageNumber->setText(chat.neverReadNum());
    }
    m_timeLable->setText(QZUtils::compareCurrentTime(chat.contentTime()));
    // A channel's icon was set above, and going on would replace it with a person or group
    // picture.
    if (channel)
        return;
    if (!chat.otherHeader().empty()) {
        ImageViewHttpFetch::fetchImageFromURL(
            m_userHead, gNetworkManager().serviceBases().main + chat.otherHeader(), true,
            platform::Image::named("person.png"));
        return;
    }
    // A reused row shows no picture of an earlier conversation
    const bool group = chat.revType() == "2" || chat.revType() == "3";
    m_userHead->setImage(platform::Image::named(group ? "groups.png" : "person.png"));
}

// Shows a group with its name and the common group icon alone. The badge number needs no call of
// its own, as it is hidden along with the badge.
void WCRecentListCell::setGroupInfo(const GroupInfo& group) {
    m_timeLable->setHidden(true);
    m_bageView->setHidden(true);
    m_messageConent->setHidden(true);
    m_userNickname->setText(group.groupName());
    m_userHead->setImage(platform::Image::named("groups.png"));
}

void WCRecentListCell::layoutSubviews() {
    // The base class lays out first, because the sizes below are read from the content view.
    platform::TableViewCell::layoutSubviews();
    const auto b = contentView()->bounds();
    const double W = b.width;
    const double H = b.height;
    // With a content height of 70, top is 10 and lineHeight 23: the name covers 10 to 33 and the
    // message 41 to 64.
    const double top = (H - 50) / 2;
    const double lineHeight = (H - 24) / 2;
    m_userHead->setFrame({8, top, 50, 50});
    m_userNickname->setFrame({66, top, W - 74, lineHeight});
    m_messageConent->setFrame({66, top + lineHeight + 8, W - 74, lineHeight});
    // Ends 10 before the right edge and shares the name's line. The name's frame runs beneath it,
    // so a long name can reach under the time.
    m_timeLable->setFrame({W - 170, top, 160, lineHeight});
    // Reaches over the upper right corner of the picture, which ends at x 58.
    m_bageView->setFrame({43, -2, 25, 25});
    m_bageNumber->setFrame({0, 0, 25, 25});
    m_cellBkg->setFrame(contentView()->frame());
}
