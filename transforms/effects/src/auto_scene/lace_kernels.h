// OpenCL sources of the tone-table application, compiled at run time. Colour sums
// saturate: a wrap modulo 256 would flip the hue of strongly coloured pixels.
#pragma once

namespace tqlu::qlm {

extern const char* const kLaceLutSource;
extern const char* const kLaceLutLabSource;
extern const char* const kColorSource;

} // namespace tqlu::qlm
