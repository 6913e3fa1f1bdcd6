#include "platform/media/PcmAudio.h"

namespace platform {

double PcmAudio::duration() const {
    if (format.sampleRate <= 0 || format.channels <= 0)
        return 0;
    return static_cast<double>(samples.size()) / format.channels / format.sampleRate;
}

} // namespace platform
