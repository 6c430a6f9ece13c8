#include "ChartTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Registered before main() runs the tests; gtest owns and tears down the environment.
[[maybe_unused]] testing::Environment* const application =
    testing::AddGlobalTestEnvironment(new zarnik::test::QtApplicationEnvironment);

}  // namespace
