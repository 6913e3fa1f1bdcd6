#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace platform {

// Signed 16-bit interleaved PCM.
struct AudioFormat {
    int sampleRate = 0;
    int channels = 0;

    bool operator==(const AudioFormat&) const = default;
};

// Where decoded sound goes: the sound device, or a recording in tests. Fed from one thread (the
// stream's audio thread); start before the first write. pause, resume and stop may come from
// another thread while a write waits.
class AudioSink {
public:
    using Factory = std::function<std::shared_ptr<AudioSink>()>;

    virtual ~AudioSink() = default;

    virtual bool start(const AudioFormat& format) = 0;
    // Blocks while the device's buffer is full; returns at once, dropping what is left, when the
    // sink is paused or stopped (also when that happens during the wait).
    virtual void write(std::span<const std::int16_t> samples) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void stop() = 0;

    // A sink on the sound device, or none where the machine has none; tests install their own
    // factory (nullptr brings the device back).
    static std::shared_ptr<AudioSink> makeDefault();
    static void setFactory(Factory factory);
};

} // namespace platform
