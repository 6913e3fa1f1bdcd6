#pragma once

#include "platform/ui/TableViewCell.h"

#include <functional>
#include <memory>
#include <string>

class ClickImage;
class IMMessageObj;

namespace platform {
class ImageView;
class Label;
} // namespace platform

// One row of the chat screen: a message bubble beside its avatar, or a time row. The layout
// follows msgStyle: 0/1 own/received text, 2/3 picture, 4/5 voice, 7 time.
class WCMessageCell final : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "chatCell";
    static constexpr int kTimeStyle = 7;
    static constexpr double kAvatarSide = 50;
    static constexpr double kTextFontSize = 15;

    WCMessageCell();

    // Row heights of the chat screen.
    static double timeRowHeight() { return 35; }
    static double heightForMessage(const IMMessageObj& message);

    const std::shared_ptr<IMMessageObj>& msg() const { return m_msg; }
    void setMsg(std::shared_ptr<IMMessageObj> message) { m_msg = std::move(message); }
    int msgStyle() const { return m_msgStyle; }
    // Set last: lays the row out for the style with what the setters below gave.
    void setMsgStyle(int style);
    // A message of the user's that the chat service did not take shows a failure mark; one that
    // waits for the service to take it a grey mark.
    void setUnsent(bool unsent);
    void setSending(bool sending);

    void setMessageContent(const std::string& text);
    // What a tap on the text does: playing the voice of a voice row; nothing (no handler) on
    // every other row, so a reused cell keeps no tap of an earlier one.
    void setTextTap(std::function<void()> handler);
    // An empty path shows the default picture; else the picture at the main service's base
    // address followed by the path, cached.
    void setHeadImage(const std::string& path, int tag, const std::string& defaultImg);
    void setChatImage(const std::string& address, int tag, const std::string& defaultImg);
    // A picture of the user's that the media server does not have yet: the file picked, on this
    // device; the default picture when there is none.
    void setPickedImage(const std::string& file, int tag, const std::string& defaultImg);
    void setTime(const std::string& text);

    // What the layout placed (tests). Each is made when a row first needs it: the avatar, its
    // mask, the bubble and the text panel for messages, the time label for time rows, the text
    // label for voice rows, the picture for pictures, the marks when shown.
    const std::shared_ptr<platform::ImageView>& avatar() const { return m_avatar; }
    const std::shared_ptr<platform::ImageView>& bubble() const { return m_bubble; }
    const std::shared_ptr<platform::View>& contentPanel() const { return m_content; }
    const std::shared_ptr<ClickImage>& picture() const { return m_picture; }
    const std::shared_ptr<platform::Label>& messageLabel() const { return m_text; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return m_time; }
    const std::shared_ptr<platform::Label>& failMark() const { return m_failMark; }
    const std::shared_ptr<platform::Label>& sendingMark() const { return m_sendingMark; }

protected:
    void layoutSubviews() override;

private:
    void placeTextBubble(double cw, bool own);
    void ensureBubble();
    void ensureText();
    void ensureTime();
    void ensurePicture();
    // A round mark left of the bubble, made when first needed.
    void placeMark(std::shared_ptr<platform::Label>& mark, const char* name, const char* text,
                   const platform::Color& ground);

    std::shared_ptr<IMMessageObj> m_msg;
    std::shared_ptr<platform::ImageView> m_avatar;
    std::shared_ptr<platform::ImageView> m_mask;
    std::shared_ptr<platform::ImageView> m_bubble;
    std::shared_ptr<platform::Label> m_text;
    std::shared_ptr<platform::View> m_content;
    std::shared_ptr<ClickImage> m_picture;
    std::shared_ptr<platform::Label> m_time;
    std::shared_ptr<platform::Label> m_failMark;
    std::shared_ptr<platform::Label> m_sendingMark;
    std::string m_messageText;
    std::string m_timeText;
    std::string m_laidOutText;
    int m_msgStyle = 0;
    bool m_unsent = false;
    bool m_sending = false;
};
