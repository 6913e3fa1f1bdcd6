#pragma once

#include "UI/IM/faces/FacialView.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class PageControl;
class ScrollView;
class View;
} // namespace platform

// The forum's board of faces in place of the keyboard: three pages of faces in a paging scroll
// view as wide as its host, with a hidden page control. A chosen face is handed on by its name.
class ForumFaceBoard final : public FacialViewDelegate {
public:
    static constexpr double kHeight = 216;
    static constexpr int kPages = 3;

    using Chosen = std::function<void(const std::string& faceName)>;

    // Adds the board, hidden, to host.
    ForumFaceBoard(platform::View& host, Chosen chosen);

    // Shows the board with its top at top, or hides it.
    void place(double top, bool shown);
    const std::shared_ptr<platform::ScrollView>& view() const { return m_board; }

    void selectedFacialView(const std::pair<std::string, platform::Image>& entry, int tag) override;

private:
    Chosen m_chosen;
    std::shared_ptr<platform::ScrollView> m_board;
    std::shared_ptr<platform::PageControl> m_pageControl;
};
