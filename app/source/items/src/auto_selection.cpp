/*
 * Picks the highest score above zero, the first one on a tie, and otherwise keeps the previous
 * index, or 0 if that is out of range: {0.2, 0.7, 0.7} gives 1, and {0, 0} after 1 stays 1.
 */
#include "lumora/items/auto_selection.h"

namespace lumora::items {

int selectCameraIndex(const std::vector<double>& scores, int previous) {
    if (scores.empty())
        return -1;
    int chosen = previous >= 0 && previous < static_cast<int>(scores.size()) ? previous : 0;
    double best = 0.0;
    for (int i = 0; i < static_cast<int>(scores.size()); ++i) {
        if (scores[i] > best) {
            best = scores[i];
            chosen = i;
        }
    }
    return chosen;
}

} // namespace lumora::items
