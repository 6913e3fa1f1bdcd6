#pragma once

#include "UI/IM/faces/CreateChatMsgView.h"
#include "UI/IM/faces/FacialView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class PageControl;
} // namespace platform

// The board of faces that stands in for the keyboard under a text: three pages of faces in a
// paging scroll view, with a page control kept in step. A tapped face is handed on by its name,
// which the owner adds to its text. Hidden until its owner places it.
class EmojiBoard final : public platform::View,
                         public platform::ScrollViewDelegate,
                         public FacialViewDelegate {
public:
    static constexpr double kHeight = 216;
    static constexpr int kPages = 3;
    static constexpr double kPageWidth = 320;

    struct Setup {
        // The codes the pages' faces carry.
        CreateChatMsgView::Codes codes = CreateChatMsgView::Codes::Chat;
        bool showsPageControl = true;
    };
    using Chosen = std::function<void(const std::string& faceName)>;

    EmojiBoard(double width, Setup setup, Chosen chosen);

    const std::shared_ptr<platform::ScrollView>& scrollView() const { return m_scrollView; }
    const std::shared_ptr<platform::PageControl>& pageControl() const { return m_pageControl; }
    void scrollViewDidEndDecelerating(platform::ScrollView& scrollView) override;
    void selectedFacialView(const std::pair<std::string, platform::Image>& entry, int tag) override;

private:
    Chosen m_chosen;
    std::shared_ptr<platform::ScrollView> m_scrollView;
    std::shared_ptr<platform::PageControl> m_pageControl;
};
