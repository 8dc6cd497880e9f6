// The six placeholder pictures shown while no ring frame comes, shared by every pin of
// the process: black, then the five pictures stored in the module, all as YUY2.
#pragma once

#include <cstdint>
#include <vector>

namespace lumora::vcam {

struct PlaceholderPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // YUY2, width x 2 bytes per row
};

inline constexpr int kPlaceholderCount = 6;
inline constexpr int kPlaceholderResources[] = {406, 409, 413, 417, 421};

// Fills `store` from scratch; true when all six pictures are in.
bool load_placeholder_internal(std::vector<PlaceholderPicture>& store);

// The process-wide store; empty unless a load succeeded. A failed load is tried again
// by the next call.
const std::vector<PlaceholderPicture>* placeholderStore();

} // namespace lumora::vcam
