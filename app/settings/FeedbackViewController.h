/*
 * Declares the feedback screen, which builds its form on loading and handles the answer to its own
 * request.
 */
#pragma once

#include "app/base/QZBaseViewController.h"

#include <memory>

class UIPlaceHolderTextView;

// The feedback form ("意见反馈"): up to 150 characters, sent without a user.
class FeedbackViewController final : public QZBaseViewController {
public:
    // Compared with a UTF-16 length, and the limit itself is still allowed.
    static constexpr std::size_t kMaxLength = 150;

    FeedbackViewController();
    ~FeedbackViewController() override;

    const std::shared_ptr<UIPlaceHolderTextView>& content() const { return m_content; }
    void submitAction();

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

protected:
    void viewDidLoad() override;

private:
    // Null until viewDidLoad creates it.
    std::shared_ptr<UIPlaceHolderTextView> m_content;
};
