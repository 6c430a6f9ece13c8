#pragma once
// The station map window: every station of the loaded cast set over coast lines and depth
// contours, with marks, labels, the current station, the cruise track, the coordinate frame,
// distance measuring and the custom distance grid. The frame window places it in its MDI
// area and drives it through the operations below; the geometry lives in stationmap/.
#include <QDateTime>
#include <QImage>
#include <QPicture>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "stationmap/BlnFile.h"
#include "stationmap/InitialLimits.h"

class QLabel;

namespace zarnik {

struct TZarnikContext;
class UserInterfacePort;
class TSchemeView;
class TMeasureTrack;

class TSchemeForm : public QWidget {
  Q_OBJECT

 public:
  // `context` holds the cast set, the program state and the map lists; `port` shows the
  // messages of map files that fail to read. Both outlive the window.
  TSchemeForm(TZarnikContext& context, UserInterfacePort& port, QWidget* parent = nullptr);
  ~TSchemeForm() override;

  // --- Projection between geographic coordinates and pixels of the map area.
  int LonToX(double lon) const;
  int LatToY(double lat) const;
  double XToLon(int x) const;
  double YToLat(int y) const;

  // Map limits (decimal degrees), the limits of the last ComputeInitialLimits, cosine of
  // the mid-latitude; the settings dialog and the map runs read them.
  double MinLon() const;
  double MaxLon() const;
  double MinLat() const;
  double MaxLat() const;
  double InitMinLon() const;
  double InitMaxLon() const;
  double InitMinLat() const;
  double InitMaxLat() const;
  double CosMidLat() const;
  // The settings dialog's typed bounds: become both the limits and the initial limits.
  // The caller runs ResetView and BuildBackground afterwards.
  void SetLimits(double minLon, double maxLon, double minLat, double maxLat);

  // --- Loading and drawing.
  // The map's share of showing a freshly loaded cast set: forgets the current-station
  // circle and the isobath labels, computes the initial limits, resets the view, sets
  // FMapShown and unmarks every station. The caller runs BuildBackground afterwards.
  void UpdateCastSet();
  void ComputeInitialLimits();
  void ResetView();
  // Redraws the background picture from the map lists for the current limits; a map file
  // that cannot be read is reported through the port and that layer is left out.
  void BuildBackground();
  // Emptied when a data set is opened or a new archive selection is applied.
  void ClearIsobathLabels();
  // Forgets the current-station circle (FCurLat, FCurLon = 360).
  void ForgetCurrentStation();
  // The picture shown under FZoomed (world scale of directory data sets).
  void SetWorldPicture(const QImage& picture);

  // --- Stations.
  void ToggleMark(int index);
  void MarkAllVisible();
  void UnmarkAll();
  void StepStation(int direction);        // +1 next, -1 previous, wrapping around
  void StepMarkedStation(int direction);  // nothing when no station is marked
  void SelectStationByIndex(int index);
  void SelectStation(int index);          // moves the current-station circle only

  // --- Scale and measuring.
  void ZoomIn();
  void ZoomOut();
  void WorldScale();
  void InitialScale();
  void ToggleMeasuring();
  bool MeasureMode() const;

  // Draws the whole map again: after a change of the drawing switches (labels, cast depths,
  // coordinate grid, cruise track, label font, custom grid) in the program state.
  void Repaint();

  // Status-line text for the pointer at (x, y); also emitted through StatusTextChanged.
  QString ShowCursorPosition(int x, int y);
  // The tool tip of the station under the pixel; empty when no station is there.
  QString StationTooltip(int x, int y) const;
  // The mouse wheel's zoom: `steps` notches (positive magnifies) about the pixel (x, y).
  void ZoomAtPixel(int x, int y, double steps);

  // Where the current-station circle is drawn; (-1, -1) when none is.
  QPoint CurrentCirclePixel() const;
  // A window of this size shows a map worth reading (the arrangement commands size by it).
  QSize sizeHint() const override;

  // The whole map as shown, painted afresh (the background picture is only stretched), for
  // the clipboard copy and for tests.
  QImage RenderToImage();
  // The map laid out anew for `area` (in the screen's units) and painted on any device: a
  // picture file of a chosen size. The current-station circle and other overlays stay out.
  void DrawPicture(QPainter& painter, const QRect& area);
  // Count of isobath labels collected by the background builds since the last clearing.
  int IsobathLabelCount() const;
  const TSchemeView& View() const { return *view_; }

 signals:
  // CurrentCastIndex and CurrentCast changed (click, stepping, selection by index).
  void CurrentStationChanged(int index);
  // Marked, MarkOrder or MarkedCount changed: the frame updates its marking buttons.
  void MarksChanged();
  // The text that replaces the status line.
  void StatusTextChanged(const QString& text);
  // Double click on a station (unless StationsOnly): open or raise the profile window of
  // all measured variables.
  void StationDoubleClicked(int index);
  // Right drag with Alt (archive and bank kinds): the area for the selection dialog, as
  // shortest decimal texts in increasing order.
  void AreaSelected(const QString& latFrom, const QString& latTo, const QString& lonFrom,
                    const QString& lonTo);
  // ComputeInitialLimits wrote new limits (shortest decimal texts) for the settings
  // dialog's map-bound edits.
  void LimitsComputed(const QString& minLat, const QString& maxLat, const QString& minLon,
                      const QString& maxLon);
  // Measuring switched on or off (menu check and tool button follow).
  void MeasureModeChanged(bool on);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A map file read once and kept while its time stamp and size stay the same, so that
  // zooming does not read the world coast again.
  struct TBlockBounds {
    double MinLon, MaxLon, MinLat, MaxLat;
  };
  struct TBlnCacheEntry {
    QDateTime Modified;
    qint64 Size = -1;
    std::vector<TBlnBlock> Blocks;
    std::vector<TBlockBounds> Bounds;
  };

  void SchemePaintBoxPaint(QPainter& painter);
  void SchemePaintBoxMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                               QPoint at, bool doubleClick);
  void SchemePaintBoxMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                               QPoint at);
  void SchemePaintBoxMouseUp(Qt::MouseButton button, QPoint at);
  void DistPanelDblClick();

  // Paint sequence pieces (gui/SchemeFormPaint.cpp).
  void RenderScene(QImage& image);
  void PaintScene(QPainter& painter, QImage& blocking);
  // The size the map is laid out for: the window's, or a picture's while one is drawn.
  int RenderWidth() const { return renderSize_.isEmpty() ? width() : renderSize_.width(); }
  int RenderHeight() const { return renderSize_.isEmpty() ? height() : renderSize_.height(); }
  void DrawBackground(QPainter& painter);
  void DrawIsobathLabels(QPainter& painter, QImage& image);
  void DrawStation(QPainter& painter, int index);
  void DrawMarkCross(QPainter& painter, int index);
  void DrawCoordinateFrame(QPainter& painter);
  void DrawStationName(QPainter& painter, int index);
  void DrawCastDepth(QPainter& painter, int index);
  void DrawCruiseTrack(QPainter& painter);
  void DrawMeasureLines(QPainter& painter);
  void DrawCustomGrid(QPainter& painter);
  void DrawOverlays(QPainter& painter);
  QPoint StationPixel(int index) const;

  // Background (gui/SchemeFormBackground.cpp).
  const std::vector<TBlnBlock>* MapBlocks(const std::string& mapName);
  void ReportMapFile(const std::string& path, const std::string& message);
  QImage LoadMapPicture(const std::string& mapName);

  // Interaction helpers.
  void SchemeChanged();  // the scene must be drawn again
  void UpdateOverlay();  // only the XOR overlays moved
  void MarksChangedHere(bool showMarkedText);
  void ChangeCurrentStation(int index);
  void ApplyLimits(double minLon, double maxLon, double minLat, double maxLat);
  // The limits widened again to the window's present shape from what they must show; false
  // when they stay as they are.
  bool RefitLimits();
  void AddMeasurePoint(int x, int y);
  void TrackMeasureLine(int x, int y);
  void WriteMeasureFile();
  void SetAreaFromRect(QPoint corner);
  QString MeasureStatusSuffix() const;
  bool RussianUse() const;

  TZarnikContext& context_;
  UserInterfacePort& port_;
  std::unique_ptr<TSchemeView> view_;
  std::unique_ptr<TMeasureTrack> measure_;
  QLabel* DistPanel = nullptr;

  // The background in the logical area of the limits, recorded once per change of limits,
  // and its rendering for the current view rectangle (redone only when that changes).
  QPicture backgroundPicture_;
  bool backgroundBuilt_ = false;
  QImage backgroundCache_;
  QRect backgroundCacheView_;
  QSize backgroundCacheSize_;
  QImage worldPicture_;
  std::vector<TIsobathLabel> IsobathLabels;
  std::map<std::string, std::unique_ptr<TBlnCacheEntry>> blnCache_;
  std::set<std::string> reportedMapFiles_;

  // Everything but the XOR overlays; drawn again only when something on it changed.
  QImage scene_;
  QSize renderSize_;  // set while a picture of its own size is drawn
  bool sceneDirty_ = true;
  // The pending paint changes only the overlays; any other paint draws the scene again, so
  // that a plain update() after a change of the program state shows it.
  bool overlayOnly_ = false;

  // What the limits must show, before they were widened to the window: a resize fits them
  // to the new shape from this, so that coasts keep their proportions and the map does not
  // grow with every change of shape.
  TMapBounds fitCore_;
  bool fitCoreSet_ = false;

  double FCurLat = 360, FCurLon = 360;
  double FMouseLat = 0, FMouseLon = 0;
  int FDragX = 0, FDragY = 0, FDragCurX = 0, FDragCurY = 0, FDragEndX = 0, FDragEndY = 0;
  bool rubberShown_ = false;       // the rubber rectangle FDragX,FDragY - FDragCurX,FDragCurY
  bool measureLineShown_ = false;  // the line from the last measured point to FMouseLat/Lon
  int FLastWidth = 0, FLastHeight = 0;
  // Stations whose levels were read once for their cast depth (successfully or not).
  std::vector<bool> castDepthTried_;
};

}  // namespace zarnik
