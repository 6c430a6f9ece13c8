// The map, section, X-Y and T-S analysis dialogs as the frame's menus open them: made once,
// they keep what the user typed and chose from one opening to the next.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <vector>

#include "ProfileWindowFixture.h"
#include "gui/AskMapForm.h"
#include "gui/AskSectForm.h"
#include "gui/RunDialogHooks.h"
#include "gui/TSAnalysForm.h"
#include "gui/XYscatterForm.h"

namespace zarnik::testing {
namespace {

class RunDialogsTest : public ProfileWindowTest {
 protected:
  void SetUp() override {
    ProfileWindowTest::SetUp();
    TFrameHooks hooks;
    InstallRunDialogHooks(hooks, [this] { return frame.get(); });
    StartOnDemo(hooks);
  }
  // Opens a dialog through the frame twice: `first` acts in the first opening, `second`
  // looks at the next one. A dialog that the frame showed by itself, and not through its
  // modal hook, would wait for the user: it is closed, and the test then says so.
  template <typename Dialog>
  void TwoOpenings(const std::function<void()>& open, const std::function<void(Dialog&)>& first,
                   const std::function<void(Dialog&)>& second) {
    std::vector<Dialog*> seen;
    for (int opening = 0; opening < 2; ++opening) {
      onModal = [&](QDialog& modal) {
        auto* dialog = dynamic_cast<Dialog*>(&modal);
        ASSERT_NE(dialog, nullptr) << modal.objectName().toStdString();
        seen.push_back(dialog);
        dialog->show();
        (opening == 0 ? first : second)(*dialog);
        dialog->reject();
      };
      QTimer::singleShot(0, [] {
        if (QWidget* stray = QApplication::activeModalWidget()) stray->close();
      });
      open();
      QApplication::processEvents();
    }
    ASSERT_EQ(seen.size(), 2u) << "the dialog was not shown through the frame";
    EXPECT_EQ(seen[0], seen[1]) << "a new dialog for the second opening";
  }
};

TEST_F(RunDialogsTest, MapDialogKeepsDepthPageAndLayer) {
  TwoOpenings<TAskMapForm>(
      [this, opening = 0]() mutable { frame->MapMenuClick(opening++ == 0 ? 0 : 1); },
      [](TAskMapForm& dialog) {
        dialog.OnValueEdit1->setText("100");
        dialog.AskMapPageControl->setCurrentIndex(3);
        dialog.LayerTypeDefined[0]->setChecked(true);
        dialog.FromValueEdit[0]->setText("200");
        dialog.ToValueEdit[0]->setText("500");
        dialog.ExtrMonoCheckBox[0]->setChecked(false);
      },
      [](TAskMapForm& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Salinity. Creating map");  // the variable of this opening
        EXPECT_EQ(dialog.OnValueEdit1->text(), "100");
        EXPECT_EQ(dialog.AskMapPageControl->currentIndex(), 3);
        EXPECT_TRUE(dialog.LayerTypeDefined[0]->isChecked());
        EXPECT_TRUE(dialog.LayerPanel[0]->isVisible());
        EXPECT_EQ(dialog.FromValueEdit[0]->text(), "200");
        EXPECT_EQ(dialog.ToValueEdit[0]->text(), "500");
        EXPECT_FALSE(dialog.ExtrMonoCheckBox[0]->isChecked());
      });
}

TEST_F(RunDialogsTest, MapDialogFollowsTheVariableOfEachOpening) {
  // The storages open on the mean page, the geostrophic current with its reference level.
  TwoOpenings<TAskMapForm>(
      [this, opening = 0]() mutable { frame->MapMenuClick(opening++ == 0 ? 33 : 28); },
      [](TAskMapForm& dialog) {
        EXPECT_EQ(dialog.AskMapPageControl->currentIndex(), 5);
        EXPECT_FALSE(dialog.ZeroSufPanel->isVisibleTo(&dialog));
        dialog.FromValueEdit[2]->setText("50");
      },
      [](TAskMapForm& dialog) {
        EXPECT_EQ(dialog.AskMapPageControl->currentIndex(), 0);
        EXPECT_TRUE(dialog.ZeroSufPanel->isVisibleTo(&dialog));
        EXPECT_EQ(dialog.FromValueEdit[2]->text(), "50");
      });
}

TEST_F(RunDialogsTest, SectionDialogKeepsLayerAndDisplayOptions) {
  TwoOpenings<TAskSectForm>(
      [this] { frame->SectionMenuClick(0); },
      [](TAskSectForm& dialog) {
        dialog.FromValueEdit3->setText("10");
        dialog.ToValueEdit3->setText("800");
        dialog.NumberStationsCheckBox->setChecked(false);
        dialog.ShowGapCheckBox->setChecked(false);
      },
      [](TAskSectForm& dialog) {
        EXPECT_EQ(dialog.FromValueEdit3->text(), "10");
        EXPECT_EQ(dialog.ToValueEdit3->text(), "800");
        EXPECT_FALSE(dialog.NumberStationsCheckBox->isChecked());
        EXPECT_FALSE(dialog.ShowGapCheckBox->isChecked());
      });
}

TEST_F(RunDialogsTest, XYDialogKeepsBothVariables) {
  TwoOpenings<TXYscatterForm>(
      [this] { frame->ProfileMenuClick(47); },
      [](TXYscatterForm& dialog) {
        dialog.XscatterComboBox->setCurrentIndex(dialog.XscatterComboBox->findText("Salinity"));
        dialog.YscatterComboBox->setCurrentIndex(dialog.YscatterComboBox->findText("Sound speed"));
      },
      [](TXYscatterForm& dialog) {
        EXPECT_EQ(dialog.XscatterComboBox->currentText(), "Salinity");
        EXPECT_EQ(dialog.YscatterComboBox->currentText(), "Sound speed");
      });
}

TEST_F(RunDialogsTest, TSAnalysisDialogKeepsItsBox) {
  TwoOpenings<TTSAnalysForm>(
      [this] { frame->MapMenuClick(35); },
      [](TTSAnalysForm& dialog) {
        dialog.FromZEdit->setText("100");
        dialog.ToTEdit->setText("12");
        dialog.ParamItems[2]->setChecked(true);
      },
      [](TTSAnalysForm& dialog) {
        EXPECT_EQ(dialog.FromZEdit->text(), "100");
        EXPECT_EQ(dialog.ToTEdit->text(), "12");
        EXPECT_TRUE(dialog.ParamItems[2]->isChecked());
      });
}

TEST_F(RunDialogsTest, XYListsFollowTheDataCategory) {
  // A category changes what can be plotted: the lists are refilled and the old choice goes.
  TwoOpenings<TXYscatterForm>(
      [this] { frame->ProfileMenuClick(47); },
      [this](TXYscatterForm& dialog) {
        dialog.XscatterComboBox->setCurrentIndex(dialog.XscatterComboBox->findText("Salinity"));
        frame->Item("ChemChoiceItem")->trigger();
      },
      [](TXYscatterForm& dialog) {
        EXPECT_EQ(dialog.XscatterComboBox->findText("Salinity"), -1);
        EXPECT_GE(dialog.XscatterComboBox->findText("O2"), 0);
        EXPECT_EQ(dialog.XscatterComboBox->currentIndex(), -1);
      });
}

}  // namespace
}  // namespace zarnik::testing

namespace zarnik::testing {
namespace {

TEST_F(RunDialogsTest, MapAndSectionDialogsTakeEnterForApplyAndEscapeForClose) {
  const std::function<void()> openings[] = {[this] { frame->MapMenuClick(0); },
                                            [this] { frame->SectionMenuClick(0); }};
  int seen = 0;
  for (const auto& open : openings) {
    onModal = [&](QDialog& dialog) {
      ++seen;
      SCOPED_TRACE(dialog.objectName().toStdString());
      dialog.show();
      QApplication::setActiveWindow(&dialog);
      auto* apply = dialog.findChild<QPushButton*>("ApplyButton");
      ASSERT_NE(apply, nullptr);
      EXPECT_TRUE(apply->isDefault());
      QLineEdit* field = nullptr;
      for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
        if (!field && edit->isVisible()) field = edit;
      ASSERT_NE(field, nullptr);
      field->setFocus();
      QTest::keyClick(field, Qt::Key_Escape);
      EXPECT_FALSE(dialog.isVisible());
      EXPECT_EQ(dialog.result(), QDialog::Rejected);
    };
    open();
    QApplication::processEvents();
  }
  EXPECT_EQ(seen, 2);
  // Nothing was run: the work directory holds no script.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(Context().SurferState.DirName) / "zarnik5.bas"));
}

}  // namespace
}  // namespace zarnik::testing
