#include <cmath>
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>

#include "WorkDirectory.h"

namespace zarnik::scripter {
namespace {

using testing::WorkDirectory;

struct CommandRun {
  int exitCode = -1;
  std::string errors;
};

CommandRun Start(const std::string& directory, const QStringList& arguments) {
  QProcess process;
  process.setWorkingDirectory(QString::fromStdString(directory));
  process.start(ZARNIK_SCRIPTER_EXE, arguments);
  CommandRun run;
  if (!process.waitForFinished(120000)) return run;
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
  run.errors = process.readAllStandardError().toStdString();
  return run;
}

TEST(ScripterCommand, SectionRunsHeadlessToAPicture) {
  WorkDirectory work("section");
  CommandRun run = Start(work.Path(), {"-x", "zarnik5.bas", "--no-window", "--export", "section.png"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  QImage image(QString::fromStdString(work.File("section.png")));
  ASSERT_FALSE(image.isNull());
  EXPECT_TRUE(QFile::exists(QString::fromStdString(work.File("Working"))));
  // A section 15 cm wide and 10 cm tall gets a landscape page, filled along the side that
  // limits it and trimmed to the drawing on the other, and its colour image fills the middle
  // of it: neither white nor grey.
  const double widthCm = image.width() / (150 / 2.54), heightCm = image.height() / (150 / 2.54);
  EXPECT_GT(widthCm, heightCm);
  EXPECT_LE(widthCm, 29.8);
  EXPECT_LE(heightCm, 21.1);
  EXPECT_TRUE(std::abs(widthCm - 29.7) < 0.1 || std::abs(heightCm - 21.0) < 0.1) << widthCm << " x " << heightCm;
  QColor middle(image.pixel(image.width() * 45 / 100, image.height() / 2));
  EXPECT_GT(middle.saturation(), 100);
}

TEST(ScripterCommand, KeepsTheScriptsPageWhenAsked) {
  WorkDirectory work("section");
  CommandRun run = Start(work.Path(), {"-x", "zarnik5.bas", "--no-window", "--page-as-script", "--export", "section.png"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  QImage image(QString::fromStdString(work.File("section.png")));
  ASSERT_FALSE(image.isNull());
  EXPECT_NEAR(static_cast<double>(image.height()) / image.width(), 29.7 / 21, 0.01);
  double pxPerCm = image.width() / 21.0;
  QColor middle(image.pixel(static_cast<int>(8 * pxPerCm), static_cast<int>((29.7 - 13) * pxPerCm)));
  EXPECT_GT(middle.saturation(), 100);
}

TEST(ScripterCommand, TakesTheLauncherParameterTextAsOneArgument) {
  WorkDirectory work("section");
  CommandRun run = Start(work.Path(), {" -x zarnik5.bas", "--no-window", "--export", "section.png"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(QFile::exists(QString::fromStdString(work.File("section.png"))));
}

TEST(ScripterCommand, VectorFormatsAreWritten) {
  WorkDirectory work("section");
  for (const char* name : {"section.pdf", "section.svg"}) {
    CommandRun run = Start(work.Path(), {"-x", "zarnik5.bas", "--no-window", "--export", name});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    QFile file(QString::fromStdString(work.File(name)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    QByteArray start = file.read(5);
    EXPECT_TRUE(start == "%PDF-" || start == "<?xml") << name;
  }
}

TEST(ScripterCommand, StoppedRunReportsTheLineAndExportsNothing) {
  WorkDirectory work("section");
  QFile::remove(QString::fromStdString(work.File("WorkingP.dat")));
  CommandRun run = Start(work.Path(), {"-x", "zarnik5.bas", "--no-window", "--export", "section.png"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.errors.find("zarnik5.bas, line "), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("WorkingP.dat"), std::string::npos) << run.errors;
  EXPECT_FALSE(QFile::exists(QString::fromStdString(work.File("section.png"))));
}

TEST(ScripterCommand, UsageAndBadOptions) {
  WorkDirectory work("section");
  EXPECT_EQ(Start(work.Path(), {"--help"}).exitCode, 0);
  CommandRun bad = Start(work.Path(), {"--frobnicate"});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.errors.find("--frobnicate"), std::string::npos);
  EXPECT_EQ(Start(work.Path(), {"-x", "absent.bas", "--no-window"}).exitCode, 2);
  CommandRun wrongType = Start(work.Path(), {"-x", "zarnik5.bas", "--no-window", "--export", "page.bmp"});
  EXPECT_EQ(wrongType.exitCode, 2);
  EXPECT_NE(wrongType.errors.find(".png"), std::string::npos);
}

}  // namespace
}  // namespace zarnik::scripter
