#pragma once

#include "UI/IM/faces/CreateChatMsgView.h"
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

// One page of the face board: 4 rows of 9 face buttons, its faces carrying chat or forum codes.
class FacialView final : public platform::View {
public:
    static constexpr int kRows = 4;
    static constexpr int kColumns = 9;
    static constexpr double kButtonSide = 30;

    explicit FacialView(const platform::Rect& frame,
                        CreateChatMsgView::Codes codes = CreateChatMsgView::Codes::Chat);

    // Adds the buttons of page (36 faces a page, the last one up to face 100).
    void loadFacialView(int page, platform::Size size);
    void setDelegate(FacialViewDelegate* delegate) { m_delegate = delegate; }
    const std::vector<std::pair<std::string, platform::Image>>& faces() const { return m_faces; }

private:
    void selected(int index);

    std::vector<std::pair<std::string, platform::Image>> m_faces;
    platform::DelegateRef<FacialViewDelegate> m_delegate;
};
