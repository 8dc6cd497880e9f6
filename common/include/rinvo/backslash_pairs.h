// Settings values as parsed hold every backslash twice; this gives the text as it
// stood in the file.
#pragma once

#include <string>

namespace Rinvo {

// Each pair of backslashes becomes one, read left to right; a backslash without a
// partner stays as it is.
std::string halveBackslashPairs(const std::string& text);

} // namespace Rinvo
