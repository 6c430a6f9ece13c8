// Window tests need one widget application object for the whole run.
#include <QApplication>

#include "QtApplicationEnvironment.h"

namespace {
[[maybe_unused]] const auto* const kApplication = zarnik::test::AddQtApplication<QApplication>("test_gui");
}  // namespace
