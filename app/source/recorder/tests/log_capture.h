#pragma once

#include <string>

namespace lumora::recorder::test {

void installLogCapture();
// Everything logged so far by plog and by FFmpeg, one line after the other.
std::string capturedLog();

} // namespace lumora::recorder::test
