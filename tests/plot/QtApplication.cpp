// The page composition draws text and images, which need the GUI application object.
#include <QGuiApplication>

#include "QtApplicationEnvironment.h"

namespace {
[[maybe_unused]] const auto* const kApplication = zarnik::test::AddQtApplication<QGuiApplication>("test_plot");
}  // namespace
