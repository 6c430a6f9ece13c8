#pragma once
#include <QIcon>

namespace zarnik {

enum class FrameIconKind {
  OpenDirectory, OpenFile, LoadSettings, Save, Copy, Options,
  Measure, CastNumbers, CoordGrid, CruisePath, Edit,
  ZoomOut, WorldScale, InitialScale,
  MarkAll, UnmarkAll, Back, Forward, Mark, BackMarked, ForwardMarked,
};

// Tool bar pictures drawn in code, so they stay sharp at any scale and need no files.
QIcon FrameIcon(FrameIconKind kind);
// The program's window icon.
QIcon ProgramIcon();

}  // namespace zarnik
