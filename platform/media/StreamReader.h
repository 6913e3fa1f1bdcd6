#pragma once

#include "platform/media/AudioSink.h"
#include "platform/ui/Image.h"

#include <memory>
#include <string>

namespace platform {

// A network video stream through FFmpeg: RTSP only, always interleaved over TCP, so an address
// from a service can never make it read a file or speak another protocol. Loads FFmpeg with its
// first open, and reads and decodes, in the calling thread; the sound plays on a thread of its
// own into an AudioSink.
class StreamReader final {
public:
    struct Options {
        // Longest wait for the peer in an open or a seek, and for a frame from when it was due.
        double timeoutSeconds = 10;
        // Where the sound goes; no sound without one.
        AudioSink::Factory audioSink = &AudioSink::makeDefault;
    };

    explicit StreamReader(Options options);
    StreamReader() : StreamReader(Options{}) {}
    ~StreamReader(); // closes the session (RTSP TEARDOWN)
    StreamReader(const StreamReader&) = delete;
    StreamReader& operator=(const StreamReader&) = delete;

    // Opens the stream, reads its stream information, takes its video stream and its audio
    // stream (the last of each kind) and opens the video decoder. False (and a log line) when the
    // address is no RTSP address, or when the input cannot be opened, has no stream
    // information, no video stream or no decoder for it.
    bool open(const std::string& url);
    bool isOpen() const;

    void setOutputWidth(int width);
    void setOutputHeight(int height);
    int outputWidth() const { return m_outputWidth; }
    int outputHeight() const { return m_outputHeight; }
    int sourceWidth() const;
    int sourceHeight() const;
    // Length in seconds; 0 for a live stream, which has none.
    double duration() const;
    // Presentation time in seconds of the last video packet read.
    double currentTime() const { return m_currentTime; }

    // To that position by timestamp, and flushes the decoders; nothing on a live stream.
    void seek(double seconds);
    // Reads until one whole video frame is decoded (true) or the input ends or fails (false).
    // Sound packets met on the way go to the audio output, which starts with the first one. A
    // frame that has not come the time-out after it was due (the last one's time plus the
    // stream's frame interval, or the step's start when that is later), however the peer
    // trickles, fails the step, and the stream gives no frame more until a seek.
    bool stepFrame();
    // The last step found no frame because the stream broke off (a stalled or gone peer, a read
    // error) rather than at the input's end.
    bool hasFailed() const { return m_failed; }
    // The last frame as RGB24 at the output size (fast bilinear); null before the first.
    Image currentImage();

    void pauseAudio();
    void closeAudio();

    // From any thread: a blocking open or read gives up at once.
    void interrupt();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    int m_outputWidth = 0;
    int m_outputHeight = 0;
    double m_currentTime = 0;
    bool m_failed = false;
};

} // namespace platform
