// The face keyboard: faces appended as their text codes, deleting a whole code or one character,
// its pages, and the face map by preferred language.
#include "UI/IM/standalone/FaceBoard.h"
#include "UI/IM/standalone/FaceButton.h"

#include "PXLibrary/standalone/GrayPageControl.h"
#include "platform/Preferences.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

#include "platform/RunLoop.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Keeps a copy of the text at each call, so a test can count the notifications and not only see
// the last text.
class RecordingFaceBoardDelegate final : public FaceBoardDelegate {
public:
    void textViewDidChange(platform::TextView& textView) override {
        changes.push_back(textView.text());
    }
    std::vector<std::string> changes;
};

// Looks a face up by its view name, padded to three digits: 1 gives "faceButton001" and 85 gives
// "faceButton085". Only direct subviews are searched, and the result is null when none has the
// name or the view is no FaceButton.
const FaceButton* button(const FaceBoard& board, int index) {
    char name[32];
    std::snprintf(name, sizeof name, "faceButton%03d", index);
    for (const auto& view : board.faceView()->subviews())
        if (view->name() == name)
            return dynamic_cast<const FaceButton*>(view.get());
    return nullptr;
}

} // namespace

TEST(FaceBoardTest, FacesAppendTheirCodesAndDeleteRemovesAWholeCode) {
    // The languages must be set before the board is built, because its map is already checked
    // right after construction.
    platform::Preferences::standard().setObject("AppleLanguages", {"zh-Hans", "en"});
    FaceBoard board;
    EXPECT_EQ(board.faceMap().size(), 85u);
    EXPECT_EQ(platform::Preferences::standard().objectForKey(FaceBoard::kFaceMapKey)->size(), 85u);
    auto field = std::make_shared<platform::TextField>();
    auto view = std::make_shared<platform::TextView>();
    RecordingFaceBoardDelegate delegate;
    board.setInputTextField(field);
    board.setInputTextView(view);
    board.setDelegate(&delegate);
    // Both inputs start with the same text, so a single tap has to append the code to each of them
    // for the comparison below to hold.
    field->setText("好");
    view->setText("好");
    const auto* first = button(board, 1);
    ASSERT_NE(first, nullptr);
    board.faceButton(*first);
    EXPECT_EQ(field->text(), "好" + board.faceMap().at("001"));
    EXPECT_EQ(view->text(), field->text());
    ASSERT_EQ(delegate.changes.size(), 1u);

    struct Case {
        std::string text;
        std::string after;
    };
    // A trailing "/f" with three digits goes as a whole: "ab/f012/f013" loses its last five
    // characters and keeps "ab/f012". "/fxy" only looks like a code and loses just the "y". "你好"
    // loses one whole character, not one byte of its UTF-8 form, and empty text stays empty.
    const std::vector<Case> cases = {
        {.text = "", .after = ""},
        {.text = "abc", .after = "ab"},
        {.text = "好/f001", .after = "好"},
        {.text = "ab/f012/f013", .after = "ab/f012"},
        {.text = "你好", .after = "你"},
        {.text = "/fxy", .after = "/fx"},
        {.text = "病例/f085", .after = "病例"},
    };
    // From here the field is the only input; the cases set no text in the view.
    board.setInputTextView(nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        field->setText(c.text);
        board.backFace();
        EXPECT_EQ(field->text(), c.after);
    }
}

TEST(FaceBoardTest, FourPagesTheLastWithOneFace) {
    FaceBoard board;
    EXPECT_EQ(board.faceView()->contentSize().width, 4 * 320);
    const auto* last = button(board, 85);
    ASSERT_NE(last, nullptr);
    // With 28 faces to a page, three pages hold 84, so face 85 opens the fourth at x = 3 * 320 + 6
    // = 966. Face 29 opens the second page in the same way.
    EXPECT_EQ(last->frame(), (platform::Rect{3 * 320 + 6, 8, 44, 44}));
    EXPECT_EQ(button(board, 29)->frame(), (platform::Rect{320 + 6, 8, 44, 44}));
    // The offset is set from code, so the test itself reports the end of the scroll; 960 / 320
    // gives page 3, counted from zero.
    board.faceView()->setContentOffset({3 * 320, 0});
    board.scrollViewDidEndDecelerating(*board.faceView());
    EXPECT_EQ(board.facePageControl()->currentPage(), 3);
    board.facePageControl()->setCurrentPage(1);
    board.pageChange();
    // The offset is awaited on the run loop because the move to page 1 need not be finished when
    // pageChange returns.
    EXPECT_TRUE(platform::RunLoop::runUntil(
        [&] { return board.faceView()->contentOffset().x == 320; }, 10));
}

TEST(FaceBoardTest, FaceMapFollowsThePreferredLanguage) {
    EXPECT_EQ(FaceBoard::faceMapResource(true), "_expression_cn");
    EXPECT_EQ(FaceBoard::faceMapResource(false), "_expression_en");
    platform::Preferences::standard().setObject("AppleLanguages", {"en"});
    FaceBoard english;
    EXPECT_EQ(english.faceMap().size(), 85u);
    for (const auto& [key, code] : english.faceMap()) {
        SCOPED_TRACE(key);
        // Five bytes beginning with "/f" is the shape that backFace removes in one step.
        EXPECT_EQ(code.size(), 5u);
        EXPECT_EQ(code.rfind("/f", 0), 0u);
    }
}
