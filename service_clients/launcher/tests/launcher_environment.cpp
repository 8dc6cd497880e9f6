#include "launcher_test_support.h"

namespace {

const auto* const connected = testing::AddGlobalTestEnvironment(new launcher_test::ConnectedClient);

} // namespace
