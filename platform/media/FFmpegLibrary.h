/*
 * Turns one list of FFmpeg function names into a table of typed pointers, so that callers reach
 * FFmpeg through a table object instead of linking against it. The list is expanded twice: here
 * into members, and in the loader into one lookup by name for each member. Callers take the table
 * from shared(), check it for null once and then call through it, as in ff.av_frame_alloc(). The
 * structs and constants still come straight from the included headers, so the libraries opened at
 * run time must have the same major versions as those headers.
 */
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

// The calls, once each: declared as members below, looked up by name when the libraries open.
#define ILANYI_FFMPEG_CALLS(X)                                                                     \
    X(av_channel_layout_default)                                                                   \
    X(av_channel_layout_uninit)                                                                    \
    X(av_dict_free)                                                                                \
    X(av_dict_set)                                                                                 \
    X(av_find_input_format)                                                                        \
    X(av_frame_alloc)                                                                              \
    X(av_frame_free)                                                                               \
    X(av_frame_unref)                                                                              \
    X(av_packet_alloc)                                                                             \
    X(av_packet_clone)                                                                             \
    X(av_packet_free)                                                                              \
    X(av_packet_unref)                                                                             \
    X(av_read_frame)                                                                               \
    X(avcodec_alloc_context3)                                                                      \
    X(avcodec_find_decoder)                                                                        \
    X(avcodec_flush_buffers)                                                                       \
    X(avcodec_free_context)                                                                        \
    X(avcodec_open2)                                                                               \
    X(avcodec_parameters_to_context)                                                               \
    X(avcodec_receive_frame)                                                                       \
    X(avcodec_send_packet)                                                                         \
    X(avformat_alloc_context)                                                                      \
    X(avformat_close_input)                                                                        \
    X(avformat_find_stream_info)                                                                   \
    X(avformat_network_init)                                                                       \
    X(avformat_open_input)                                                                         \
    X(avformat_seek_file)                                                                          \
    X(sws_freeContext)                                                                             \
    X(sws_getCachedContext)                                                                        \
    X(sws_scale)                                                                                   \
    X(swr_alloc_set_opts2)                                                                         \
    X(swr_convert)                                                                                 \
    X(swr_free)                                                                                    \
    X(swr_get_out_samples)                                                                         \
    X(swr_init)

namespace platform {

// The FFmpeg calls of the stream reader, opened on the first stream: FFmpeg and the codec
// libraries it pulls in stay out of the app's start.
struct FFmpegLibrary {
// For av_frame_alloc this gives a member of that name with the type AVFrame* (*)(), null until it
// is resolved. The :: is needed because the member hides the function of the same name. decltype
// doesn't evaluate its operand, so naming the function here creates no link dependency on FFmpeg,
// and the compiler still checks the arguments of calls made through the member.
#define ILANYI_FFMPEG_MEMBER(name) decltype(&::name) name = nullptr;
    // A new FFmpeg call needs only its name in the list, which adds both the member and its
    // lookup. The name must be a function the libraries export: inline helpers of the headers,
    // such as av_q2d, have no symbol to find and are called directly.
    ILANYI_FFMPEG_CALLS(ILANYI_FFMPEG_MEMBER)
#undef ILANYI_FFMPEG_MEMBER

    // Opened on the first call, from any thread; null (and a log line) when a library or call
    // is missing.
    static const FFmpegLibrary* shared();
};

} // namespace platform
