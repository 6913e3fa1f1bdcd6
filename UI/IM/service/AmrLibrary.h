#pragma once

extern "C" {
#include <opencore-amrnb/interf_dec.h>
#include <opencore-amrnb/interf_enc.h>
}

// The calls, once each: declared as members below, looked up by name when the library opens.
#define ILANYI_AMR_CALLS(X)                                                                        \
    X(Decoder_Interface_Decode)                                                                    \
    X(Decoder_Interface_exit)                                                                      \
    X(Decoder_Interface_init)                                                                      \
    X(Encoder_Interface_Encode)                                                                    \
    X(Encoder_Interface_exit)                                                                      \
    X(Encoder_Interface_init)

// The opencore-amrnb calls of the voice codec, opened with the first voice message: the codec
// stays out of the app's start.
struct AmrLibrary {
#define ILANYI_AMR_MEMBER(name) decltype(&::name) name = nullptr;
    ILANYI_AMR_CALLS(ILANYI_AMR_MEMBER)
#undef ILANYI_AMR_MEMBER

    // Opened on the first call, from any thread; null (and a log line) when the library or a
    // call is missing.
    static const AmrLibrary* shared();
};
