// Voice messages through the UI driver, against the real socket.io chat service and the media
// stand-in: recorded from a file input, converted and sent; received, fetched once into Documents
// and played into a recording sink.
#include "UI/IM/screens/ChatRecorderView.h"
#include "UI/IM/service/AmrCodec.h"
#include "app/ui/ViewAnimation.h"
#include "platform/media/FileAudioSource.h"
#include "platform/media/WaveFile.h"
#include "tests/IM/screens/ChatScreenFixture.h"
#include "tests/support/doubles/RecordingAudioSink.h"

#include <condition_variable>
#include <mutex>

using namespace chat_screen;

namespace {

// Mono at 8000 samples a second, so tone() turns 0.5 seconds into 4000 samples and 61 seconds into
// 488000.
constexpr platform::AudioFormat kVoice{.sampleRate = 8000, .channels = 1};

// Loads the sample recording that the sending tests play into the microphone. When the file cannot
// be read as a wave file, the result is an empty PcmAudio rather than an error here, so the
// failure shows up in the calling test.
platform::PcmAudio speech() {
    std::stringstream bytes;
    // Copies the whole file in one go. Binary mode keeps the sample bytes from being altered by
    // newline translation.
    bytes << std::ifstream(ILANYI_SPEECH_WAV, std::ios::binary).rdbuf();
    return platform::WaveFile::read(bytes.str()).value_or(platform::PcmAudio{});
}

// Builds a square wave with a period of 16 samples, 8 high and 8 low, which is 500 Hz at 8000
// samples a second. An amplitude of 0 gives silence of the same length.
platform::PcmAudio tone(double seconds, std::int16_t amplitude) {
    platform::PcmAudio audio{.format = kVoice,
                             .samples = std::vector<std::int16_t>(
                                 static_cast<std::size_t>(seconds * kVoice.sampleRate))};
    for (std::size_t i = 0; i < audio.samples.size(); ++i)
        audio.samples[i] = i % 16 < 8 ? amplitude : static_cast<std::int16_t>(-amplitude);
    return audio;
}

// The message body as it travels in the chat protocol, with all values as strings, the duration
// included. The path does double duty: it is requested from the media server and, relative to
// Documents, names the stored copy.
Json voiceBody(const std::string& path, const std::string& seconds) {
    return {{"mt", "3"}, {"rt", "1"}, {"mi", path}, {"du", seconds}};
}

// A sound output that takes samples only while its gate is open: playback lasts until a test
// opens it.
class GatedSink final : public platform::AudioSink {
public:
    // Clears an earlier stop so that the one sink can serve several playbacks in a test. The gate
    // is left as it was: once opened, it stays open for later playbacks too.
    bool start(const platform::AudioFormat& format) override {
        m_recording.start(format);
        std::lock_guard lock(m_mutex);
        m_stopped = false;
        return true;
    }
    // Blocks the playing thread until the gate opens or playback is stopped. Samples that were
    // waiting when stop() came are dropped, so they never count as played.
    void write(std::span<const std::int16_t> samples) override {
        std::unique_lock lock(m_mutex);
        // The predicate is checked under the lock before sleeping and after each wakeup, so an
        // open() or stop() that came first is not missed and a spurious wakeup lets nothing
        // through.
        m_changed.wait(lock, [&] { return m_open || m_stopped; });
        if (!m_stopped)
            m_recording.write(samples);
    }
    void pause() override {}
    void resume() override {}
    // Has to wake a write() that is waiting at the closed gate; setting the flag alone would leave
    // the playing thread asleep. The lock is released first so that the woken thread can take it
    // at once.
    void stop() override {
        {
            std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        m_changed.notify_all();
    }
    void open() {
        {
            std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_changed.notify_all();
    }
    // Counts only what passed the gate, so it stays at 0 while playback is held.
    std::size_t sampleCount() const { return m_recording.sampleCount(); }

private:
    test::RecordingAudioSink m_recording;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
    bool m_stopped = false;
};

// Finds recordings still lying in the temporary directory, recognised by the .caf extension. A
// directory that cannot be opened counts as holding none.
std::vector<std::filesystem::path> recordings() {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(platform::Paths::temporary(), error))
        if (entry.path().extension() == ".caf")
            found.push_back(entry.path());
    return found;
}

// Puts a file-fed microphone and a gated sound output in place of the real devices. The factories
// capture this fixture and read its members when called, so a test can swap m_input before each
// recording, and TearDown must unset them before the fixture goes away.
class VoiceMessageTest : public ChatScreenFixture {
protected:
    void SetUp() override {
        ChatScreenFixture::SetUp();
        platform::AudioSource::setFactory([this] { return m_input; });
        platform::AudioSink::setFactory([this] { return m_sink; });
    }
    void TearDown() override {
        // Lets a playback still waiting in write() run on; otherwise its thread could stay blocked
        // while the rest of the fixture is taken down.
        m_sink->open();
        platform::AudioSource::setFactory(nullptr);
        platform::AudioSink::setFactory(nullptr);
        ChatScreenFixture::TearDown();
    }

    // Holds the hold-to-talk button while the input plays the sound in, then lets go.
    void record(platform::PcmAudio sound, double speed = 4) {
        // The input must be in place before the press, because the factory hands out whatever
        // m_input holds at that moment.
        m_input = std::make_shared<platform::FileAudioSource>(std::move(sound), speed);
        ASSERT_TRUE(drive("press @talkButton\nwait @chatRecorderView"));
        // The button is still down on return: callers can look at the level meter first and then
        // drive "release" themselves. A failed assertion here leaves only this helper, not the
        // calling test.
        ASSERT_TRUE(waitFor([&] { return m_input->isFinished(); }));
    }

    std::shared_ptr<platform::FileAudioSource> m_input;
    // Made anew with each test's fixture, so every test begins with the gate closed.
    std::shared_ptr<GatedSink> m_sink = std::make_shared<GatedSink>();
};

TEST_F(VoiceMessageTest, RecordedSpeechIsConvertedUploadedAndSaid) {
    auto chat = openChat(kFriendId, "1", kFriendName);
    ASSERT_TRUE(drive("tap @voiceButton\nexpect @talkButton"));
    // Done by hand instead of through record(), which returns only when the input has ended; the
    // meter has to be watched while the speech is still playing.
    m_input = std::make_shared<platform::FileAudioSource>(speech(), 2);
    ASSERT_TRUE(drive("press @talkButton\nwait @chatRecorderView"));
    // Speech moves the level meter
    EXPECT_TRUE(
        waitFor([&] { return chat->recorderView()->levelPicture() != "RecordingSignal000.png"; }));
    ASSERT_TRUE(waitFor([&] { return m_input->isFinished(); }));
    ASSERT_TRUE(drive("release"));

    auto say = peer().waitForReceived("say");
    ASSERT_TRUE(say);
    // The msg argument is itself a string of JSON, so it needs a second parse.
    const auto body = Json::parse((*say)["args"][0].value("msg", ""));
    EXPECT_EQ(body.value("mt", ""), "3");
    EXPECT_EQ(body.value("rt", ""), "1");
    EXPECT_EQ(body.value("du", ""), "5") << "5.4 s rounds to 5";
    const std::string fileUrl = body.value("mi", "");
    EXPECT_TRUE(fileUrl.starts_with("upload/im/voice/")) << fileUrl;

    const auto uploads = requestsTo(media, "/upload");
    ASSERT_EQ(uploads.size(), 1u);
    const auto* part = uploads[0].part("im_up_voice");
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(part->fileName.ends_with(".amr")) << part->fileName;
    EXPECT_EQ(part->contentType, "file");
    EXPECT_TRUE(part->content.starts_with("#!AMR\n"));
    // The 6-byte "#!AMR\n" header, then 270 frames of 32 bytes: 8646 bytes. An AMR frame covers 20
    // ms, so 270 frames are the 5.4 seconds of speech.
    EXPECT_EQ(part->content.size(), 6 + 32 * 270u);
    EXPECT_EQ(uploads[0].field("duration"), "5");
    EXPECT_EQ(uploads[0].field("msgType"), "3");

    // The bubble, and nothing left of the recording
    ASSERT_TRUE(drive("wait \"5''\""));
    // Equal to kVoice alone, without the kReceived flag that a message from the friend carries.
    EXPECT_EQ(messagesOf(*chat).back()->msgStyle(), IMMessageObj::kVoice);
    EXPECT_EQ(messagesOf(*chat).back()->duration(), "5");
    EXPECT_FALSE(chat->isMetering());
    EXPECT_TRUE(ViewAnimation::stack().empty());
    EXPECT_TRUE(recordings().empty());
}

TEST_F(VoiceMessageTest, APictureAndAVoiceUploadedTogetherEachGoOutAsWhatTheyAre) {
    // The picture's upload is held at the media server until the voice message went out
    const auto keep = media.handlerFor("/upload");
    // Wraps the original handler, fetched beforehand so that the wrapper can still answer
    // normally. Only a request with the picture's part waits; the voice upload passes straight
    // through.
    media.on("/upload", [&](const test::RecordedRequest& request) {
        if (request.part("im_up_file"))
            media.holdUntilReleased();
        return keep(request);
    });
    auto chat = openChat(kFriendId, "1", kFriendName);
    platform::ImagePickerController::queueAnswer(pictureFile());
    ASSERT_TRUE(drive("tap @addButton\ntap @photoAlbumButton"));
    // Makes sure the picture's upload has really begun before the recording starts, so that the
    // two overlap.
    ASSERT_TRUE(media.waitForHeld(1));
    ASSERT_TRUE(drive("tap @voiceButton"));
    record(speech());
    ASSERT_TRUE(drive("release"));

    auto voice = peer().waitForReceived("say");
    ASSERT_TRUE(voice);
    // Released only after the voice message arrived, which fixes the order at the peer: the voice
    // is the first "say" and the picture the second, the reverse of the order in which the user
    // sent them.
    media.release();
    auto picture = peer().waitForReceived("say", 2);
    ASSERT_TRUE(picture);

    std::string duration;
    // The length is read from the voice upload's own form field, so the checks below compare the
    // message and the bubble with what was uploaded instead of with a fixed number.
    for (const auto& upload : requestsTo(media, "/upload"))
        if (upload.part("im_up_voice"))
            duration = upload.field("duration").value_or("");
    // An empty duration would let the comparisons below pass on a missing value.
    ASSERT_FALSE(duration.empty());
    const auto voiceBody = Json::parse((*voice)["args"][0].value("msg", ""));
    EXPECT_EQ(voiceBody.value("mt", ""), "3");
    EXPECT_EQ(voiceBody.value("du", ""), duration);
    EXPECT_TRUE(voiceBody.value("mi", "").starts_with("upload/im/voice/")) << voiceBody;
    const auto pictureBody = Json::parse((*picture)["args"][0].value("msg", ""));
    EXPECT_EQ(pictureBody.value("mt", ""), "2");
    // The voice message's length must not end up in the picture that was under way at the same
    // time.
    EXPECT_FALSE(pictureBody.contains("du")) << pictureBody;
    EXPECT_TRUE(pictureBody.value("mi", "").starts_with("upload/im/picture/")) << pictureBody;

    // The bubbles in the order they were sent: a picture, then a voice of its length
    const auto shown = messagesOf(*chat);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->msgStyle(), IMMessageObj::kPicture);
    EXPECT_EQ(shown[0]->duration(), "");
    EXPECT_EQ(shown[1]->msgStyle(), IMMessageObj::kVoice);
    EXPECT_EQ(shown[1]->duration(), duration);
    ASSERT_TRUE(drive("wait @chatPicture\nexpect \"" + duration + "''\""));
}

// The user leaves the chat while a picture and a voice message are still uploading (held at the
// media server): the screen is gone, but each message goes out when its upload ends. A chat
// opened meanwhile shows both on their way; one opened afterwards shows both sent.
TEST_F(VoiceMessageTest, UploadsUnderWayWhenTheChatIsLeftStillGoOut) {
    const auto keep = media.handlerFor("/upload");
    // Unlike in the previous test, both uploads wait here, so neither message can go out before
    // the release.
    media.on("/upload", [&](const test::RecordedRequest& request) {
        media.holdUntilReleased();
        return keep(request);
    });
    auto chat = openChat(kFriendId, "1", kFriendName);
    platform::ImagePickerController::queueAnswer(pictureFile());
    ASSERT_TRUE(drive("tap @addButton\ntap @photoAlbumButton"));
    // The picture must have reached the server before the voice is recorded, which keeps the order
    // of the two messages known.
    ASSERT_TRUE(media.waitForHeld(1));
    ASSERT_TRUE(drive("tap @voiceButton"));
    record(speech());
    ASSERT_TRUE(drive("release"));
    ASSERT_TRUE(media.waitForHeld(2));

    // Left: the screen goes away with nothing of its own under way
    std::weak_ptr<WCSendMessageController> left = chat;
    // Drops the test's own reference and then replaces the screen, so that the weak pointer
    // expires only if the uploads do not keep the controller alive.
    chat.reset();
    show(std::make_shared<platform::ViewController>());
    ASSERT_TRUE(waitFor([&] { return left.expired(); }));

    chat = openChat(kFriendId, "1", kFriendName);
    auto shown = messagesOf(*chat);
    ASSERT_EQ(shown.size(), 2u);
    // The new controller never started these uploads, so their state has to come from outside the
    // one that was left.
    for (const auto& m : shown)
        EXPECT_TRUE(m->awaitingAck() && m->unsent());
    ASSERT_TRUE(drive("wait @sendingMark"));
    // This second chat is closed as well, so no chat screen is open when the uploads end.
    chat.reset();
    show(std::make_shared<platform::ViewController>());

    media.release();
    ASSERT_TRUE(peer().waitForReceived("say", 2));
    // The peer can see a message before the store has marked it as sent. Waiting for the history
    // to settle keeps the reopened chat from showing an outdated state.
    ASSERT_TRUE(waitFor([&] {
        for (const auto& m : store().getMsgHistory(userId(), kFriendId, "1"))
            if (m->unsent())
                return false;
        return true;
    }));
    chat = openChat(kFriendId, "1", kFriendName);
    shown = messagesOf(*chat);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->msgType(), "2");
    EXPECT_TRUE(shown[0]->content().starts_with("upload/im/picture/")) << shown[0]->content();
    EXPECT_EQ(shown[1]->msgType(), "3");
    EXPECT_TRUE(shown[1]->content().starts_with("upload/im/voice/")) << shown[1]->content();
    for (const auto& m : shown)
        EXPECT_FALSE(m->unsent() || m->awaitingAck());
    ASSERT_TRUE(drive("wait @chatPicture\nexpect \"" + shown[1]->duration() + "''\""));
    // Syncing before the count gives a repeated message time to show up: opening the chat twice
    // more must not send anything again.
    ASSERT_TRUE(peer().sync());
    EXPECT_EQ(peer().received("say").size(), 2u);
}

// Checks both sides of the allowed length, over 1 second and under 60, with recordings of 0.5 and
// 61 seconds. A refused recording leaves a toast but no file, upload, message or bubble.
TEST_F(VoiceMessageTest, TooShortOrTooLongRecordingsAreRefusedAndDeleted) {
    auto chat = openChat(kFriendId, "1", kFriendName);
    ASSERT_TRUE(drive("tap @voiceButton"));
    struct Case {
        const char* name;
        platform::PcmAudio sound;
        double speed;
        const char* toast;
        const char* level; // the meter during the recording
    };
    // The two sounds also cover the ends of the meter: silence keeps it at picture 000, while
    // 32000, close to the 16-bit peak of 32767, drives it to 008.
    const std::vector<Case> cases = {
        {.name = "half a second of silence",
         .sound = tone(0.5, 0),
         .speed = 1,
         .toast = "录音时间过短,应大于1秒",
         .level = "RecordingSignal000.png"},
        {.name = "61 seconds of loud sound",
         .sound = tone(61, 32000),
         .speed = 40,
         .toast = "录音时间过长,应小于60秒",
         .level = "RecordingSignal008.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        record(c.sound, c.speed);
        // Read before the release, while the recorder view is still up.
        EXPECT_EQ(chat->recorderView()->levelPicture(), c.level);
        ASSERT_TRUE(drive("release"));
        EXPECT_TRUE(waitForToast(c.toast));
        EXPECT_FALSE(chat->isMetering());
        EXPECT_TRUE(recordings().empty());
    }
    // Nothing is expected to arrive, so the peer is synced first; without that, the empty checks
    // could pass merely by being early.
    ASSERT_TRUE(peer().sync());
    EXPECT_TRUE(requestsTo(media, "/upload").empty());
    EXPECT_TRUE(peer().received("say").empty());
    EXPECT_TRUE(messagesOf(*chat).empty());
}

TEST_F(VoiceMessageTest, ReceivedVoiceIsFetchedOnceAndPlayedThenStopped) {
    const std::string path = "upload/im/sample/reminder.amr";
    std::filesystem::remove(platform::Paths::documents() / path); // fetched by an earlier test
    // The event's argument is a list of messages, here with a single one, hence the nested arrays.
    ASSERT_TRUE(peer().emit(
        "msg", Json::array({Json::array({pushed(kFriendId, kFriendName, voiceBody(path, "5"))})})));
    // The message has to be taken in before the chat is opened, since the chat is expected to show
    // it at once.
    ASSERT_TRUE(waitFor([&] { return announced.size() == 1; }));
    auto chat = openChat(kFriendId, "1", kFriendName);
    ASSERT_EQ(messagesOf(*chat).size(), 1u);
    EXPECT_EQ(messagesOf(*chat)[0]->msgStyle(), IMMessageObj::kVoice | IMMessageObj::kReceived);

    // The first tap fetches the file into Documents and plays it; the second stops it
    ASSERT_TRUE(drive("tap \"5''\""));
    // The closed gate holds the playback in write(), so it cannot end by itself before the second
    // tap stops it.
    ASSERT_TRUE(waitFor([&] { return chat->recordAudio().isPlaying(); }));
    EXPECT_TRUE(std::filesystem::exists(platform::Paths::documents() / path));
    ASSERT_TRUE(drive("tap \"5''\""));
    // With no download left, a late fetch cannot start playing after the check that follows.
    ASSERT_TRUE(waitFor([&] { return chat->pendingVoiceDownloads() == 0; }));
    EXPECT_FALSE(chat->recordAudio().isPlaying());

    // Played to its end from the stored file
    m_sink->open();
    ASSERT_TRUE(drive("tap \"5''\""));
    // All 270 frames came through. The stopped playback adds nothing, because the gate was closed
    // throughout it.
    ASSERT_TRUE(waitFor([&] { return m_sink->sampleCount() == 270 * AmrCodec::kFrameSamples; }));
    ASSERT_TRUE(waitFor([&] { return !chat->recordAudio().isPlaying(); }));
    // One request for three taps: the last playback used the copy in Documents.
    EXPECT_EQ(requestsTo(media, "/" + path).size(), 1u);
}

TEST_F(VoiceMessageTest, VoiceThatCannotBeFetchedOrDecodedDoesNotPlay) {
    // Answers with an empty body, which is a different case from a path the server does not know.
    media.on("/upload/im/voice/empty.amr",
             [](const test::RecordedRequest&) { return test::Reply::text(""); });
    const auto damaged = platform::Paths::documents() / "upload/im/voice/damaged.amr";
    std::filesystem::create_directories(damaged.parent_path());
    // Only 20 bytes follow the header, fewer than the 32 of a full frame in the recorded message.
    // As the file is already in Documents, this case reaches the decoder without a request.
    std::ofstream(damaged, std::ios::binary) << "#!AMR\n" << std::string(20, '\x3C');
    // Opened up front so that anything wrongly played would be counted; behind a closed gate the
    // count would be 0 in any case.
    m_sink->open();

    struct Case {
        const char* name;
        const char* path;
        // Differs from case to case, because the bubble's label, such as 3'', is how the test
        // finds the one to tap.
        const char* seconds;
        // Without a value the toast is simply not checked; it does not assert that none appears.
        std::optional<std::string> toast;
        std::size_t requests; // to the media server
    };
    // The request counts tell where each case ends: 1 means the server was asked, 0 that the
    // stored file was used or the path was turned down beforehand. Read with backslashes as
    // separators, the last path climbs to the directory above Documents.
    const std::vector<Case> cases = {
        {.name = "empty answer",
         .path = "upload/im/voice/empty.amr",
         .seconds = "1",
         .toast = "...",
         .requests = 1},
        {.name = "not on the server",
         .path = "upload/im/voice/gone.amr",
         .seconds = "2",
         .toast = std::nullopt,
         .requests = 1},
        {.name = "a frame past the end",
         .path = "upload/im/voice/damaged.amr",
         .seconds = "3",
         .toast = std::nullopt,
         .requests = 0},
        {.name = "outside Documents",
         .path = "../../escape.amr",
         .seconds = "4",
         .toast = std::nullopt,
         .requests = 0},
        {.name = "a backslash",
         .path = "upload\\..\\..\\escape.amr",
         .seconds = "6",
         .toast = std::nullopt,
         .requests = 0},
    };
    Json messages = Json::array();
    for (const auto& c : cases)
        messages.push_back(pushed(kFriendId, kFriendName, voiceBody(c.path, c.seconds)));
    // All five messages go out in one event, which is why a single announcement is awaited below.
    ASSERT_TRUE(peer().emit("msg", Json::array({messages})));
    ASSERT_TRUE(waitFor([&] { return announced.size() == 1; }));
    auto chat = openChat(kFriendId, "1", kFriendName);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case so that the count below belongs to this tap alone.
        media.clearRequests();
        ASSERT_TRUE(drive(std::string("tap \"") + c.seconds + "''\""));
        ASSERT_TRUE(waitFor([&] { return chat->pendingVoiceDownloads() == 0; }));
        if (c.toast) {
            EXPECT_TRUE(waitForToast(*c.toast));
        }
        EXPECT_EQ(media.requestCount(), c.requests);
        EXPECT_FALSE(chat->recordAudio().isPlaying());
    }
    // Covers all the cases together: not one sample reached the output.
    EXPECT_EQ(m_sink->sampleCount(), 0u);
    EXPECT_FALSE(
        std::filesystem::exists(platform::Paths::documents() / "upload/im/voice/empty.amr"));
    EXPECT_FALSE(std::filesystem::exists(platform::Paths::home() / "escape.amr"));
}

} // namespace
