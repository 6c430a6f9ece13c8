// "OSKOR query": the query file next to the archive and the start of the database
// application with its arguments, or the question for it when it is not there.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "FrameFixture.h"
#include "gui/MedQryForm.h"
#include "model/ZarnikContext.h"

namespace zarnik::testing {
namespace {

class MedQryFormTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    context.Port = &port;
    context.ArchiveFileName = Path("arch ive/data base.mdb");
    context.CurrentCast.CastID = 1234;
    std::filesystem::create_directories(Path("arch ive"));
  }
  TZarnikContext context;
  std::vector<std::string> started;
};

TEST_F(MedQryFormTest, WritesTheQueryAndStartsTheApplication) {
  WriteFile("access", "");
  context.AccessProgramPath = Path("access");
  TMedQryForm form(context, dialogs, [this](const std::string& program, const std::vector<std::string>& arguments) {
    started.push_back(program);
    started.insert(started.end(), arguments.begin(), arguments.end());
    return true;
  });
  form.QueryNameEdit->setText("Look_Cast2");
  form.ApplyButtonClick();
  EXPECT_EQ(ReadFile("arch ive/Query.txt"), "Look_Cast2\r\n1234\r\n");
  EXPECT_EQ(started, (std::vector<std::string>{Path("access"), Path("arch ive/data base.mdb"), "/x", "MacroZarnik"}));
  EXPECT_TRUE(port.messages.empty());
}

TEST_F(MedQryFormTest, MissingApplicationIsAskedForAndKept) {
  context.AccessProgramPath = Path("gone");
  TMedQryForm form(context, dialogs, [this](const std::string& program, const std::vector<std::string>&) {
    started.push_back(program);
    return true;
  });
  dialogs.answers = {Path("chosen")};
  form.ApplyButtonClick();
  EXPECT_EQ(ReadFile("arch ive/Query.txt"), "Look_Cast\r\n1234\r\n");
  EXPECT_TRUE(started.empty());
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, "Microsoft Access file " + Path("gone") + " not found");
  EXPECT_EQ(port.messages[0].caption, "Info");
  EXPECT_EQ(dialogs.asked.at(0), "open:Select Microsoft Access file|All files (*.*)");
  EXPECT_EQ(context.AccessProgramPath, Path("chosen"));
}

}  // namespace
}  // namespace zarnik::testing
