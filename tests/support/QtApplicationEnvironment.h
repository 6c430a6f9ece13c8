#pragma once
// Fonts, images and windows need one application object for the whole test program. It is
// made before the first test, on the offscreen platform unless the environment names another,
// and destroyed after the last one while Qt's own objects still exist. When another part of
// the program already made one, that one is used.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdlib>
#include <memory>
#include <string>

namespace zarnik::test {

template <typename Application>
class QtApplicationEnvironment : public ::testing::Environment {
 public:
  explicit QtApplicationEnvironment(std::string programName) : name_(std::move(programName)) {}
  void SetUp() override {
    if (QCoreApplication::instance()) return;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    application_ = std::make_unique<Application>(argc_, argv_);
  }
  void TearDown() override { application_.reset(); }

 private:
  std::string name_;
  int argc_ = 1;
  char* argv_[2] = {name_.data(), nullptr};
  std::unique_ptr<Application> application_;
};

// Registers the application for the test program; gtest owns the environment.
template <typename Application>
::testing::Environment* AddQtApplication(const std::string& programName) {
  return ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment<Application>(programName));
}

}  // namespace zarnik::test
