#pragma once

#include "PXLibrary/SignedInScreen.h"
#include "app/base/QZBaseViewController.h"
#include "app/forum/ForumPicturePicker.h"
#include "app/ui/KeyboardDoneBar.h"
#include "platform/ui/TextView.h"

#include <memory>
#include <string>

class MyClub;
class UIPlaceHolderTextView;

namespace platform {
class Button;
class ImageView;
} // namespace platform

// "发表主题": a new topic of a club with a title, a text and at most one picture. The title field
// grows with its text; the face button does nothing.
class NewPostViewController final : public QZBaseViewController,
                                    public platform::TextViewDelegate,
                                    public SignedInScreen {
public:
    static constexpr double kContentBottom = 365;

    NewPostViewController();
    ~NewPostViewController() override;

    void setCurrentMyCulb(std::shared_ptr<MyClub> club) { m_currentMyCulb = std::move(club); }
    const std::string& imgData() const { return m_imgData; }

    void newPost();
    void takePic();
    // "完成" on the keyboard bar.
    void dismissKeyBoard();

    void textViewDidBeginEditing(platform::TextView& textView) override;
    void textViewDidEndEditing(platform::TextView& textView) override;
    void textViewDidChange(platform::TextView& textView) override;

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

protected:
    void viewDidLoad() override;

private:
    void layoutTitle();
    // The keyboard bar at the view's bottom while a field is edited.
    void placeInputs();
    void hideProgress();

    std::shared_ptr<MyClub> m_currentMyCulb;
    std::shared_ptr<UIPlaceHolderTextView> m_titleTV;
    std::shared_ptr<UIPlaceHolderTextView> m_contentTV;
    std::shared_ptr<platform::View> m_lineIV;
    std::shared_ptr<platform::ImageView> m_iconImgV;
    std::shared_ptr<platform::Button> m_picBtn;
    std::shared_ptr<platform::Button> m_emjoyBtn;
    std::unique_ptr<KeyboardDoneBar> m_keyboardBar;
    std::string m_imgData;
    ForumPicturePicker m_picker;
};
