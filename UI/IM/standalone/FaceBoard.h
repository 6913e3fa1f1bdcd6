#pragma once

#include "platform/ui/Delegate.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <map>
#include <memory>
#include <string>

class FaceButton;
class GrayPageControl;

namespace platform {
class TextField;
class TextView;
} // namespace platform

class FaceBoardDelegate : public platform::DelegateAnchor {
public:
    virtual void textViewDidChange(platform::TextView& textView) = 0;
};

// A face keyboard of 320 by 216 points for a text field or text view: 85 faces on four pages,
// a page control and a delete key. A face appends its text code ("/f001" …) to the attached
// field; delete removes the last code or the last character.
class FaceBoard final : public platform::View, public platform::ScrollViewDelegate {
public:
    static constexpr int kFaces = 85;
    static constexpr int kPerPage = 28;
    static constexpr int kPages = 4;
    static constexpr double kPageWidth = 320;
    static constexpr const char* kFaceMapKey = "FaceMap";

    FaceBoard();

    void setInputTextField(const std::shared_ptr<platform::TextField>& field) {
        m_inputTextField = field;
    }
    void setInputTextView(const std::shared_ptr<platform::TextView>& view) {
        m_inputTextView = view;
    }
    void setDelegate(FaceBoardDelegate* delegate) { m_delegate = delegate; }
    const std::map<std::string, std::string>& faceMap() const { return m_faceMap; }
    const std::shared_ptr<platform::ScrollView>& faceView() const { return m_faceView; }
    const std::shared_ptr<GrayPageControl>& facePageControl() const { return m_facePageControl; }

    void faceButton(const FaceButton& button);
    void backFace();
    void pageChange();
    void scrollViewDidEndDecelerating(platform::ScrollView& scrollView) override;

    // The resource of the face map for the preferred languages (Chinese first or not).
    static std::string faceMapResource(bool chinese);

private:
    void loadFaceMap();
    std::string currentText() const;
    void setText(const std::string& text);

    std::shared_ptr<platform::ScrollView> m_faceView;
    std::shared_ptr<GrayPageControl> m_facePageControl;
    std::map<std::string, std::string> m_faceMap;
    std::weak_ptr<platform::TextField> m_inputTextField;
    std::weak_ptr<platform::TextView> m_inputTextView;
    platform::DelegateRef<FaceBoardDelegate> m_delegate;
};
