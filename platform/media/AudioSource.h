#pragma once

#include "platform/media/AudioSink.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace platform {

// Where recorded sound comes from: the sound device, or a file in tests and the headless demo.
// Samples arrive on the main thread between start and stop.
class AudioSource {
public:
    using Samples = std::function<void(std::span<const std::int16_t>)>;
    using Factory = std::function<std::shared_ptr<AudioSource>()>;

    virtual ~AudioSource() = default;

    // False when the source cannot give sound of this format.
    virtual bool start(const AudioFormat& format, Samples samples) = 0;
    virtual void stop() = 0;

    // A source on the sound input, or none where the machine has none; tests install their own
    // factory (nullptr brings the device back).
    static std::shared_ptr<AudioSource> makeDefault();
    static void setFactory(Factory factory);
};

} // namespace platform
