// Element counts of tensor shapes: empty and dynamic dimensions and overflow.
#include "infer/tensor_shape.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

TEST(TensorShapeTest, ElementCountOfEveryKindOfShape) {
    const struct {
        std::vector<int64_t> shape;
        std::optional<int64_t> count;
    } cases[] = {
        {{1, 3, 352, 640}, 1 * 3 * 352 * 640},
        {{}, 1},                      // a scalar holds one value
        {{1, 0, 178}, 0},             // an empty tensor holds none
        {{0, kMax, kMax}, 0},         // however large the other dimensions
        {{1, -1, 178}, std::nullopt}, // dynamic: not known yet
        {{0, -1}, std::nullopt},      // dynamic wins over empty: the shape is not complete
        {{kMax, 2}, std::nullopt},    // overflow
        {{kMax, 1}, kMax},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.shape));
        EXPECT_EQ(ShapeElementCount(c.shape), c.count);
    }
}

} // namespace
