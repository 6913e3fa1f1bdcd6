/*
 * Checks a Base64 codec and the geometry of three views built directly in the tests. The codec
 * runs without a fixture, while the view tests share CardScreenTest. The keyboard test makes a
 * smaller window key and must hand that role back to the fixture's window when it ends.
 */
#include "tests/Oscava/CardScreenTest.h"

#include "Oscava/standalone/Base64.h"
#include "Oscava/standalone/MyAlertView.h"
#include "Oscava/standalone/PaymentCell.h"
#include "Oscava/standalone/RootCell.h"
#include "platform/ui/Window.h"

using oscava::Base64;

namespace {

using StandaloneCellsTest = CardScreenTest;

TEST(CardBase64Test, EncodesAndDecodesTheStandardAlphabet) {
    struct Case {
        const char* text;
        const char* base64;
    };
    // One leftover byte gives two padding signs, two give one, and a multiple of three gives none.
    // The last text is nine UTF-8 bytes, so twelve characters, and its + tells the standard
    // alphabet from the URL one.
    const Case cases[] = {
        {.text = "", .base64 = ""},
        {.text = "f", .base64 = "Zg=="},
        {.text = "fo", .base64 = "Zm8="},
        {.text = "foobar", .base64 = "Zm9vYmFy"},
        {.text = "i岚医?>", .base64 = "aeWymuWMuz8+"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Base64::encodeBase64String(c.text), c.base64);
        EXPECT_EQ(Base64::decodeBase64String(c.base64), c.text);
        EXPECT_EQ(Base64::decodeBase64Data(c.base64), c.text);
    }
    for (const char* bad : {"Zg=", "Zg=a", "Z===", "Zm9v\nYmFy", "Zm9-", "=Zm9", "/w=="}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Base64::decodeBase64String(bad)) << "not Base64, or not UTF-8 (/w==)";
    }
}

TEST_F(StandaloneCellsTest, RootCellSpacesItsButtonsEvenly) {
    oscava::RootCell cell("RootCell", 320);
    // The buttons start 99.25 apart, which is also the label width, and the first label begins at
    // half the 22.25 margin.
    EXPECT_DOUBLE_EQ(cell.mButton()->frame().x, 22.25);
    EXPECT_DOUBLE_EQ(cell.mButton2()->frame().x, 121.5);
    EXPECT_DOUBLE_EQ(cell.mButton3()->frame().x, 220.75);
    EXPECT_DOUBLE_EQ(cell.mLabel()->frame().x, 11.125);
    EXPECT_DOUBLE_EQ(cell.mLabel3()->frame().width, 99.25);
}

// On a 480-point screen a field 300 points down is lifted by 166 while it is edited.
TEST_F(StandaloneCellsTest, PaymentCellLiftsItsFieldOverTheKeyboard) {
    platform::Window small({0, 0, 320, 480});
    small.makeKeyAndVisible();
    platform::TableView table({0, 0, 320, 480});
    oscava::PaymentCell cell("PaymentCell");
    cell.setMTableView(&table);
    auto& field = *cell.mTextField();
    // The tag is how the cell learns how far down its field lies.
    field.setTag(300);
    cell.textFieldDidBeginEditing(field);
    platform::UIDriver::settle();
    EXPECT_DOUBLE_EQ(table.contentOffset().y, 166);
    EXPECT_DOUBLE_EQ(table.contentSize().height, 480 + 166);
    cell.textFieldDidEndEditing(field);
    platform::UIDriver::settle();
    EXPECT_DOUBLE_EQ(table.contentOffset().y, 0);
    EXPECT_DOUBLE_EQ(table.contentSize().height, 480 + 30);
    window->makeKeyAndVisible();
}

TEST_F(StandaloneCellsTest, MyAlertViewSitsInTheMiddleWithOneSpinner) {
    oscava::MyAlertView alert;
    alert.setMMessageStr("正在加载...");
    // Setting the frame twice must not add a second label or spinner, and the given frames are
    // ignored: 60 + 200 / 2 and 209 + 150 / 2 centre the view at (160, 284).
    alert.setAlertFrame({0, 0, 10, 10});
    alert.setAlertFrame({5, 5, 300, 300});
    EXPECT_EQ(alert.frame(), (platform::Rect{60, 209, 200, 150}));
    EXPECT_EQ(alert.subviews().size(), 2u);
    EXPECT_EQ(alert.messageLabel()->text(), "正在加载...");
    EXPECT_EQ(alert.messageLabel()->frame().y, 100);
    EXPECT_TRUE(alert.spinner()->isAnimating());
}

} // namespace
