/*
 * Plays a video stream in landscape by asking a stream worker for one picture at a time. A frame
 * timer calls displayNextFrame, the worker's answer goes to showFrame, and a second timer copies
 * the position to the labels and the slider. Starting, resuming and seeking all go through play,
 * which restarts both timers from m_timeNow, so that field must be set first. Whether
 * m_nextFrameTimer exists tells showFrame if playback is running.
 */
#include "app/anniversary/PlayViewController.h"

#include "app/ui/Dialog.h"
#include "platform/RunLoop.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Slider.h"
#include "platform/ui/StatusBar.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace {

double steadySeconds() {
    // A steady clock does not jump when the system time is changed; just differences between two
    // readings have a meaning.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// White text on a dark veil, legible over any picture.
std::shared_ptr<platform::Label> overlayLabel(const char* name, platform::TextAlignment alignment) {
    auto label = std::make_shared<platform::Label>();
    label->setName(name);
    label->setFont(platform::Font::systemFont(12));
    label->setTextColor(platform::Color::whiteColor());
    label->setBackgroundColor(platform::Color::withWhite(0, 0.45));
    label->setTextAlignment(alignment);
    return label;
}

std::shared_ptr<platform::Label> timeLabel(const char* name) {
    auto label = overlayLabel(name, platform::TextAlignment::Center);
    label->setText("0:00");
    return label;
}

} // namespace

PlayViewController::PlayViewController() = default;

PlayViewController::~PlayViewController() {
    // The timer callbacks use this, so they are stopped before the controls they touch are
    // destroyed.
    stopTimers();
}

std::string PlayViewController::timeText(double seconds) {
    // Fractions are dropped, and negative, infinite or NaN input counts as 0. 65.9 gives "1:05",
    // 75 gives "1:15", and an hour stays in minutes as "60:00".
    const long whole = std::isfinite(seconds) && seconds > 0 ? static_cast<long>(seconds) : 0;
    char text[32];
    std::snprintf(text, sizeof text, whole % 60 > 9 ? "%ld:%ld" : "%ld:0%ld", whole / 60,
                  whole % 60);
    return text;
}

void PlayViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::blackColor());
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(true, true);
    platform::StatusBar::setHidden(true);

    m_imageView = std::make_shared<platform::ImageView>(view()->bounds());
    m_imageView->setName("imageView");
    m_imageView->setAutoresizingMask(platform::FlexibleWidth | platform::FlexibleHeight);
    m_imageView->setContentMode(platform::ContentMode::ScaleAspectFit);
    // Added first, so the controls added later lie on top of the picture.
    view()->addSubview(m_imageView);

    m_label = overlayLabel("label", platform::TextAlignment::Center);
    m_currentTimeLabel = timeLabel("currentTimeLabel");
    m_totalTimeLabel = timeLabel("totalTimeLabel");
    m_progressSlider = std::make_shared<platform::Slider>();
    m_progressSlider->setName("progressSlider");
    m_progressSlider->addAction(platform::ControlEvent::ValueChanged, [this] { progressChange(); });
    m_playButton = std::make_shared<platform::Button>();
    m_playButton->setName("playButton");
    m_playButton->setImage(platform::Image::named("video_pause"));
    // Selected means paused: the button then offers play, and in its normal state it offers pause.
    m_playButton->setImage(platform::Image::named("video_play"), platform::StateSelected);
    m_playButton->addAction(platform::ControlEvent::TouchUpInside, [this] { playButtonAction(); });
    m_backBtn = std::make_shared<platform::Button>();
    m_backBtn->setName("backBtn");
    m_backBtn->setImage(platform::Image::named("video_back"));
    m_backBtn->addAction(platform::ControlEvent::TouchUpInside, [this] { backAction(); });
    m_waitingIndicator = std::make_shared<platform::ActivityIndicatorView>(
        platform::ActivityIndicatorViewStyle::WhiteLarge);
    m_waitingIndicator->setName("waitingIndicator");
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (const auto& control : {std::static_pointer_cast<platform::View>(m_waitingIndicator),
                                std::static_pointer_cast<platform::View>(m_label),
                                std::static_pointer_cast<platform::View>(m_currentTimeLabel),
                                std::static_pointer_cast<platform::View>(m_progressSlider),
                                std::static_pointer_cast<platform::View>(m_totalTimeLabel),
                                std::static_pointer_cast<platform::View>(m_playButton),
                                std::static_pointer_cast<platform::View>(m_backBtn)})
        view()->addSubview(control);

    // The picture is as wide as the long side of the screen, turned.
    const auto frame = m_imageView->frame();
    m_video = std::make_unique<platform::StreamWorker>(platform::StreamReader::Options{
        .timeoutSeconds = platform::RunLoop::scaledSeconds(kStreamTimeout)});
    m_video->open(m_rtspUrl, [this](const platform::StreamWorker::Opened& opened) {
        // A failed open counts as length 0, which also keeps the slider disabled, as for a stream
        // without a known length.
        m_duration = opened.ok ? opened.duration : 0;
        m_progressSlider->setEnabled(m_duration > 0);
        if (!opened.ok)
            Dialog::simpleToast(kStreamFailedText);
    });
    // A view of 320 by 568 asks for pictures of 568 by 320.
    m_video->setOutputSize(static_cast<int>(std::max(frame.width, frame.height)),
                           static_cast<int>(std::min(frame.width, frame.height)));
    m_progressSlider->setEnabled(false);
    // play seeks to this position, so it is set before the call.
    m_timeNow = 0;
    play();
}

void PlayViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    platform::StatusBar::setOrientation(platform::InterfaceOrientation::LandscapeRight);
    layoutLandscape();
}

void PlayViewController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    platform::StatusBar::setOrientation(platform::InterfaceOrientation::Portrait);
}

void PlayViewController::layoutLandscape() {
    const auto frame = m_imageView->frame();
    // The long side serves as the width whichever way the view is turned. For 568 the slider is
    // 468 wide, the total time starts at 518 and the play button at 262.
    const double h = std::max(frame.width, frame.height);
    m_currentTimeLabel->setFrame({0, 290, 50, 25});
    m_progressSlider->setFrame({50, 290, h - 100, 25});
    m_totalTimeLabel->setFrame({h - 50, 290, 50, 25});
    m_playButton->setFrame({(h - 44) / 2, 260, 44, 30});
    m_backBtn->setFrame({0, 0, 40, 40});
    m_label->setFrame({h - 60, 5, 50, 20});
    m_waitingIndicator->setCenter({h / 2, std::min(frame.width, frame.height) / 2});
}

void PlayViewController::stopTimers() {
    m_nextFrameTimer.reset();
    m_progressTimer.reset();
}

void PlayViewController::play() {
    // play may be called while already running, as after a slider move, so the old timers go
    // first.
    stopTimers();
    m_progressTimer =
        platform::Timer::scheduled(kProgressInterval, true, [this] { showProgress(); });
    // A negative value marks that there is no earlier rate, so smoothing starts afresh.
    m_lastFrameTime = -1;
    m_video->seek(m_timeNow);
    m_nextFrameTimer =
        platform::Timer::scheduled(kFrameInterval, true, [this] { displayNextFrame(); });
}

void PlayViewController::pause() {
    // The position of the last frame shown is kept, and play seeks back to it on resuming.
    m_timeNow = m_currentTime;
    m_video->pauseAudio();
    // Besides ending the ticks, this makes showFrame discard a frame that is still on its way.
    m_nextFrameTimer.reset();
    m_waitingIndicator->stopAnimating();
}

void PlayViewController::playButtonAction() {
    if (m_playButton->isSelected()) {
        m_playButton->setSelected(false);
        play();
    } else {
        m_playButton->setSelected(true);
        pause();
    }
}

void PlayViewController::progressChange() {
    if (m_duration <= 0)
        return; // a live stream cannot seek
    // The slider holds a fraction of the length: 0.25 of 120 seconds is 30 seconds.
    m_timeNow = m_progressSlider->value() * m_duration;
    m_progressSlider->setValue(m_timeNow / m_duration);
    play();
}

void PlayViewController::showProgress() {
    m_currentTimeLabel->setText(timeText(m_currentTime));
    m_totalTimeLabel->setText(timeText(m_duration));
    // The test avoids dividing by zero while the length is unknown.
    m_progressSlider->setValue(m_duration > 0 ? m_currentTime / m_duration : 0);
}

void PlayViewController::displayNextFrame() {
    // One frame at a time: a tick while the worker still reads asks for nothing more, and shows
    // that the screen waits once the frame is late.
    if (m_stepping) {
        if (steadySeconds() - m_stepStarted >= platform::RunLoop::scaledSeconds(kWaitingShownAfter))
            m_waitingIndicator->startAnimating();
        return;
    }
    // Set before the request, so that later ticks see it; the start time serves both the lateness
    // test and the frame rate.
    m_stepping = true;
    m_stepStarted = steadySeconds();
    m_video->stepFrame([this](const platform::StreamWorker::Step& step) {
        // Cleared before showFrame, whose early return after a pause would otherwise block further
        // requests.
        m_stepping = false;
        showFrame(step);
    });
}

void PlayViewController::showFrame(const platform::StreamWorker::Step& step) {
    if (!m_nextFrameTimer)
        return; // paused or sought meanwhile: the next start asks again
    m_waitingIndicator->stopAnimating();
    const auto& frame = step.frame;
    // A step without a frame ends playback. The toast appears just for a failure, so a normal end
    // is silent.
    if (!frame) {
        m_nextFrameTimer.reset();
        m_playButton->setEnabled(true);
        m_video->closeAudio();
        if (step.failed)
            Dialog::simpleToast(kStreamFailedText);
        return;
    }
    m_currentTime = frame->currentTime;
    m_imageView->setImage(frame->image);
    const double taken = steadySeconds() - m_stepStarted;
    // Frames per second from the time this step took. The new value weighs a fifth: a step of 0.04
    // s gives 25, and after an earlier 20 the result is 0.2 * 25 + 0.8 * 20 = 21.
    float rate = taken > 0 ? static_cast<float>(1 / taken) : 0;
    if (m_lastFrameTime >= 0)
        rate = 0.2f * rate + 0.8f * m_lastFrameTime;
    // Holds the smoothed rate, not a time.
    m_lastFrameTime = rate;
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(rate));
    m_label->setText(text);
}

void PlayViewController::backAction() {
    // Stopped before the pop, so no tick asks for frames while the screen is leaving.
    stopTimers();
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}
