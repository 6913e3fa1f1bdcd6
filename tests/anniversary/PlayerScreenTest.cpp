/*
 * Plays videos from a local RTSP peer through the app's list and player screens and checks
 * picture, times, sound, seeking, closing and the giving up of a dead stream. The main suite
 * shares one peer and sends the sound to a recording sink or to a device. The fault suites inherit
 * its helpers but stream from a peer made for each test, which they freeze, thaw or kill. Most
 * tests go from the grid through play() to the player and then press its buttons by name. Two of
 * them also measure how long the main thread was blocked.
 */
#include "tests/anniversary/AnniversaryFixture.h"
#include "tools/rtsp-peer/RtspPeer.h"

#include "app/anniversary/PlayViewController.h"
#include "app/anniversary/VideoViewController.h"
#include "app/model/Video.h"
#include "platform/RunLoop.h"
#include "platform/media/AudioSink.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Slider.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Window.h"
#include "tests/support/DeviceSoundSink.h"
#include "tests/support/FreezeBound.h"
#include "tests/support/HangWatch.h"
#include "tests/support/doubles/RecordingAudioSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test {
namespace {

// The frequency of the first channel, from its rising zero crossings.
double toneHz(const std::vector<std::int16_t>& samples, const platform::AudioFormat& format) {
    // A format without channels would make the next line divide by zero.
    if (format.channels <= 0 || format.sampleRate <= 0)
        return 0;
    const auto frames = samples.size() / static_cast<std::size_t>(format.channels);
    std::size_t rising = 0;
    // The samples are interleaved, so i * channels is the first channel of frame i. A tone rises
    // through zero once in each period: 100 crossings in 22050 frames at 44100 Hz are 100 in half
    // a second, which gives 200 Hz.
    for (std::size_t i = 1; i < frames; ++i)
        rising += samples[(i - 1) * format.channels] < 0 && samples[i * format.channels] >= 0;
    return static_cast<double>(rising) * format.sampleRate / static_cast<double>(frames);
}

// A port on 127.0.0.1 that accepts connections and never answers.
class SilentPeer final {
public:
    // Port 0 in the zeroed address lets the system choose a free port, which getsockname() reads
    // back. If a step fails, m_port stays 0 and the test stops on it. accept() is not called: the
    // system completes connections into the listen queue, so a client gets connected and then
    // waits for an answer that does not come.
    SilentPeer() {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (bind(m_fd, reinterpret_cast<sockaddr*>(&address), size) == 0 && listen(m_fd, 4) == 0 &&
            getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~SilentPeer() { close(m_fd); }
    // The descriptor has one owner; a copy would close it a second time.
    SilentPeer(const SilentPeer&) = delete;
    SilentPeer& operator=(const SilentPeer&) = delete;
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

// Taken from the steady clock, so a change of the system time cannot lengthen or shorten a
// measured stall.
double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The longest time the main thread went without turning its run loop while it was watched: how
// long the app could not answer a touch. The tests bound it only where a freeze would pass it;
// how short it is belongs to the benchmark (bench/PlayerScreenBench.cpp).
class StallMeter final {
public:
    // The repeating timer fires from the run loop, so a blocked main thread delays it and the next
    // gap is as long as the block. Ticks at 1.00, 1.01 and 1.31 s leave 0.30 s as the longest. The
    // callback holds this, so the meter has to stay where it was made.
    StallMeter()
        : m_last(steadySeconds()), m_timer(platform::Timer::scheduled(0.01, true, [this] {
              const double now = steadySeconds();
              m_longest = std::max(m_longest, now - m_last);
              m_last = now;
          })) {}
    // Ends a round: its longest stall is kept.
    void endRound() {
        // The gap still open counts too: the timer has not yet seen a stall that lasts until the
        // end of the round.
        const double now = steadySeconds();
        m_rounds.push_back(std::max(m_longest, now - m_last));
        m_longest = 0;
        m_last = now;
    }
    // Prints the longest stall of each round and expects none of them to be a freeze.
    void expectNoFreeze() const {
        std::string figures;
        for (const double round : m_rounds)
            figures += std::to_string(static_cast<int>(round * 1000)) + " ";
        std::printf("longest stall of each round (ms): %s\n", figures.c_str());
        // Without rounds max_element() would return the end of the list, which must not be read.
        ASSERT_FALSE(m_rounds.empty());
        EXPECT_LT(*std::max_element(m_rounds.begin(), m_rounds.end()), kFreezeSeconds) << figures;
    }

private:
    double m_last;
    double m_longest = 0;
    std::vector<double> m_rounds;
    // Declared last, so that the fields its callback uses are set before it is scheduled and
    // outlast it on destruction.
    std::unique_ptr<platform::Timer> m_timer;
};

// Where the player's sound goes.
enum class SoundOutput { Recording, Device };

class PlayerScreenTest : public AnniversaryFixture,
                         public ::testing::WithParamInterface<SoundOutput> {
protected:
    // Runs once for each suite. The fault suites inherit it, so this peer is started for them as
    // well, although their streams come from m_peer.
    static void SetUpTestSuite() { s_peer = new standin::RtspPeer; }
    static void TearDownTestSuite() {
        delete s_peer;
        s_peer = nullptr;
    }
    // Stream time-outs of 3 s: long enough for a busy machine, short for the idle cases.
    PlayerScreenTest() : AnniversaryFixture(0.3) {}
    std::string streamBase() const override { return s_peer->url(""); }
    void SetUp() override {
        // The base class calls streamBase() from SetUp() and not from its constructor, where the
        // override of a derived class could not be reached yet.
        AnniversaryFixture::SetUp();
        ASSERT_NE(s_peer->port(), 0) << "the RTSP peer did not start";
        if (GetParam() == SoundOutput::Device) {
            // This sink only shows whether a device can be had and is dropped at once; the player
            // gets another from the factory below. Device sinks are handed m_sound as well, and
            // the tests read m_sound with either output. Skipping here also keeps the test body
            // from running.
            if (!DeviceSoundSink::make(m_sound))
                GTEST_SKIP() << "no sound device (scripts/with-session starts one)";
            platform::AudioSink::setFactory([this]() -> std::shared_ptr<platform::AudioSink> {
                return DeviceSoundSink::make(m_sound);
            });
        } else {
            platform::AudioSink::setFactory([this] { return m_sound; });
        }
        open(std::make_shared<VideoViewController>());
    }
    void TearDown() override {
        AnniversaryFixture::TearDown();
        // The factory holds a pointer to this fixture, so it is taken away before the fixture is
        // destroyed. The status bar is reached through static functions, so a landscape state left
        // by one test would be met by the next.
        platform::AudioSink::setFactory(nullptr);
        platform::StatusBar::reset();
    }
    // Null while another screen is on top, so a wait can call it before the player has been
    // pushed.
    PlayViewController* player() const { return dynamic_cast<PlayViewController*>(top()); }
    // Opens the video with this title from the grid and waits for its first frame.
    PlayViewController& play(const std::string& title) {
        // The titles come with the reply to the list request, so the script waits for the title
        // before it taps.
        drive("wait \"" + title + "\"\ntap \"" + title + "\"");
        EXPECT_TRUE(waitFor([&] { return player() && player()->imageView()->image(); }));
        return *player();
    }
    double shownSeconds(const std::string& label) const {
        // "1:05" splits at the colon into 1 * 60 + 5 = 65. A text without a colon gives -1, below
        // the times the tests wait for, so such a wait goes on.
        const std::string shown = text(label);
        const auto colon = shown.find(':');
        return colon == std::string::npos
                   ? -1
                   : std::stod(shown.substr(0, colon)) * 60 + std::stod(shown.substr(colon + 1));
    }

    static standin::RtspPeer* s_peer;
    // Made anew with the fixture, so the samples counted in a test are not those of an earlier
    // one.
    std::shared_ptr<test::RecordingAudioSink> m_sound =
        std::make_shared<test::RecordingAudioSink>();
};

standin::RtspPeer* PlayerScreenTest::s_peer = nullptr;

TEST_P(PlayerScreenTest, ListsTheVideosOnceAndPlaysOneInLandscapeWithItsSound) {
    auto& list = screen<VideoViewController>();
    drive("wait \"七十年校庆宣传片\"\nexpect \"校友寄语\"");
    EXPECT_EQ(list.title(), "校庆视频");
    ASSERT_EQ(list.tableData().size(), 4u);
    const auto asked = bodiesTo("/xqVideo/list");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].value("page", ""), "0");

    auto& screen = play("七十年校庆宣传片");
    EXPECT_TRUE(platform::StatusBar::isLandscape());
    EXPECT_TRUE(platform::StatusBar::isHidden());
    EXPECT_EQ(window->frame().width, 568);
    EXPECT_EQ(window->frame().height, 320);
    const auto picture = screen.imageView()->image().size();
    EXPECT_EQ(picture.width, 568);
    EXPECT_EQ(picture.height, 320);
    EXPECT_EQ(screen.progressSlider()->frame().width, 568 - 100);

    // The times and the slider follow the stream.
    ASSERT_TRUE(waitFor([&] { return text("totalTimeLabel") == "0:10"; }));
    ASSERT_TRUE(waitFor([&] { return shownSeconds("currentTimeLabel") >= 2; }));
    // At 2 s of 10 s the slider stands at about 0.2; the bound of 0.15 leaves a margin of half a
    // second.
    EXPECT_GT(screen.progressSlider()->value(), 0.15);
    EXPECT_EQ(text("label").empty(), false) << "the frame rate";

    // The tone reaches the sink: a second of it at least.
    ASSERT_TRUE(waitFor([&] { return m_sound->sampleCount() > 2 * 44100; }));
    EXPECT_EQ(m_sound->format().sampleRate, 44100);
    // Over a second or more, a crossing lost at an end shifts the result by about 1 Hz at most,
    // well within the 5 Hz allowed.
    EXPECT_NEAR(toneHz(m_sound->samples(), m_sound->format()), standin::RtspPeer::kToneHz, 5);
}

TEST_P(PlayerScreenTest, PausesResumesSeeksToHalfAndBackClosesTheSession) {
    auto& screen = play("校园风光");
    ASSERT_TRUE(waitFor([&] { return shownSeconds("currentTimeLabel") >= 1; }));

    drive("tap @playButton");
    EXPECT_TRUE(screen.playButton()->isSelected());
    EXPECT_FALSE(screen.isFrameTimerRunning());
    // A pause stops the frame timer but not this one, so the check of the label after half a
    // second also shows that the running timer leaves the paused time alone.
    EXPECT_TRUE(screen.isProgressTimerRunning());
    EXPECT_TRUE(waitFor([&] { return m_sound->isPaused(); }));
    const double pausedAt = screen.timeNow();
    EXPECT_GE(pausedAt, 1);
    // Frames are told apart by their shared data and not by their pixels, so a new frame counts
    // even if it looks like the old one.
    const auto frame = screen.imageView()->image().sharedData();
    platform::RunLoop::runFor(0.5);
    EXPECT_EQ(screen.imageView()->image().sharedData(), frame) << "no frame while paused";
    // The label drops the fraction: paused at 1.7 s it reads 0:01, hence the floor.
    EXPECT_EQ(shownSeconds("currentTimeLabel"), std::floor(pausedAt));

    drive("tap @playButton");
    EXPECT_FALSE(screen.playButton()->isSelected());
    ASSERT_TRUE(waitFor([&] { return screen.imageView()->image().sharedData() != frame; }));

    // The slider to half: within a second of 0:05 of the ten-second clip, and playing on.
    screen.progressSlider()->setValue(0.5);
    // The seek takes effect within this call: the next line reads the time without a wait and
    // expects 10 / 2 = 5 s.
    screen.progressSlider()->sendActions(platform::ControlEvent::ValueChanged);
    EXPECT_NEAR(screen.timeNow(), standin::RtspPeer::kClipSeconds / 2, 0.05);
    EXPECT_TRUE(screen.isFrameTimerRunning());
    ASSERT_TRUE(waitFor([&] {
        const double now = shownSeconds("currentTimeLabel");
        return now >= 4 && now <= 6;
    }));

    // The peer is shared by the suite and may have counted sessions of earlier tests, so only a
    // rise in the count tells that this one closed.
    const auto teardowns = s_peer->count("teardown");
    drive("tap @backBtn");
    EXPECT_TRUE(waitFor([&] { return dynamic_cast<VideoViewController*>(top()) != nullptr; }));
    EXPECT_TRUE(waitFor([&] { return s_peer->count("teardown") > teardowns; }))
        << "the service sees the session close";
    EXPECT_FALSE(platform::StatusBar::isLandscape());
    EXPECT_EQ(window->frame().width, 320);
}

TEST_P(PlayerScreenTest, ALiveStreamShowsNoDurationAndCannotSeek) {
    auto& screen = play("校庆大会直播");
    ASSERT_TRUE(waitFor([&] { return text("currentTimeLabel") != "0:00"; }));
    EXPECT_EQ(text("totalTimeLabel"), "0:00");
    EXPECT_EQ(screen.duration(), 0);
    EXPECT_FALSE(screen.progressSlider()->isEnabled());
    EXPECT_EQ(screen.progressSlider()->value(), 0);
    screen.progressSlider()->setValue(0.5);
    // The event is sent although the slider is disabled, so the handler itself has to leave the
    // time at 0.
    screen.progressSlider()->sendActions(platform::ControlEvent::ValueChanged);
    EXPECT_EQ(screen.timeNow(), 0);
    // A division by the duration of 0 would give NaN or infinity here.
    EXPECT_TRUE(std::isfinite(screen.progressSlider()->value()));
}

TEST_P(PlayerScreenTest, AnAddressThatCannotPlayLeavesThePlayerIdleWithAWorkingBack) {
    const SilentPeer silent;
    ASSERT_NE(silent.port(), 0);
    struct Case {
        const char* name;
        std::string url;
    };
    // The first two are not RTSP addresses, the third needs that nothing listens on port 1, and
    // the last connects but gets no answer, so it has to run into the stream time-out.
    const Case cases[] = {
        {"a file", "file://" + s_peer->clip().string()},
        {"another protocol", "http://127.0.0.1:" + std::to_string(silent.port()) + "/clip"},
        {"no service at the port", "rtsp://127.0.0.1:1/clip"},
        {"a service that never answers",
         "rtsp://127.0.0.1:" + std::to_string(silent.port()) + "/clip"},
    };
    drive("wait \"校友寄语\"");
    auto* navigation = top()->navigationController();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = std::make_shared<PlayViewController>();
        // Set before the push, so that the player has its address when it appears.
        screen->setRtspUrl(c.url);
        navigation->pushViewController(screen, false);
        // The limit is the time-out at the scale of the fixture plus a margin: at 0.3 a time-out
        // of 10 s counts as 3 s, which makes 13 s.
        ASSERT_TRUE(
            waitFor([&] { return !screen->isFrameTimerRunning(); },
                    platform::RunLoop::scaledSeconds(PlayViewController::kStreamTimeout) + 10));
        EXPECT_FALSE(screen->imageView()->image());
        EXPECT_EQ(text("currentTimeLabel"), "0:00");
        EXPECT_EQ(text("totalTimeLabel"), "0:00");
        EXPECT_TRUE(screen->playButton()->isEnabled());
        EXPECT_TRUE(waitForToast(PlayViewController::kStreamFailedText));
        drive("tap @backBtn");
        EXPECT_TRUE(waitFor([&] { return dynamic_cast<VideoViewController*>(top()) != nullptr; }));
    }
}

TEST_P(PlayerScreenTest, PlayPauseBackTwentyTimesAnswersAtOnce) {
    HangWatch watch(60);
    // The first round starts here, so the wait for the list counts in it.
    StallMeter stalls;
    drive("wait \"七十年校庆宣传片\"");
    for (int round = 1; round <= 20; ++round) {
        SCOPED_TRACE(round);
        watch.step("round " + std::to_string(round) + ": play");
        auto& screen = play("七十年校庆宣传片");
        // Sound under way, so that pausing finds the device's buffer filling.
        ASSERT_TRUE(waitFor([&] { return m_sound->sampleCount() > 0; }));
        watch.step("round " + std::to_string(round) + ": pause");
        drive("tap @playButton");
        EXPECT_TRUE(screen.playButton()->isSelected());
        watch.step("round " + std::to_string(round) + ": back");
        drive("tap @backBtn");
        ASSERT_TRUE(waitFor([&] { return dynamic_cast<VideoViewController*>(top()) != nullptr; }));
        // Ended only when the list is back, so a stall while the player is being left belongs to
        // this round.
        stalls.endRound();
    }
    stalls.expectNoFreeze();
}

// Each test with an RTSP peer of its own, to freeze or kill.
class PlayerFaultTest : public PlayerScreenTest {
protected:
    // Called from SetUp(), when m_peer has already been built as a field of the fixture.
    std::string streamBase() const override { return m_peer.url(""); }
    // Plays the clip, then does to the peer what the fault does.
    PlayViewController& playThen(const std::function<void()>& fault) {
        auto& screen = play("七十年校庆宣传片");
        EXPECT_TRUE(waitFor([&] { return m_sound->sampleCount() > 0; }));
        // By now a frame has been shown and sound has reached the sink, so the fault hits a stream
        // in play and not one still being opened.
        fault();
        return screen;
    }
    // Hands back the result instead of asserting it, because ASSERT_TRUE can stand only in a
    // function that returns void; the callers stop on it.
    bool backToTheList() {
        drive("tap @backBtn");
        return waitFor([&] { return dynamic_cast<VideoViewController*>(top()) != nullptr; });
    }

    standin::RtspPeer m_peer;
};

TEST_P(PlayerFaultTest, APeerGoneMidPlayIsGivenUpWithAMessage) {
    ASSERT_NE(m_peer.port(), 0);
    drive("wait \"七十年校庆宣传片\"");
    auto& screen = playThen([&] { m_peer.kill(); });
    ASSERT_TRUE(waitFor([&] { return !screen.isFrameTimerRunning(); },
                        platform::RunLoop::scaledSeconds(PlayViewController::kStreamTimeout) +
                            kFreezeSeconds));
    // The frame timer stops on a pause too, so it takes the message to tell that the stream was
    // given up.
    EXPECT_TRUE(waitForToast(PlayViewController::kStreamFailedText));
    EXPECT_TRUE(screen.playButton()->isEnabled());
    EXPECT_FALSE(screen.waitingIndicator()->isAnimating());
    ASSERT_TRUE(backToTheList());
}

// The one test at the real time-out: a peer that stops sending mid-play (stopped, its connection
// open) is given up the declared time after the frame that did not come was due; meanwhile the
// screen shows that it waits.
class PlayerStallTest : public PlayerFaultTest {};

TEST_P(PlayerStallTest, AStoppedPeerIsGivenUpTheTimeOutAfterTheFrameWasDueShowingItWaits) {
    ASSERT_NE(m_peer.port(), 0);
    // Replaces the 0.3 from the constructor before the stream is opened, so the bounds below can
    // use kStreamTimeout as it stands.
    platform::RunLoop::setTimeScale(1);
    drive("wait \"七十年校庆宣传片\"");
    auto& screen = playThen([&] { m_peer.freeze(); });
    // Frames the peer sent ahead still play: the wait starts with the last of them.
    auto shown = screen.imageView()->image().sharedData();
    double lastFrame = steadySeconds();
    bool waitingShown = false;
    // The condition also takes the measurements: at each call it notes when the picture last
    // changed and whether the indicator was seen. It ends when the frame timer stops.
    ASSERT_TRUE(waitFor(
        [&] {
            if (screen.imageView()->image().sharedData() != shown) {
                shown = screen.imageView()->image().sharedData();
                lastFrame = steadySeconds();
            }
            // Kept once seen, because the indicator has to be off again when the stream is given
            // up.
            waitingShown = waitingShown || screen.waitingIndicator()->isAnimating();
            return !screen.isFrameTimerRunning();
        },
        PlayViewController::kStreamTimeout + kFreezeSeconds));
    const double elapsed = steadySeconds() - lastFrame;
    std::printf("stopped peer given up %.2f s after the last frame (time-out %.0f s)\n", elapsed,
                PlayViewController::kStreamTimeout);
    // The time-out counts from when the missing frame was due, a little after the last one shown.
    // At 25 frames a second that is 0.04 s, so a time-out of 10 s gives about 10.04 s here, inside
    // the two bounds.
    EXPECT_GE(elapsed, PlayViewController::kStreamTimeout);
    EXPECT_LE(elapsed, PlayViewController::kStreamTimeout + 2);
    EXPECT_TRUE(waitingShown) << "the screen showed that it waited";
    EXPECT_FALSE(screen.waitingIndicator()->isAnimating());
    EXPECT_TRUE(waitForToast(PlayViewController::kStreamFailedText));
    EXPECT_TRUE(screen.playButton()->isEnabled());
    ASSERT_TRUE(backToTheList());
}

TEST_P(PlayerFaultTest, PlayPauseBackAnswersAtOnceWithThePeerFrozenOrKilledMidPlay) {
    ASSERT_NE(m_peer.port(), 0);
    // At the real time-out: a turn of the run loop that waited for the stopped peer would last
    // longer than any stall the bound lets pass.
    platform::RunLoop::setTimeScale(1);
    HangWatch watch(60);
    drive("wait \"七十年校庆宣传片\"");
    StallMeter stalls;
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE(round);
        watch.step("frozen peer, round " + std::to_string(round));
        auto& screen = playThen([&] { m_peer.freeze(); });
        drive("tap @playButton");
        EXPECT_TRUE(screen.playButton()->isSelected());
        ASSERT_TRUE(backToTheList());
        // The next round plays from the same peer, so it has to run again; it is thawed only after
        // pause and back have been answered with it frozen.
        m_peer.thaw();
        stalls.endRound();
    }
    watch.step("killed peer");
    // The kill comes after the frozen rounds because nothing in this test brings the peer back,
    // and the play that follows needs it gone.
    auto& screen = playThen([&] { m_peer.kill(); });
    drive("tap @playButton");
    EXPECT_TRUE(screen.playButton()->isSelected());
    ASSERT_TRUE(backToTheList());
    watch.step("playing from a gone peer");
    // play() would wait for a first frame, which cannot come from a killed peer, so the title is
    // tapped directly.
    drive("tap \"七十年校庆宣传片\"");
    EXPECT_TRUE(waitForToast(PlayViewController::kStreamFailedText));
    ASSERT_TRUE(backToTheList());
    stalls.endRound();

    stalls.expectNoFreeze();
}

// Becomes the last part of the test name, as in Sound/PlayerFaultTest.<test>/Device, where
// GoogleTest accepts only letters, digits and underscores.
std::string soundName(const ::testing::TestParamInfo<SoundOutput>& info) {
    return info.param == SoundOutput::Device ? "Device" : "Recording";
}

INSTANTIATE_TEST_SUITE_P(Sound, PlayerScreenTest,
                         ::testing::Values(SoundOutput::Recording, SoundOutput::Device), soundName);
// The instantiation of a base suite does not carry over to a suite derived from it, so each one
// names its own outputs.
INSTANTIATE_TEST_SUITE_P(Sound, PlayerFaultTest,
                         ::testing::Values(SoundOutput::Recording, SoundOutput::Device), soundName);
// Runs with the recording sink alone: the test waits out the unscaled time-out, and what it
// measures is the picture and the timer, not the sound.
INSTANTIATE_TEST_SUITE_P(Sound, PlayerStallTest, ::testing::Values(SoundOutput::Recording),
                         soundName);

TEST(PlayTimeText, MinutesAndSeconds) {
    struct Case {
        double seconds;
        const char* text;
    };
    // The fraction is cut and not rounded, so 9.9 gives 0:09, and 125 is 2 * 60 + 5, so 2:05. A
    // negative, NaN or infinite time reads 0:00.
    const Case cases[] = {{0, "0:00"},  {9, "0:09"},   {9.9, "0:09"},
                          {10, "0:10"}, {65, "1:05"},  {125, "2:05"},
                          {-3, "0:00"}, {NAN, "0:00"}, {INFINITY, "0:00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(PlayViewController::timeText(c.seconds), c.text);
    }
}

} // namespace
} // namespace test
