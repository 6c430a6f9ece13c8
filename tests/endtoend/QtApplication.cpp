// The executor composes its page with fonts and colours of the widget application.
#include <QApplication>

#include "QtApplicationEnvironment.h"

namespace {
[[maybe_unused]] const auto* const kApplication = zarnik::test::AddQtApplication<QApplication>("test_endtoend");
}  // namespace
