#!/usr/bin/python3
"""The RTSP service of the interop tests: GStreamer's rtsp-server on 127.0.0.1 serving one clip
(H.264 and AAC in Matroska) at /clip, and a live camera-like stream without duration at /live.

Prints JSON lines on stdout: {"event": "ready", "port": N} once it listens, then
{"event": "play"|"pause"|"teardown"|"closed", "path": ...} for what clients do.
Ends when its standard input closes.
Usage: rtsp-peer.py CLIP
"""
import json
import sys
import threading

import gi

gi.require_version("Gst", "1.0")
gi.require_version("GstRtspServer", "1.0")
from gi.repository import GLib, Gst, GstRtspServer  # noqa: E402


def report(event, **fields):
    fields["event"] = event
    sys.stdout.write(json.dumps(fields) + "\n")
    sys.stdout.flush()


def clip_pipeline(clip, live):
    source = "filesrc location=\"%s\" ! matroskademux name=d " % clip.replace('"', '')
    video = "d.video_0 ! queue ! h264parse ! rtph264pay name=pay0 pt=96 config-interval=1 "
    audio = "d.audio_0 ! queue ! aacparse ! rtpmp4gpay name=pay1 pt=97"
    if live:
        # A camera: no duration and no seeking.
        return ("( videotestsrc is-live=true ! video/x-raw,width=320,height=240,framerate=25/1 "
                "! x264enc tune=zerolatency speed-preset=ultrafast "
                "! rtph264pay name=pay0 pt=96 config-interval=1 )")
    return "( " + source + video + audio + " )"


def main():
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    Gst.init(None)
    server = GstRtspServer.RTSPServer()
    server.set_address("127.0.0.1")
    server.set_service("0")
    mounts = server.get_mount_points()
    for path, live in (("/clip", False), ("/live", True)):
        factory = GstRtspServer.RTSPMediaFactory()
        factory.set_launch(clip_pipeline(sys.argv[1], live))
        factory.set_shared(False)
        mounts.add_factory(path, factory)

    def on_client(_, client):
        def request(name):
            return lambda _c, ctx: report(name, path=ctx.uri.abspath if ctx.uri else "")
        client.connect("play-request", request("play"))
        client.connect("pause-request", request("pause"))
        client.connect("teardown-request", request("teardown"))
        client.connect("closed", lambda _c: report("closed"))

    server.connect("client-connected", on_client)
    loop = GLib.MainLoop()
    if server.attach(None) == 0:
        sys.stderr.write("rtsp-peer: cannot listen\n")
        return 1
    report("ready", port=server.get_bound_port())

    def wait_for_stdin_end():
        sys.stdin.read()
        GLib.idle_add(loop.quit)

    threading.Thread(target=wait_for_stdin_end, daemon=True).start()
    loop.run()
    return 0


if __name__ == "__main__":
    sys.exit(main())
