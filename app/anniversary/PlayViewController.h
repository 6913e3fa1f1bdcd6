#pragma once

#include "platform/media/StreamWorker.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>

namespace platform {
class ActivityIndicatorView;
class Button;
class ImageView;
class Label;
class Slider;
class Timer;
} // namespace platform

// The stream player: a video's RTSP stream full screen in landscape, with play/pause, a slider
// that shows and seeks the position, the elapsed and total times and a back button. The stream
// is read on a worker thread; the frame timer asks it for one frame at a time. While a frame is
// late a spinner shows that the screen waits for the stream.
class PlayViewController final : public platform::ViewController {
public:
    static constexpr double kFrameInterval = 1.0 / 30;
    static constexpr double kProgressInterval = 0.1;
    // Longest wait for the stream's peer (for a frame, from when it was due), before the run
    // loop's time scale.
    static constexpr double kStreamTimeout = 10;
    // A frame this late (before the time scale) shows the spinner.
    static constexpr double kWaitingShownAfter = 1;
    // Shown when the stream cannot be opened or breaks off.
    static constexpr const char* kStreamFailedText = "视频无法播放，请检查网络后重试";

    PlayViewController();
    ~PlayViewController() override;

    const std::string& rtspUrl() const { return m_rtspUrl; }
    void setRtspUrl(std::string url) { m_rtspUrl = std::move(url); }

    void play();
    void pause();
    void playButtonAction();
    void progressChange();
    void showProgress();
    void displayNextFrame();
    void backAction();
    bool shouldAutorotate() const { return false; }

    // Whole seconds as minutes and seconds: 65 → "1:05".
    static std::string timeText(double seconds);

    double timeNow() const { return m_timeNow; }
    float lastFrameTime() const { return m_lastFrameTime; }
    double duration() const { return m_duration; }
    bool isFrameTimerRunning() const { return m_nextFrameTimer != nullptr; }
    bool isProgressTimerRunning() const { return m_progressTimer != nullptr; }
    const std::shared_ptr<platform::ImageView>& imageView() const { return m_imageView; }
    const std::shared_ptr<platform::Button>& playButton() const { return m_playButton; }
    const std::shared_ptr<platform::Slider>& progressSlider() const { return m_progressSlider; }
    const std::shared_ptr<platform::Label>& currentTimeLabel() const { return m_currentTimeLabel; }
    const std::shared_ptr<platform::Label>& totalTimeLabel() const { return m_totalTimeLabel; }
    const std::shared_ptr<platform::ActivityIndicatorView>& waitingIndicator() const {
        return m_waitingIndicator;
    }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void layoutLandscape();
    void stopTimers();
    void showFrame(const platform::StreamWorker::Step& step);

    std::string m_rtspUrl;
    std::unique_ptr<platform::StreamWorker> m_video;
    std::shared_ptr<platform::ImageView> m_imageView;
    std::shared_ptr<platform::Label> m_label;
    std::shared_ptr<platform::Button> m_playButton;
    std::shared_ptr<platform::Slider> m_progressSlider;
    std::shared_ptr<platform::Label> m_currentTimeLabel;
    std::shared_ptr<platform::Label> m_totalTimeLabel;
    std::shared_ptr<platform::Button> m_backBtn;
    std::shared_ptr<platform::ActivityIndicatorView> m_waitingIndicator;
    std::unique_ptr<platform::Timer> m_nextFrameTimer;
    std::unique_ptr<platform::Timer> m_progressTimer;
    double m_timeNow = 0;
    float m_lastFrameTime = -1;
    double m_duration = 0;    // 0: unknown (a live stream, or not open)
    double m_currentTime = 0; // of the last frame the worker gave
    bool m_stepping = false;  // a frame asked for and not yet shown
    double m_stepStarted = 0;
};
