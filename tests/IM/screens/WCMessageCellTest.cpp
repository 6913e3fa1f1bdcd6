// Chat bubbles: where the avatar, the laid-out text or picture and the bubble go for each style,
// measured from the text's layout, and the row heights of the chat screen.
#include "UI/IM/screens/WCMessageCell.h"
#include "UI/IM/faces/CreateChatMsgView.h"
#include "UI/IM/service/IMMessageObj.h"
#include "app/ui/ClickImage.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

namespace {

using platform::Rect;

// Width is fixed at 320, so every expected x below is worked out from that right edge, while the
// height is the caller's. The text goes to setTime for a time row and to setMessageContent for the
// other styles, picture styles included, which are given empty text.
std::shared_ptr<WCMessageCell> laidOut(int style, const std::string& text, double height,
                                       bool unsent = false) {
    // As a table does: set up, then placed in its row
    auto cell = std::make_shared<WCMessageCell>();
    if (style == WCMessageCell::kTimeStyle)
        cell->setTime(text);
    else
        cell->setMessageContent(text);
    // Both the text and the flag are in place before setMsgStyle. The tests further down call
    // setMsgStyle again after each change of a flag, and only then look at the marks.
    cell->setUnsent(unsent);
    cell->setMsgStyle(style);
    cell->setFrame({0, 0, 320, height});
    return cell;
}

} // namespace

TEST(WCMessageCellTest, TextBubblesFollowTheLaidOutText) {
    struct Case {
        const char* name;
        int style;
        std::string text; // as stored: face names or codes
    };
    const std::vector<Case> cases = {
        {.name = "own text with a face name", .style = 0, .text = "ab/微笑 "},
        {.name = "received text with codes",
         .style = 1,
         .text = "好<img src='023'><img src='070'>"},
        {.name = "own long text", .style = 0, .text = std::string(60, 'w') + "/OK "},
        {.name = "received two lines", .style = 1, .text = "病例:讨论"},
        {.name = "own empty", .style = 0, .text = ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected size comes from the same conversion and layout calls for face names and for
        // codes, so the numbers below follow the font in use instead of being fixed. Empty text
        // goes through it too.
        const auto size = CreateChatMsgView::layoutText(CreateChatMsgView::stringToFaceGif(c.text),
                                                        CreateChatMsgView::Codes::Chat)
                              .size;
        const bool own = c.style == 0;
        // The bubble starts at 10 and is 20 taller than the text, so it ends at size.height + 30,
        // exactly the bottom edge of this row.
        auto cell = laidOut(c.style, c.text, size.height + 30);
        EXPECT_EQ(cell->avatar()->frame(), (Rect{own ? 262.0 : 8.0, 8, 50, 50}));
        // Own text keeps its right edge at 239 (320 - 66 - 15) whatever its width: a text 100 wide
        // starts at 139. Received text keeps its left edge at 71 instead.
        const double x = own ? 320 - 66 - size.width - 15 : 71;
        EXPECT_EQ(cell->contentPanel()->frame(), (Rect{x, 20, size.width, size.height}));
        EXPECT_FALSE(cell->contentPanel()->isHidden());
        EXPECT_FALSE(cell->messageLabel()); // made for voice rows only
        EXPECT_FALSE(cell->timeLabel());    // and time rows
        EXPECT_FALSE(cell->picture());      // and picture rows
        // For own text the bubble's right edge is x + size.width + 20, which is 259, so it stops 3
        // short of the avatar at 262. Text 100 wide gives a bubble from 144 to 259.
        const Rect bubble = own ? Rect{x + 5, 10, size.width + 15, size.height + 20}
                                : Rect{x, 10, size.width, size.height + 20};
        EXPECT_EQ(cell->bubble()->frame(), bubble);
        EXPECT_FALSE(cell->failMark());
    }
}

TEST(WCMessageCellTest, PictureVoiceAndTimeRows) {
    struct Case {
        const char* name;
        int style;
        Rect avatar;
        Rect bubble;
    };
    const std::vector<Case> pictures = {
        {.name = "own picture",
         .style = 2,
         .avatar = {262, 8, 50, 50},
         .bubble = {131, 10, 130, 130}},
        {.name = "received picture",
         .style = 3,
         .avatar = {8, 8, 50, 50},
         .bubble = {63, 10, 130, 130}},
    };
    for (const auto& c : pictures) {
        SCOPED_TRACE(c.name);
        auto cell = laidOut(c.style, "", 155);
        EXPECT_EQ(cell->avatar()->frame(), c.avatar);
        // The picture is always 100 by 100 inside a bubble of 130 by 130, but not centred across
        // it. Own: 144 to 244 in 131 to 261, leaving 13 and 17. Received: 81 to 181 in 63 to 193,
        // leaving 18 and 12.
        EXPECT_EQ(cell->picture()->frame(), (Rect{c.style == 2 ? 144.0 : 81.0, 20, 100, 100}));
        EXPECT_EQ(cell->bubble()->frame(), c.bubble);
    }

    for (int style : {4, 5}) {
        SCOPED_TRACE(style);
        auto cell = laidOut(style, "12''", 70);
        // 206 is the width limit the label is measured with; the frame checked below must use the
        // same limit, or longer text would wrap differently.
        const auto label = cell->messageLabel()->font().sizeOfText("12''", 206);
        const double x = style == 4 ? 320 - 66 - label.width - 15 : 81;
        // The label is centred in the row and the bubble hangs lower around it, 12 above and 18
        // below. A label 20 high starts at 25, and its bubble runs from 13 to 63.
        const double y = (70 - label.height) / 2;
        EXPECT_EQ(cell->messageLabel()->frame(), (Rect{x, y, label.width, label.height}));
        EXPECT_EQ(cell->bubble()->frame(),
                  (Rect{x - 15, y - 12, label.width + 30, label.height + 30}));
    }

    // A time row has nothing of a message: none made, or, in a cell that showed one, all hidden
    auto time = laidOut(WCMessageCell::kTimeStyle, "12月01日 08:30", 35);
    // A new cell makes its parts when a style first needs them, so here the pointers are null
    // rather than pointing to hidden views.
    EXPECT_FALSE(time->avatar());
    EXPECT_FALSE(time->bubble());
    const auto size = time->timeLabel()->font().sizeOfText("12月01日 08:30", 200);
    // Centred across the row: a label 100 wide starts at 110. Its top is fixed at 15 and its
    // height is cut at 40.
    EXPECT_EQ(time->timeLabel()->frame(),
              (Rect{(320 - size.width) / 2, 15, size.width, std::min(size.height, 40.0)}));
    // Here the frame is set before the style, the reverse of laidOut, and the time label must
    // still land in the same place.
    auto reused = laidOut(5, "12''", 70);
    reused->setTime("12月01日 08:30");
    reused->setFrame({0, 0, 320, 35});
    reused->setMsgStyle(WCMessageCell::kTimeStyle);
    // The element type is written out because the three pointers are to different view classes,
    // and a plain braced list could not settle on one type.
    for (const platform::View* view : std::initializer_list<const platform::View*>{
             reused->avatar().get(), reused->bubble().get(), reused->messageLabel().get()})
        EXPECT_TRUE(view->isHidden());
    EXPECT_EQ(reused->timeLabel()->frame(), time->timeLabel()->frame());
    EXPECT_FALSE(reused->timeLabel()->isHidden());
    // and back to a message: the time label goes
    reused->setMessageContent("在吗");
    reused->setMsgStyle(1);
    EXPECT_TRUE(reused->timeLabel()->isHidden());
    EXPECT_FALSE(reused->avatar()->isHidden());
}

TEST(WCMessageCellTest, OwnUnsentMessagesShowAFailureMarkBesideTheBubble) {
    auto text = laidOut(0, "在吗", 60, true);
    ASSERT_FALSE(text->failMark()->isHidden());
    const auto mark = text->failMark()->frame();
    const auto bubble = text->bubble()->frame();
    // Own bubbles sit at the right, so the free space for the mark is on their left. The mark
    // shares the bubble's vertical centre whatever its own height.
    EXPECT_LT(mark.x + mark.width, bubble.x);
    EXPECT_DOUBLE_EQ(mark.y + mark.height / 2, bubble.y + bubble.height / 2);
    EXPECT_FALSE(laidOut(2, "", 155, true)->failMark()->isHidden());
    // A received message is never marked; a reused row drops the mark
    EXPECT_FALSE(laidOut(1, "在", 60, true)->failMark());
    // Once made, the mark stays in the cell and is only hidden, whereas a received message never
    // gets one and its pointer stays null.
    text->setUnsent(false);
    text->setMsgStyle(0);
    EXPECT_TRUE(text->failMark()->isHidden());

    // Waiting for the service to take it: the grey mark in the same place, not the failure mark
    text->setUnsent(true);
    // Both flags are now set, and sending wins over unsent. When it is cleared below, the unsent
    // flag still stands and the failure mark comes back.
    text->setSending(true);
    text->setMsgStyle(0);
    ASSERT_TRUE(text->sendingMark());
    EXPECT_FALSE(text->sendingMark()->isHidden());
    EXPECT_TRUE(text->failMark()->isHidden());
    EXPECT_EQ(text->sendingMark()->frame(), mark);
    text->setSending(false);
    text->setMsgStyle(0);
    EXPECT_TRUE(text->sendingMark()->isHidden());
    EXPECT_FALSE(text->failMark()->isHidden());
}

TEST(WCMessageCellTest, RowHeightsByMessageType) {
    struct Case {
        const char* msgType;
        std::string content;
        double height;
    };
    const std::vector<Case> cases = {
        {.msgType = "1", .content = "a:b", .height = 53 + 30},
        {.msgType = "1", .content = "ab/微笑 ", .height = 30 + 30},
        {.msgType = "1", .content = "", .height = 30 + 30},
        {.msgType = "2", .content = "upload/im/1.png", .height = 155},
        {.msgType = "3", .content = "upload/im/1.amr", .height = 70},
        {.msgType = "9", .content = "", .height = 55},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.msgType) + " " + c.content);
        IMMessageObj message;
        message.setMsgType(c.msgType);
        message.setContent(c.content);
        EXPECT_DOUBLE_EQ(WCMessageCell::heightForMessage(message), c.height);
    }
    EXPECT_DOUBLE_EQ(WCMessageCell::timeRowHeight(), 35);
}
