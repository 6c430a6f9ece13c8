#include "FrameFixture.h"

#include <QListWidget>
#include <QPushButton>
#include <fstream>
#include <sstream>

#include "gui/BaseSelectForm.h"

namespace zarnik::testing {

void FrameTest::WriteFile(const std::string& name, const std::string& bytes) {
  std::ofstream out(Path(name), std::ios::binary);
  out << bytes;
}

std::string FrameTest::ReadFile(const std::string& name) const {
  std::ifstream in(Path(name), std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

QListWidget* FrameTest::OpenArchiveSelection(const std::string& archive, TFrameHooks hooks) {
  WriteFile("Zarnik.ini", "\r\n" + archive + "\r\n0\r\n\r\n");
  Start({}, std::move(hooks));
  frame->show();
  auto* select = frame->findChild<TBaseSelectForm*>("BaseSelectForm");
  if (!select) return nullptr;
  frame->OpenDirectoryItemClick();
  return select->findChild<QListWidget*>("CruiseByNameCheckListBox");
}

void FrameTest::QueryFirstCruise(QListWidget* cruises) {
  cruises->item(0)->setCheckState(Qt::Checked);
  cruises->window()->findChild<QPushButton*>("ApplyButton")->click();
}

}  // namespace zarnik::testing
