// Which member camera the automatic camera shows, from the members' scores.
#pragma once

#include <vector>

namespace lumora::items {

// The first member with the strictly highest score above 0.0; when none scores above
// 0.0 the previous position stays, or 0 when it is no longer inside the list. -1 for
// no member.
int selectCameraIndex(const std::vector<double>& scores, int previous);

} // namespace lumora::items
