// The bank editions: the selection dialog on a personal and an institute bank built from two
// small cruises, picked by name, by year and by parameter, and the stations the frame loads.
#include <gtest/gtest.h>

#include <QAction>
#include <algorithm>
#include <QLabel>
#include <QMenu>
#include <QTextEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "FrameFixture.h"
#include "archive/BankWriter.h"
#include "gui/BaseSelectForm.h"
#include "model/CastFile.h"
#include "model/ZarnikContext.h"

namespace zarnik::testing {
namespace {

class BankEditionTest : public FrameTest {
 protected:
  // Cruise A03 has the three stations of 1993; cruise B07 repeats station 3 in 1995.
  std::vector<TArchiveCruiseSource> Cruises() {
    const std::string demo = CopyDemo();
    WriteFile("Demo/stations95.dat", "3        1   36.8758    -8.5263 06.02.1995 10:00:00   202   176.2\r\n");
    return {{demo + "/stations.dat", "A03", "RUCT", ""}, {demo + "/stations95.dat", "B07", "RUCT", ""}};
  }
  TBaseSelectForm* StartOn(const char* edition, const std::string& bank) {
    Start({edition, bank});
    auto* form = frame->findChild<TBaseSelectForm*>("BaseSelectForm");
    if (form) frame->OpenDirectoryItemClick();  // "Select data"
    return form;
  }
  QListWidget* List(TBaseSelectForm* form, const char* name) {
    auto* list = form->findChild<QListWidget*>(name);
    EXPECT_NE(list, nullptr) << name;
    return list;
  }
  static QStringList Texts(QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
  }
  void Tick(QListWidget* list, const QString& text) {
    const auto found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    list->setCurrentItem(found[0]);
    found[0]->setCheckState(Qt::Checked);
  }
  void Apply(TBaseSelectForm* form) { form->findChild<QPushButton*>("ApplyButton")->click(); }
  void Page(TBaseSelectForm* form, int page) { form->findChild<QTabWidget*>("SelectPageControl")->setCurrentIndex(page); }
};

TEST_F(BankEditionTest, PersonalBankByNameAndByYear) {
  std::string error;
  ASSERT_TRUE(WriteKelvoBank(Path("kelvo"), Cruises(), {}, &error)) << error;
  TBaseSelectForm* form = StartOn("Kelvo", Path("kelvo"));
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(port.messages.empty());
  EXPECT_FALSE(Exists("KelvoZarnik.sh"));  // the bank was where the arguments said
  EXPECT_EQ(frame->windowTitle(), "Kelvo Zarnik");

  auto* names = List(form, "CruiseByNameCheckListBox");
  ASSERT_EQ(Texts(names), (QStringList{"RUCT_A03_1", "RUCT_B07_1"}));
  Tick(names, "RUCT_B07_1");
  EXPECT_TRUE(form->findChild<QWidget*>("InfoPanel")->isVisibleTo(form));
  Apply(form);
  ASSERT_EQ(Context().CastSet.Casts.size(), 1u);
  EXPECT_EQ(Context().Cruises.at(0).CruiseName(), "RUCT_B07_1");
  TCast cast = Context().CastSet.Casts[0];
  ASSERT_TRUE(LoadCast(Context(), cast));
  EXPECT_FALSE(Context().CastSet.TSProfile.empty());

  frame->OpenDirectoryItemClick();
  Page(form, 1);
  auto* years = List(form, "YearCheckListBox");
  ASSERT_EQ(Texts(years), (QStringList{"1993", "1995"}));
  Tick(years, "1993");
  auto* selected = List(form, "SelectedCruiseCheckListBox");
  ASSERT_EQ(Texts(selected), QStringList{"RUCT_A03_1"});
  Tick(selected, "RUCT_A03_1");
  Apply(form);
  EXPECT_EQ(Context().CastSet.Casts.size(), 3u);
  EXPECT_TRUE(port.messages.empty());
}

TEST_F(BankEditionTest, StationsFileAddedToThePersonalBanksView) {
  std::string error;
  const auto cruises = Cruises();
  ASSERT_TRUE(WriteKelvoBank(Path("kelvo"), cruises, {}, &error)) << error;
  TBaseSelectForm* form = StartOn("Kelvo", Path("kelvo"));
  ASSERT_NE(form, nullptr);
  Tick(List(form, "CruiseByNameCheckListBox"), "RUCT_A03_1");
  Tick(List(form, "CruiseByNameCheckListBox"), "RUCT_B07_1");
  Apply(form);
  ASSERT_EQ(Context().CastSet.Casts.size(), 4u);

  // The added stations file is read from its own name, after the bank's two data sets.
  dialogs.answers.push_back(cruises[0].StationsFile);
  frame->AddFileItemClick();
  EXPECT_TRUE(port.messages.empty()) << port.messages.at(0).text;
  EXPECT_EQ(Context().ProgramState.FDataSource, dsPersonalBank);
  ASSERT_EQ(Context().Cruises.size(), 3u);
  EXPECT_TRUE(Context().Cruises[2].FKelvoImport);
  ASSERT_EQ(Context().CastSet.Casts.size(), 7u);
  const auto& casts = Context().CastSet.Casts;
  const auto added = std::find_if(casts.begin(), casts.end(), [](const TCast& cast) { return cast.CruiseIndex == 2; });
  ASSERT_NE(added, casts.end());
  EXPECT_EQ(std::count_if(casts.begin(), casts.end(), [](const TCast& cast) { return cast.CruiseIndex == 2; }), 3);
  TCast station = *added;
  ASSERT_TRUE(LoadCast(Context(), station));
  EXPECT_FALSE(Context().CastSet.TSProfile.empty());
}

TEST_F(BankEditionTest, InstituteBankByShipAndParameter) {
  std::string error;
  ASSERT_TRUE(WriteTeskBank(Path("tesk"), Cruises(), {{"O2", "Oxygen", "umol/kg", 4}}, {}, &error)) << error;
  TBaseSelectForm* form = StartOn("TESKBOD", Path("tesk"));
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(port.messages.empty());
  ASSERT_EQ(Texts(List(form, "CruiseByNameCheckListBox")), (QStringList{"RUCT-A03", "RUCT-B07"}));

  Page(form, 4);
  auto* params = List(form, "ParamsCheckListBox");
  ASSERT_EQ(Texts(params), QStringList{"O2"});
  Tick(params, "O2");
  EXPECT_EQ(Texts(List(form, "SelectedCruiseCheckListBox")), (QStringList{"RUCT-A03", "RUCT-B07"}));
  // The bottom panel names the parameter with its full name.
  bool named = false;
  for (QLabel* label : form->findChild<QWidget*>("Panel0")->findChildren<QLabel*>()) named |= label->text() == "Oxygen";
  EXPECT_TRUE(named);

  Page(form, 2);
  Tick(List(form, "ShipCheckListBox"), "RUCT");
  auto* selected = List(form, "SelectedCruiseCheckListBox");
  ASSERT_EQ(Texts(selected), (QStringList{"RUCT-A03", "RUCT-B07"}));
  Tick(selected, "RUCT-A03");
  Apply(form);
  EXPECT_EQ(Context().CastSet.Casts.size(), 3u);
  EXPECT_TRUE(port.messages.empty());
  QStringList profileItems;
  for (QAction* item : frame->Menu("ProfileMenuItem")->actions()) profileItems << WithoutMnemonic(item->text());
  EXPECT_TRUE(profileItems.contains("O2")) << profileItems.join(", ").toStdString();
}

TEST_F(BankEditionTest, TimeSeriesBankShowsCountriesAndAllCruisesInfo) {
  std::string error;
  ASSERT_TRUE(WriteTeskBank(Path("tesk"), Cruises(), {{"O2", "Oxygen", "umol/kg", 4}}, {}, &error)) << error;
  TBaseSelectForm* form = StartOn("MORVATH", Path("tesk"));
  ASSERT_NE(form, nullptr);
  auto* pages = form->findChild<QTabWidget*>("SelectPageControl");
  EXPECT_EQ(pages->tabText(2), "Cruise by country");
  EXPECT_EQ(Texts(List(form, "CruiseByNameCheckListBox")), (QStringList{"A03-RUCT", "B07-RUCT"}));

  Page(form, 2);
  Tick(List(form, "ShipCheckListBox"), "RUCT");
  auto* info = form->findChild<QPushButton*>("AllCruiseInfo");
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->isVisibleTo(form));
  auto* selected = List(form, "SelectedCruiseCheckListBox");
  Tick(selected, "A03-RUCT");
  Tick(selected, "B07-RUCT");
  info->click();
  const QStringList lines = form->findChild<QTextEdit*>("InfoRichEdit")->toPlainText().split('\n');
  EXPECT_EQ(lines.filter("Cruise:  ").size(), 2);
  EXPECT_EQ(lines.filter("____________").size(), 2);
  EXPECT_TRUE(lines.contains("Cruise:  RUCT-B07"));  // ship first, as the cruise information writes it
  EXPECT_TRUE(lines.contains("Stations: 1"));
  EXPECT_TRUE(form->findChild<QWidget*>("InfoPanel")->isVisibleTo(form));
}

TEST_F(BankEditionTest, BankDirectoryWithoutItsFilesIsNamedAndLoadsNothing) {
  std::filesystem::create_directories(Path("empty"));
  Start({"TESKBOD", Path("empty")});
  ASSERT_FALSE(port.messages.empty());
  EXPECT_NE(port.messages[0].text.find("WorkCast.db"), std::string::npos) << port.messages[0].text;
  EXPECT_TRUE(Context().CastSet.Casts.empty());
}

}  // namespace
}  // namespace zarnik::testing
