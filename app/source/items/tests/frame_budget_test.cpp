#include "lumora/items/frame_budget.h"

#include <gtest/gtest.h>

namespace {
TEST(FrameBudget, Placeholder) {
    tqlu::qlm::TransformSettings settings;
    EXPECT_EQ(lumora::items::frameBudget(settings, 30, {}).fps, 26);
}
} // namespace
