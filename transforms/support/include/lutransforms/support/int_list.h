// The text form of an integer list in the configuration file: ",1,3,".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tqlu::qlm {

std::string joinIntList(const std::vector<int32_t>& list);
// Pieces that hold no number or leave the 32-bit range are skipped.
std::vector<int32_t> parseIntList(const std::string& text);

} // namespace tqlu::qlm
