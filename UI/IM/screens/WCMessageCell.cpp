/*
 * Draws a chat row as a time line, a text with faces, a picture or a plain label in a bubble.
 * Setters store values and create subviews when first needed, so one reused cell can turn into any
 * of these. layoutSubviews then decides from m_msgStyle what is visible and where it goes. Of the
 * setters, setMsgStyle is the one that requests a layout; the stored texts and flags take their
 * place in that pass.
 */
#include "UI/IM/screens/WCMessageCell.h"

#include "PXLibrary/DownLoadTargets.h"
#include "PXLibrary/DownLoadTool.h"
#include "PXLibrary/ImageViewHttpFetch.h"
#include "UI/IM/faces/CreateChatMsgView.h"
#include "UI/IM/service/IMMessageObj.h"
#include "app/api/CVNetworkManager.h"
#include "app/ui/ClickImage.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using platform::Rect;

namespace {

constexpr double kPictureSide = 100;
constexpr double kPictureBubble = 130;
constexpr double kFailSide = 16;

platform::Image bubbleImage(bool own) {
    return platform::Image::named(own ? "SenderTextNodeBkg" : "ReceiverTextNodeBkg")
        .stretchableImage(20, 30);
}

// The direction is a bit of the style, so each pair of cases in layoutSubviews shares its code and
// differs only by side.
bool isOwn(int style) {
    return (style & IMMessageObj::kReceived) == 0;
}

} // namespace

WCMessageCell::WCMessageCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    setBackgroundColor(platform::Color::clearColor());
}

// The order of adding is the drawing order: the bubble goes in first, so avatar, mask and content
// lie above it.
void WCMessageCell::ensureBubble() {
    if (m_bubble)
        return;
    const auto& content = contentView();
    m_bubble = std::make_shared<platform::ImageView>();
    m_bubble->setName("bubble");
    content->addSubview(m_bubble);

    m_avatar = std::make_shared<platform::ImageView>(Rect{0, 0, kAvatarSide, kAvatarSide});
    m_avatar->setName("chatAvatar");
    content->addSubview(m_avatar);
    m_mask = std::make_shared<platform::ImageView>(
        platform::Image::named("UserHeaderImageBox").stretchableImage(10, 10));
    content->addSubview(m_mask);

    m_content = std::make_shared<platform::View>();
    m_content->setName("bubbleText");
    content->addSubview(m_content);
}

void WCMessageCell::ensureText() {
    if (m_text)
        return;
    // Called first so that the label lands above the bubble.
    ensureBubble();
    m_text = std::make_shared<platform::Label>();
    m_text->setName("messageText");
    m_text->setFont(platform::Font::systemFont(kTextFontSize));
    m_text->setNumberOfLines(20);
    m_text->setLineBreakMode(platform::LineBreakMode::CharWrap);
    // Picks up a text that was set before the label existed; later changes come through
    // setMessageContent.
    m_text->setText(m_messageText);
    contentView()->addSubview(m_text);
}

void WCMessageCell::ensureTime() {
    if (m_time)
        return;
    m_time = std::make_shared<platform::Label>();
    m_time->setName("chatTime");
    m_time->setFont(platform::Font::systemFont(13));
    m_time->setTextColor(platform::Color::grayColor());
    m_time->setTextAlignment(platform::TextAlignment::Center);
    m_time->setText(m_timeText);
    contentView()->addSubview(m_time);
}

// Works from the message alone, before any cell exists. Text goes through the same stringToFaceGif
// conversion as in placeTextBubble, so the measured text is the drawn one.
double WCMessageCell::heightForMessage(const IMMessageObj& message) {
    const auto& type = message.msgType();
    if (type == "1")
        return CreateChatMsgView::cellHeight(
                   CreateChatMsgView::stringToFaceGif(message.content())) +
               30;
    if (type == "2")
        return 155;
    if (type == "3")
        return 70;
    return 55;
}

void WCMessageCell::setMsgStyle(int style) {
    m_msgStyle = style;
    setNeedsLayout();
}

// Stores the flag without asking for a layout; the mark changes at the next layoutSubviews.
void WCMessageCell::setUnsent(bool unsent) {
    m_unsent = unsent;
}

void WCMessageCell::setSending(bool sending) {
    m_sending = sending;
}

void WCMessageCell::setMessageContent(const std::string& text) {
    m_messageText = text;
    if (m_text)
        m_text->setText(text);
}

// An empty handler removes the tap. When there is no label either, there is nothing to remove and
// none is created.
void WCMessageCell::setTextTap(std::function<void()> handler) {
    if (!handler && !m_text)
        return;
    ensureText();
    // A reused cell would otherwise still run the action of its former row.
    m_text->removeTapHandlers();
    m_text->setUserInteractionEnabled(handler != nullptr);
    if (handler)
        m_text->addTapHandler(std::move(handler));
}

void WCMessageCell::setHeadImage(const std::string& path, int tag, const std::string& defaultImg) {
    ensureBubble();
    m_avatar->setTag(tag);
    const auto fallback = platform::Image::named(defaultImg);
    if (path.empty()) {
        m_avatar->setImage(fallback);
        return;
    }
    ImageViewHttpFetch::fetchImageFromURL(m_avatar, gNetworkManager().serviceBases().main + path,
                                          true, fallback);
}

void WCMessageCell::setChatImage(const std::string& address, int tag,
                                 const std::string& defaultImg) {
    if (address.empty()) {
        // With no address there is nothing to download, and setPickedImage also cancels a download
        // left over from an earlier row.
        setPickedImage({}, tag, defaultImg);
        return;
    }
    ensurePicture();
    m_picture->setTag(tag);
    m_picture->canClickIt(true);
    ImageViewHttpFetch::fetchImageFromURL(m_picture, address, true,
                                          platform::Image::named(defaultImg));
}

void WCMessageCell::setPickedImage(const std::string& file, int tag,
                                   const std::string& defaultImg) {
    ensurePicture();
    m_picture->setTag(tag);
    m_picture->canClickIt(true);
    // Nothing to fetch: no earlier row's download replaces it
    DownLoadTargets::shared().forget({m_picture.get(), 0});
    const auto picked = DownLoadTool::loadImageFromCacheWithFilePath(file);
    // A file that gives no image falls back to the default picture.
    m_picture->setImage(picked.isNull() ? platform::Image::named(defaultImg) : picked);
}

void WCMessageCell::setTime(const std::string& text) {
    m_timeText = text;
    if (m_time)
        m_time->setText(text);
}

void WCMessageCell::layoutSubviews() {
    platform::TableViewCell::layoutSubviews();
    const double cw = contentView()->bounds().width;
    // Whatever the row does not show
    for (platform::View* view : std::initializer_list<platform::View*>{
             m_content.get(), m_time.get(), m_text.get(), m_picture.get(), m_failMark.get(),
             m_sendingMark.get()})
        if (view)
            view->setHidden(true);

    if (m_msgStyle == kTimeStyle) {
        // These three are absent from the list above because the message styles always show them;
        // a time line has to hide them itself.
        for (const auto* view : {&m_avatar, &m_mask, &m_bubble})
            if (*view)
                (*view)->setHidden(true);
        ensureTime();
        m_time->setHidden(false);
        auto size = m_time->font().sizeOfText(m_time->text(), 200);
        // Starting at y 15, the capped label ends at 55 at most, the height heightForMessage gives
        // to types it does not single out.
        size.height = std::min(size.height, 40.0);
        // Centred in a width of 320: a text 100 wide starts at x 110.
        m_time->setFrame({(320 - size.width) / 2, 15, size.width, size.height});
        return;
    }
    ensureBubble();
    m_avatar->setHidden(false);
    m_mask->setHidden(false);
    m_bubble->setHidden(false);

    const bool own = isOwn(m_msgStyle);
    m_avatar->setFrame({own ? cw - 58 : 8, 8, kAvatarSide, kAvatarSide});
    switch (m_msgStyle) {
    case 0:
    case 1:
        placeTextBubble(cw, own);
        break;
    case 2:
    case 3: {
        // With a content width of 320, an own picture spans 144 to 244 in a bubble from 131 to
        // 261, ending just before the avatar at 262. A received picture starts at 81 in a bubble
        // from 63 to 193. The wider margin is on the avatar's side.
        const double x = own ? cw - 176 : 81;
        ensurePicture();
        m_picture->setHidden(false);
        m_picture->setFrame({x, 20, kPictureSide, kPictureSide});
        m_bubble->setImage(bubbleImage(own));
        m_bubble->setFrame({x - (own ? 13 : 18), 10, kPictureBubble, kPictureBubble});
        break;
    }
    case 4:
    case 5: {
        ensureText();
        const auto measured = m_text->font().sizeOfText(m_text->text(), 206);
        const platform::Size label{measured.width, std::min(measured.height, 500.0)};
        const double x = own ? cw - 66 - label.width - 15 : 81;
        // Centred in the row: a label 20 high in a row of 70 sits at y 25, and its bubble runs
        // from 13 to 63.
        const double y = (bounds().height - label.height) / 2;
        m_text->setHidden(false);
        m_text->setFrame({x, y, label.width, label.height});
        m_bubble->setImage(bubbleImage(own));
        m_bubble->setFrame({x - 15, y - 12, label.width + 30, label.height + 30});
        break;
    }
    default:
        break;
    }
    const auto a = m_avatar->frame();
    m_mask->setFrame({a.x - 3, a.y - 1, 56, 56});
    // Marks belong to the user's own messages, and sending wins over unsent, so at most one is
    // shown. They come last because placeMark reads the bubble's final frame.
    if (own && m_sending)
        placeMark(m_sendingMark, "sendingMark", "…", platform::Color::fromRGB(170, 170, 176));
    else if (own && m_unsent)
        placeMark(m_failMark, "failMark", "!", platform::Color::fromRGB(230, 67, 64));
}

void WCMessageCell::placeTextBubble(double cw, bool own) {
    // Laid out again only when the text changed
    if (m_laidOutText != m_messageText || m_content->subviews().empty()) {
        // Loops over a copy, because removing a view changes the list of subviews.
        for (const auto& old : std::vector(m_content->subviews()))
            old->removeFromSuperview();
        m_content->addSubview(
            CreateChatMsgView::createPopView(CreateChatMsgView::stringToFaceGif(m_messageText)));
        m_laidOutText = m_messageText;
    }
    const auto size = m_content->subviews().front()->frame().size();
    m_content->setHidden(false);
    // An own text 100 wide in a content width of 320 starts at 139, and its bubble spans 144 to
    // 259.
    const double x = own ? cw - 66 - size.width - 15 : 71;
    m_content->setFrame({x, 20, size.width, size.height});
    m_bubble->setImage(bubbleImage(own));
    if (own)
        m_bubble->setFrame({x + 5, 10, size.width + 15, size.height + 20});
    else
        m_bubble->setFrame({x, 10, size.width, size.height + 20});
}

void WCMessageCell::ensurePicture() {
    if (m_picture)
        return;
    ensureBubble(); // above the bubble
    m_picture = std::make_shared<ClickImage>(Rect{0, 0, kPictureSide, kPictureSide});
    m_picture->setName("chatPicture");
    m_picture->setContentMode(platform::ContentMode::ScaleAspectFill);
    // The aspect fill scales a picture that is not square beyond the frame; clipping cuts off the
    // excess.
    m_picture->setClipsToBounds(true);
    contentView()->addSubview(m_picture);
}

// Takes the member pointer by reference, so the label is created at first use and kept for later
// layouts.
void WCMessageCell::placeMark(std::shared_ptr<platform::Label>& mark, const char* name,
                              const char* text, const platform::Color& ground) {
    if (!mark) {
        mark = std::make_shared<platform::Label>(Rect{0, 0, kFailSide, kFailSide});
        mark->setName(name);
        mark->setText(text);
        mark->setFont(platform::Font::boldSystemFont(12));
        mark->setTextColor(platform::Color::whiteColor());
        mark->setTextAlignment(platform::TextAlignment::Center);
        mark->setBackgroundColor(ground);
        mark->setCornerRadius(kFailSide / 2);
        contentView()->addSubview(mark);
    }
    const auto b = m_bubble->frame();
    // Left of the bubble with a gap of 4 and centred on its height: a bubble at x 131, y 10 and
    // 130 high puts the mark at 111, 67.
    mark->setFrame({b.x - kFailSide - 4, b.y + (b.height - kFailSide) / 2, kFailSide, kFailSide});
    mark->setHidden(false);
}
