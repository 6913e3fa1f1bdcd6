#pragma once

#include "platform/ui/ProgressHUD.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {
class View;
class ViewController;
} // namespace platform

// Toasts, one-button alerts and one progress indicator at a time. Every base screen owns one.
class Dialog final : public platform::ProgressHUDDelegate {
public:
    Dialog() = default;
    ~Dialog() override;
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    static Dialog& Instance();
    static void alert(const std::string& message);
    static void alertWithTitle(const std::string& title, const std::string& message);
    // A label-only box on the screen's view, 150 points below its centre, gone after 2 seconds.
    static void toast(platform::ViewController& screen, const std::string& message);
    // The same on the key window, zooming in.
    static void toast(const std::string& message);
    // As toast, 20 points above the centre.
    static void toastCenter(const std::string& message);
    // The process-wide text toast: white on black for 1.5 seconds.
    static void simpleToast(const std::string& message);
    static void hideSimpleToast();
    // A spinner with the text on the key window, 20 points above the centre, gone after 2 seconds.
    static void progressToast(const std::string& message);

    // A spinner over the screen's view; replaces the indicator this dialog shows.
    void showProgress(platform::ViewController& screen);
    void showProgress(platform::ViewController& screen, const std::string& withLabel);
    void showCenterProgressWithLabel(const std::string& label);
    void hideProgress();
    // Shows a spinner over the screen's view while work runs on a thread of its own.
    void gradient(platform::ViewController& screen, std::function<void()> seletor);
    void progressWithLabel(platform::ViewController& screen, std::function<void()> seletor);

    // Progress of a download shown by the indicator.
    void didReceiveResponse(std::int64_t expectedContentLength);
    void didReceiveData(std::int64_t length);
    void connectionDidFinishLoading();
    void didFailWithError();

    const std::shared_ptr<platform::ProgressHUD>& HUD() const { return m_hud; }
    std::int64_t expectedLength() const { return m_expectedLength; }
    std::int64_t currentLength() const { return m_currentLength; }

    void hudWasHidden(platform::ProgressHUD& hud) override;

private:
    void present(platform::View& host, bool overlay, const std::string* label,
                 std::function<void()> work = {});
    static std::shared_ptr<platform::ProgressHUD> labelToast(const std::string& message,
                                                             double yOffset);

    std::shared_ptr<platform::ProgressHUD> m_hud;
    std::int64_t m_expectedLength = 0;
    std::int64_t m_currentLength = 0;
};
