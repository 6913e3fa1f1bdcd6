#pragma once

#include "app/base/QZBaseViewController.h"

#include <memory>

namespace platform {
class ScrollView;
} // namespace platform

// "掌上校史": a page of the university's history whose two buttons open the lists of famous
// alumni and of the leaders' care.
class HistoryViewController final : public QZBaseViewController {
public:
    static constexpr double kPageHeight = 1200;

    HistoryViewController();

    void famous();
    void care();

    const std::shared_ptr<platform::ScrollView>& baseScrollView() const { return m_baseScrollView; }

protected:
    void viewDidLoad() override;

private:
    void openHistoryList(const char* bulletinTypeId);

    std::shared_ptr<platform::ScrollView> m_baseScrollView;
};
