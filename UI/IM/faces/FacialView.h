#pragma once

#include "platform/ui/Delegate.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

#include <string>
#include <utility>
#include <vector>

class FacialView;

class FacialViewDelegate : public platform::DelegateAnchor {
public:
    // entry: the face's code and picture; tag: the face's index.
    virtual void selectedFacialView(const std::pair<std::string, platform::Image>& entry,
                                    int tag) = 0;
};

// One page of the face board: 4 rows of 9 face buttons. Chat codes, or forum codes when the
// preference "FACE_TAG" is "FORUM" as the page is made; loading a page removes that preference.
class FacialView final : public platform::View {
public:
    static constexpr const char* kFaceTagKey = "FACE_TAG";
    static constexpr const char* kForumTag = "FORUM";
    static constexpr int kRows = 4;
    static constexpr int kColumns = 9;
    static constexpr double kButtonSide = 30;

    explicit FacialView(const platform::Rect& frame);

    // Adds the buttons of page (36 faces a page, the last one up to face 100).
    void loadFacialView(int page, platform::Size size);
    void setDelegate(FacialViewDelegate* delegate) { m_delegate = delegate; }
    const std::vector<std::pair<std::string, platform::Image>>& faces() const { return m_faces; }

private:
    void selected(int index);

    std::vector<std::pair<std::string, platform::Image>> m_faces;
    platform::DelegateRef<FacialViewDelegate> m_delegate;
};
