#pragma once
// Profile windows opened from the frame's Profiles menu on the three-station demonstration set.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "FrameFixture.h"
#include "chart/Chart.h"
#include "gui/ProfileForm.h"
#include "gui/ProfileWindowHook.h"

namespace zarnik::testing {

class ProfileWindowTest : public FrameTest {
 protected:
  // The frame on the demonstration set with its first data set loaded. Without a window
  // factory of the caller's, profile windows are made as the program makes them.
  void StartOnDemo(TFrameHooks hooks = {}) {
    CopyDemo();
    if (!hooks.CreateProfileWindow)
      hooks.CreateProfileWindow = ProfileWindowFactory([this] { return frame.get(); }, &dialogs);
    Start({"Zarnik"}, hooks);
    frame->show();
    frame->LastDataSetItemClick();
    QApplication::processEvents();
  }
  // The window the Profiles-menu item of `tag` opens, laid out so that its points have places.
  TProfileForm& OpenFromMenu(int tag) {
    frame->ProfileMenuClick(tag);
    QApplication::processEvents();
    return NewestProfile();
  }
  TProfileForm& NewestProfile() {
    TProfileForm* form = nullptr;
    for (QMdiSubWindow* window : frame->MdiArea()->subWindowList(QMdiArea::CreationOrder))
      if (auto* profile = qobject_cast<TProfileForm*>(window->widget())) form = profile;
    EXPECT_NE(form, nullptr);
    form->Chart()->EnsureLayout();
    return *form;
  }
};

}  // namespace zarnik::testing
