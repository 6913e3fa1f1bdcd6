#pragma once

#include "app/QZBaseViewController.h"
#include "app/forum/ForumPicturePicker.h"

#include <memory>
#include <string>

class MyClub;
class UIPlaceHolderTextView;

namespace platform {
class Button;
class ImageView;
} // namespace platform

// "发表主题": a new topic of a club with a title, a text and at most one picture.
class NewPostViewController final : public QZBaseViewController {
public:
    NewPostViewController();
    ~NewPostViewController() override;

    void setCurrentMyCulb(std::shared_ptr<MyClub> club) { m_currentMyCulb = std::move(club); }
    const std::string& imgData() const { return m_imgData; }

    void newPost();
    void takePic();

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

protected:
    void viewDidLoad() override;

private:
    void hideProgress();

    std::shared_ptr<MyClub> m_currentMyCulb;
    std::shared_ptr<UIPlaceHolderTextView> m_titleTV;
    std::shared_ptr<UIPlaceHolderTextView> m_contentTV;
    std::shared_ptr<platform::ImageView> m_iconImgV;
    std::shared_ptr<platform::Button> m_picBtn;
    std::string m_imgData;
    ForumPicturePicker m_picker;
};
