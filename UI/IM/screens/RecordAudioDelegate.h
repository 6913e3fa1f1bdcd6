#pragma once

// Told how playback goes: 0 playing, 1 stopped, finished or not started, 2 decoding failed.
class RecordAudioDelegate {
public:
    virtual ~RecordAudioDelegate() = default;
    virtual void RecordStatus(int status) = 0;
};
