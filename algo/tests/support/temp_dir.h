// The algorithm tests' names for the shared temporary folder and file helpers.
#pragma once

#include "lumora/testing/temp_dir.h"

namespace algo_test {

using lumora::test::ReadText;
using lumora::test::TempDir;
using lumora::test::WriteText;

} // namespace algo_test
