// The page window of the executor needs the widget application object.
#include <QApplication>

#include "QtApplicationEnvironment.h"

namespace {
[[maybe_unused]] const auto* const kApplication = zarnik::test::AddQtApplication<QApplication>("test_scripter");
}  // namespace
