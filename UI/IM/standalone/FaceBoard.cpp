/*
 * Builds the face keyboard and edits the text of the attached input. A tap on a face looks up its
 * code by a three-digit key in the map loaded at construction and appends it; the delete key reads
 * the text, shortens it and writes it back. The scroll view and the page control each update the
 * other when the user moves one of them. The inputs are held weakly, so one that is gone is
 * skipped, and the delegate is told of changes to a text view only.
 */
#include "UI/IM/standalone/FaceBoard.h"

#include "PXLibrary/PXJsonText.h"
#include "PXLibrary/standalone/GrayPageControl.h"
#include "UI/IM/faces/CreateChatMsgView.h"
#include "UI/IM/standalone/FaceButton.h"
#include "platform/Bundle.h"
#include "platform/Paths.h"
#include "platform/Preferences.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextRange.h"
#include "platform/ui/TextView.h"

#include <cstdio>

namespace {

constexpr double kFaceSide = 44;
constexpr int kColumns = 7;

// The keys of the face map have this form: 7 gives "007".
std::string faceKey(int index) {
    char key[8];
    std::snprintf(key, sizeof key, "%03d", index);
    return key;
}

// Whether the first of the user's preferred languages is Chinese.
bool prefersChinese() {
    const auto languages = platform::Preferences::standard().objectForKey("AppleLanguages");
    if (!languages || !languages->is_array() || languages->empty() || !(*languages)[0].is_string())
        return false;
    // rfind from position 0 tests only the start, so "zh-Hans" counts as well as "zh".
    return (*languages)[0].get<std::string>().rfind("zh", 0) == 0;
}

} // namespace

FaceBoard::FaceBoard() : platform::View({0, 0, kPageWidth, 216}) {
    setBackgroundColor(platform::Color::fromRGB(236, 236, 236));
    loadFaceMap();

    m_faceView = std::make_shared<platform::ScrollView>(platform::Rect{0, 0, kPageWidth, 190});
    m_faceView->setName("faceView");
    m_faceView->setPagingEnabled(true);
    m_faceView->setContentSize({kPageWidth * kPages, 190});
    m_faceView->setShowsHorizontalScrollIndicator(false);
    m_faceView->setShowsVerticalScrollIndicator(false);
    m_faceView->setDelegate(this);
    addSubview(m_faceView);
    for (int i = 1; i <= kFaces; ++i) {
        // k is the place within the page. For i = 30, k is 1 on the second page (29 / 28 = 1), so
        // x = 44 + 320 + 6 = 370 and y = 8. The 85 faces fill three pages of 28 and leave one face
        // on the fourth.
        const int k = (i - 1) % kPerPage;
        auto button = std::make_shared<FaceButton>(
            platform::Rect{(k % kColumns) * kFaceSide + ((i - 1) / kPerPage) * kPageWidth + 6,
                           (k / kColumns) * kFaceSide + 8, kFaceSide, kFaceSide});
        button->setButtonIndex(i);
        button->setName("faceButton" + faceKey(i));
        button->setImage(platform::Image::named(CreateChatMsgView::faceImageName(i)));
        // The action is kept by the button itself, so it captures a plain pointer; a shared one
        // would make the button own itself and never be freed.
        button->addAction(platform::ControlEvent::TouchUpInside,
                          [this, b = button.get()] { faceButton(*b); });
        m_faceView->addSubview(button);
    }

    m_facePageControl = std::make_shared<GrayPageControl>(platform::Rect{110, 190, 100, 20});
    m_facePageControl->setName("facePageControl");
    m_facePageControl->setNumberOfPages(kPages);
    m_facePageControl->setCurrentPage(0);
    m_facePageControl->addAction(platform::ControlEvent::ValueChanged, [this] { pageChange(); });
    addSubview(m_facePageControl);

    auto back = std::make_shared<platform::Button>(platform::Rect{272, 182, 38, 28});
    back->setName("backFaceButton");
    back->setTitle("删除");
    back->setImage(platform::Image::named("del_emoji_normal"));
    back->setImage(platform::Image::named("del_emoji_select"), platform::StateSelected);
    back->addAction(platform::ControlEvent::TouchUpInside, [this] { backFace(); });
    addSubview(back);
}

std::string FaceBoard::faceMapResource(bool chinese) {
    return chinese ? "_expression_cn" : "_expression_en";
}

// A missing file or text that is no JSON object leaves the map empty, and taps on faces then do
// nothing. Entries that aren't strings are skipped. The preferences get the map in either case.
void FaceBoard::loadFaceMap() {
    const auto file =
        platform::Bundle::mainBundle().pathForResource(faceMapResource(prefersChinese()), "json");
    const auto text = file ? platform::readFile(*file) : std::nullopt;
    const auto map = text ? PXJsonText::parse(*text) : nlohmann::json();
    if (map.is_object())
        for (const auto& [key, value] : map.items())
            if (value.is_string())
                m_faceMap[key] = value.get<std::string>();
    platform::Preferences::standard().setObject(kFaceMapKey, m_faceMap);
}

// The text view wins when both inputs are attached; setText then writes the result to both.
std::string FaceBoard::currentText() const {
    if (auto view = m_inputTextView.lock())
        return view->text();
    if (auto field = m_inputTextField.lock())
        return field->text();
    return {};
}

void FaceBoard::setText(const std::string& text) {
    if (auto field = m_inputTextField.lock())
        field->setText(text);
    if (auto view = m_inputTextView.lock()) {
        view->setText(text);
        if (auto* delegate = m_delegate.get())
            delegate->textViewDidChange(*view);
    }
}

// A face without a code in the map is ignored. Each attached input gets the code after its own
// text, so two inputs with different texts stay different.
void FaceBoard::faceButton(const FaceButton& button) {
    const auto code = m_faceMap.find(faceKey(button.buttonIndex()));
    if (code == m_faceMap.end())
        return;
    if (auto field = m_inputTextField.lock())
        field->setText(field->text() + code->second);
    if (auto view = m_inputTextView.lock()) {
        view->setText(view->text() + code->second);
        if (auto* delegate = m_delegate.get())
            delegate->textViewDidChange(*view);
    }
}

void FaceBoard::backFace() {
    std::string text = currentText();
    const std::size_t count = platform::characterCount(text);
    if (count == 0)
        return;
    // A face code when the last five characters begin one, else the last character
    const bool face = count >= 5 && text.compare(platform::prefixCharacters(text, count - 5).size(),
                                                 2, "/f") == 0;
    text = face ? text.substr(0, text.rfind("/f")) : platform::prefixCharacters(text, count - 1);
    setText(text);
}

void FaceBoard::pageChange() {
    m_faceView->setContentOffset({kPageWidth * m_facePageControl->currentPage(), 0}, true);
}

void FaceBoard::scrollViewDidEndDecelerating(platform::ScrollView& scrollView) {
    // Paging stops at multiples of the page width, so an offset of 640 gives page 2, counted from
    // 0.
    m_facePageControl->setCurrentPage(static_cast<int>(scrollView.contentOffset().x / kPageWidth));
}
