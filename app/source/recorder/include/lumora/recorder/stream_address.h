// Live-stream addresses: one rule for the live-stream window, the recorder and the muxer,
// so that an address the window accepts is one that streams.
#pragma once

#include <string>
#include <string_view>

namespace lumora::recorder {

// The address the muxer streams to for `text`: an rtmp:// or rtmps:// URL, its scheme
// matched without case and given in lower case, the only case FFmpeg knows its protocols
// by; the rest (host, path, the case-sensitive stream key) as it is. Empty for any other
// text.
std::string canonicalStreamAddress(std::string_view text);

// Whether the recorder sends `target` to a live stream rather than writing it as a file:
// a URL whose scheme, in any case, begins with "rtmp" or "rtsp". Of these the muxer takes
// only what canonicalStreamAddress accepts, so the others fail to start and never reach the
// file system. A file path ("rtmp.mp4", "/videos/rtmp:1.mp4") has no such scheme.
bool isLiveStreamTarget(std::string_view target);

} // namespace lumora::recorder
