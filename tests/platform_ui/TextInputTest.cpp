/*
 * Feeds text fields and text views by scripted taps and typing and by key events sent straight to
 * the Qt editor inside them, and checks what reaches the delegate, the control events and the
 * notification centre. A keystroke is offered to the delegate as a character range and a
 * replacement before it takes effect, while text set by code sends no change notification. Also
 * covered are which input has the keyboard, the clearing of typed texts, which skips the
 * delegate's consent, and the measuring of wrapped text.
 */
#include "tests/support/ScreenTest.h"

#include "platform/NotificationCenter.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/internal/ViewWidget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextEdit>

using namespace platform;

namespace {

TEST(TextRangeTest, ChangesCountWholeCharacters) {
    struct Case {
        const char* before;
        const char* after;
        TextRange range;
        const char* replacement;
    };
    // The common start is matched first, and the range covers what differs after it. So in "aaa"
    // it is the last character that goes, range 2,1, and in 12.5 the new 5 is added at 4, not at
    // 3. 岚 and 峰 begin with the same byte; comparing bytes instead of characters would cut them
    // apart.
    const Case cases[] = {
        {"", "a", {0, 0}, "a"},
        {"岚川", "岚医川", {1, 0}, "医"},
        {"岚川医", "岚医", {1, 1}, ""},
        {"12.5", "12.55", {4, 0}, "5"},
        {"aaa", "aa", {2, 1}, ""},
        // characters sharing leading bytes: 岚 E5B29A, 峰 E5B3B0
        {"岚", "峰", {0, 1}, "峰"},
        {"abc", "xyz", {0, 3}, "xyz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " -> " + c.after);
        const TextChange change = textChange(c.before, c.after);
        EXPECT_EQ(change.range, c.range);
        EXPECT_EQ(change.replacement, c.replacement);
        // Applying the change to the old text must give the new one again.
        EXPECT_EQ(replaceCharacters(c.before, change.range, change.replacement), c.after);
    }
    // Eight characters, though six of them take three bytes each in UTF-8.
    EXPECT_EQ(characterCount("岚川医科大学ab"), 8u);
    EXPECT_EQ(prefixCharacters("岚川医科", 2), "岚川");
    EXPECT_EQ(prefixCharacters("ab", 6), "ab");
    EXPECT_EQ(replaceCharacters("ab", {5, 3}, "c"), "abc") << "a range past the end is cut";
}

// Records every delegate call of a text field; answers as told.
struct FieldDelegate final : TextFieldDelegate {
    std::vector<std::string> log;
    bool allowBegin = true, allowEnd = true, allowReturn = true;
    // Left empty, it accepts the change. The log entry is written before it is asked, so refused
    // changes appear in the log too.
    std::function<bool(TextField&, TextRange, const std::string&)> change;

    bool textFieldShouldBeginEditing(TextField&) override {
        log.push_back("shouldBegin");
        return allowBegin;
    }
    void textFieldDidBeginEditing(TextField&) override { log.push_back("didBegin"); }
    bool textFieldShouldEndEditing(TextField&) override {
        log.push_back("shouldEnd");
        return allowEnd;
    }
    void textFieldDidEndEditing(TextField&) override { log.push_back("didEnd"); }
    bool shouldChangeCharactersInRange(TextField& field, TextRange range,
                                       const std::string& text) override {
        log.push_back("change " + std::to_string(range.location) + "," +
                      std::to_string(range.length) + " '" + text + "'");
        return change ? change(field, range, text) : true;
    }
    bool textFieldShouldReturn(TextField&) override {
        log.push_back("shouldReturn");
        return allowReturn;
    }
};

class TextFieldTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        root = std::make_shared<ViewController>();
        window->setRootViewController(root);
        field = std::make_shared<TextField>(Rect{20, 100, 280, 30});
        field->setName("loginId");
        field->setDelegate(&delegate);
        field->addAction(ControlEvent::EditingChanged, [this] { ++changed; });
        field->addAction(ControlEvent::EditingDidEndOnExit, [this] { ++exits; });
        root->view()->addSubview(field);
        // std::any_cast needs the exact type, so the object has to be posted as a TextField* and
        // not as a pointer to a base class; otherwise the cast throws.
        observation = NotificationCenter::defaultCenter().addObserver(
            TextField::textDidChangeNotification, [this](const Notification& n) {
                auto* f = std::any_cast<TextField*>(n.object);
                notified.push_back(f->text());
            });
    }
    // Sends press and release to the inner QLineEdit, without the script runner. sendEvent
    // delivers before it returns, so the events may live on the stack and the result can be
    // checked on the next line.
    void key(int code, const QString& text = {}) {
        QWidget* edit = field->widget()->findChild<QLineEdit*>();
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
        QApplication::sendEvent(edit, &release);
    }
    std::shared_ptr<ViewController> root;
    std::shared_ptr<TextField> field;
    FieldDelegate delegate;
    Observation observation;
    std::vector<std::string> notified;
    int changed = 0, exits = 0;
};

TEST_F(TextFieldTest, KeystrokesGoThroughTheDelegateWhileEditing) {
    key(Qt::Key_A, "a");
    EXPECT_EQ(field->text(), "") << "a field not being edited takes no keys";
    ASSERT_TRUE(run("tap @loginId").ok);
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_EQ(TextInput::firstResponder(), field.get());
    key(Qt::Key_1, "1");
    key(Qt::Key_2, "2");
    // Refuses x only, so the Backspace that follows is accepted: it removes the character at 1,
    // hence "change 1,1" with an empty text.
    delegate.change = [](TextField&, TextRange, const std::string& text) { return text != "x"; };
    key(Qt::Key_X, "x");
    key(Qt::Key_Backspace);
    key(Qt::Key_Return);
    EXPECT_EQ(field->text(), "1");
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"shouldBegin", "didBegin", "change 0,0 '1'",
                                                      "change 1,0 '2'", "change 2,0 'x'",
                                                      "change 1,1 ''", "shouldReturn"}));
    EXPECT_EQ(changed, 3) << "a refused change sends nothing";
    EXPECT_EQ(notified, (std::vector<std::string>{"1", "12", "1"}));
    // Return is not a change: it asks shouldReturn and, when allowed, sends EditingDidEndOnExit.
    // The log above has no shouldEnd, so the field is still being edited and can take the second
    // Return.
    EXPECT_EQ(exits, 1);
    delegate.allowReturn = false;
    key(Qt::Key_Return);
    EXPECT_EQ(exits, 1);
}

TEST_F(TextFieldTest, DelegateMaySetTheTextAndRefuseTheChange) {
    // A six-character limit: the field keeps the first six characters of what was typed.
    delegate.change = [](TextField& f, TextRange range, const std::string& text) {
        // The field still holds the old text while the delegate is asked, so the result has to be
        // worked out here. "12345678" arrives as one change of eight characters; the field is set
        // to 123456, and the refusal keeps the typed text from replacing that.
        const std::string next = replaceCharacters(f.text(), range, text);
        if (characterCount(next) < 6)
            return true;
        f.setText(prefixCharacters(next, 6));
        return false;
    };
    ASSERT_TRUE(run("type @loginId \"12345678\"").ok);
    EXPECT_EQ(field->text(), "123456");
    EXPECT_EQ(field->widget()->findChild<QLineEdit*>()->text(), "123456");
    ASSERT_TRUE(run("type @loginId \"岚川\"").ok);
    EXPECT_EQ(field->text(), "岚川");
    // 123456 is missing because setText sends no notification. The second typing replaced the
    // whole content and was short enough to be accepted as a typed change.
    EXPECT_EQ(notified, (std::vector<std::string>{"岚川"}));
}

TEST_F(TextFieldTest, OneFirstResponderAtATime) {
    auto other = std::make_shared<TextField>(Rect{20, 150, 280, 30});
    other->setName("password");
    root->view()->addSubview(other);
    ASSERT_TRUE(field->becomeFirstResponder());
    delegate.allowEnd = false;
    EXPECT_FALSE(other->becomeFirstResponder()) << "the editing field keeps the keyboard";
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(TextInput::endEditing(*root->view(), true)) << "forced, it gives up";
    EXPECT_FALSE(field->isFirstResponder());
    delegate.allowEnd = true;
    ASSERT_TRUE(field->becomeFirstResponder());
    // With ending allowed again, a tap on the other field is enough to move the keyboard.
    ASSERT_TRUE(run("tap @password").ok);
    EXPECT_TRUE(other->isFirstResponder());
    EXPECT_FALSE(field->isFirstResponder());
    // A refused begin keeps the field out of editing, and typing into it changes nothing.
    delegate.allowBegin = false;
    ASSERT_TRUE(run("tap @loginId\ntype @loginId \"abc\"").ok);
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(field->text(), "");
    // A field that leaves the window gives up the keyboard.
    other->removeFromSuperview();
    EXPECT_EQ(TextInput::firstResponder(), nullptr);
}

TEST_F(TextFieldTest, ShowsPlaceholderAndHidesSecureText) {
    field->setPlaceholder("请输入账号");
    EXPECT_EQ(field->displayedText(), "请输入账号");
    ASSERT_TRUE(run("expect \"请输入账号\"").ok);
    field->setSecureTextEntry(true);
    // Four characters, hence four dots here and the range 0,4 when the clear button empties the
    // field.
    field->setText("密码12");
    EXPECT_EQ(field->displayedText(), "••••");
    ASSERT_TRUE(run("dump").ok);
    EXPECT_EQ(output.find("密码12"), std::string::npos) << "a secret never shows in a dump";
    // The clear button empties the field as a typed change.
    field->setClearButtonMode(TextFieldViewMode::Always);
    field->pressClear();
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(delegate.log.back(), "change 0,4 ''");
}

// The clear button shows only with text, also in a field made before its window showed it.
TEST_F(TextFieldTest, ClearButtonShowsOnlyOverText) {
    const auto shownButtons = [this] {
        int shown = 0;
        // QLineEditIconButton is a class private to Qt, so it is looked up by name. isVisible is
        // true only if the parents are shown too, which is why the field has to be in a shown
        // window.
        for (const QWidget* child : field->widget()->findChildren<QWidget*>())
            if (child->inherits("QLineEditIconButton") && child->isVisible())
                ++shown;
        return shown;
    };
    field->setClearButtonMode(TextFieldViewMode::Always);
    field->setText("");
    EXPECT_EQ(shownButtons(), 0);
    field->setText("岚");
    EXPECT_EQ(shownButtons(), 1);
    field->setText("");
    EXPECT_EQ(shownButtons(), 0);
}

// Every typed text goes at once, on screen or not; text the code set stays, and so does the text
// of an input that keeps it. Each one goes as a typed change that nobody is asked about.
TEST_F(TextFieldTest, ClearingTypedTextsEmptiesWhatWasTypedOnly) {
    struct Case {
        const char* name;
        std::function<void(TextField&)> fill;
        const char* left; // the text after the clearing
    };
    const Case cases[] = {
        {"typed", [](TextField& f) { f.replaceTypedText("林晓岚"); }, ""},
        {"set by the code", [](TextField& f) { f.setText("2010110101"); }, "2010110101"},
        {"typed, then set over by the code",
         [](TextField& f) {
             // Setting text over typed text does not make it the code's own: it still counts as
             // typed and is cleared. Emptying the field in between, as the next case does, ends
             // that.
             f.replaceTypedText("100");
             f.setText("100.00");
         },
         ""},
        {"typed and emptied, then set by the code",
         [](TextField& f) {
             f.replaceTypedText("100");
             f.pressClear();
             f.setText("默认");
         },
         "默认"},
        {"typed into a field that keeps it",
         [](TextField& f) {
             f.setKeepsTypedText(true);
             f.replaceTypedText("2010110101");
         },
         "2010110101"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        field->setKeepsTypedText(false);
        // The cases share one field, so what an earlier one left in it is removed first.
        field->setText("");
        c.fill(*field);
        // Off screen too, and whatever the delegate would say
        field->removeFromSuperview();
        // Refuses whatever it is asked, and is put in place only after the field was filled. The
        // empty log then shows that the clearing did not ask.
        delegate.change = [](TextField&, TextRange, const std::string&) { return false; };
        delegate.log.clear();
        const int changesBefore = changed;
        notified.clear();
        TextInput::clearTypedTexts();
        EXPECT_EQ(field->text(), c.left);
        EXPECT_TRUE(delegate.log.empty());
        // An empty expected text means the clearing acted, with one control event and one
        // notification carrying the empty text. Otherwise neither is sent.
        const bool cleared = std::string(c.left).empty();
        EXPECT_EQ(changed - changesBefore, cleared ? 1 : 0);
        EXPECT_EQ(notified, cleared ? std::vector<std::string>{""} : std::vector<std::string>{});
        EXPECT_EQ(field->holdsTypedText(), field->keepsTypedText());
        delegate.change = nullptr;
        TextInput::endEditing(*field, true);
        root->view()->addSubview(field);
    }
}

struct ViewDelegate final : TextViewDelegate {
    int changes = 0;
    int sends = 0;
    // Compares the whole replacement, so only a line break by itself counts as sending; a longer
    // text that contains one goes in.
    bool shouldChangeTextInRange(TextView&, TextRange, const std::string& text) override {
        if (text == "\n") {
            ++sends; // the return key sends instead of breaking the line
            return false;
        }
        return true;
    }
    void textViewDidChange(TextView&) override { ++changes; }
};

class TextViewTest : public ScreenTest {};

TEST_F(TextViewTest, TypingNotifiesAndTheReturnKeyCanBeTaken) {
    auto root = std::make_shared<ViewController>();
    window->setRootViewController(root);
    auto textView = std::make_shared<TextView>(Rect{10, 100, 300, 80});
    textView->setName("content");
    ViewDelegate delegate;
    textView->setDelegate(&delegate);
    root->view()->addSubview(textView);
    std::vector<const TextView*> posted;
    auto observation = NotificationCenter::defaultCenter().addObserver(
        TextView::textDidChangeNotification,
        [&](const Notification& n) { posted.push_back(std::any_cast<TextView*>(n.object)); });
    ASSERT_TRUE(run("type @content \"我也说一句\"").ok);
    EXPECT_EQ(textView->text(), "我也说一句");
    ASSERT_TRUE(textView->isFirstResponder());
    auto* edit = textView->widget()->findChild<QTextEdit*>();
    // The key event carries "\r" as its text, yet the delegate is asked about "\n".
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(edit, &enter);
    EXPECT_EQ(delegate.sends, 1);
    EXPECT_EQ(textView->text(), "我也说一句");
    EXPECT_EQ(edit->toPlainText().toStdString(), "我也说一句");
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(edit, &a);
    EXPECT_EQ(textView->text(), "我也说一句a");
    // One for the scripted text as a whole and one for the a; the refused Return does not count.
    EXPECT_EQ(delegate.changes, 2);
    EXPECT_EQ(posted, (std::vector<const TextView*>{textView.get(), textView.get()}));
}

TEST_F(TextViewTest, ClearingTypedTextsEmptiesATypedTextView) {
    auto root = std::make_shared<ViewController>();
    window->setRootViewController(root);
    auto typed = std::make_shared<TextView>(Rect{10, 100, 300, 80});
    typed->setName("content");
    auto set = std::make_shared<TextView>(Rect{10, 200, 300, 80});
    ViewDelegate delegate;
    typed->setDelegate(&delegate);
    root->view()->addSubview(typed);
    root->view()->addSubview(set);
    ASSERT_TRUE(run("type @content \"意见反馈\"").ok);
    set->setText("公告");
    TextInput::clearTypedTexts();
    EXPECT_EQ(typed->text(), "");
    // The Qt editor must be emptied along with the view's text, or the old words would stay on
    // screen.
    EXPECT_EQ(typed->widget()->findChild<QTextEdit*>()->toPlainText().toStdString(), "");
    EXPECT_EQ(delegate.changes, 2) << "typed, then emptied";
    EXPECT_EQ(set->text(), "公告");
}

TEST(TextViewMeasureTest, ContentHeightFollowsTheLines) {
    // Measured without a window, as a hidden measuring view does.
    TextView textView(Rect{0, 0, 300, 50});
    textView.setFont(Font::systemFont(16));
    textView.setText("岚");
    const double one = textView.contentSize().height;
    EXPECT_GT(one, 16 + 16) << "a line and the margins above and below";
    // 36 characters of about 16 points each come to some 576, too much for one line of 300, so the
    // text has to wrap.
    textView.setText("岚川医科大学岚川医科大学岚川医科大学岚川医科大学岚川医科大学岚川医科大学");
    const double wrapped = textView.contentSize().height;
    EXPECT_GE(wrapped, one + 2 * 16);
    textView.setText("岚\n川\n医");
    // The margins take 16 in all, so one - 16 is the height of a line and three lines come to
    // three times that, with 2 points of tolerance.
    EXPECT_NEAR(textView.contentSize().height - 16, 3 * (one - 16), 2);
}

} // namespace
