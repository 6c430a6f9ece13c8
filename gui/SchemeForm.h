#pragma once
// The station map window: every station of the loaded cast set over coast lines and depth
// contours, with marks, labels, the current station, the cruise track, the coordinate frame,
// distance measuring and the custom distance grid. The frame window places it in its MDI
// area and drives it through the operations below; the geometry lives in stationmap/.
#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>

class QLabel;

namespace zarnik {

class TZarnikContext;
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

  // Status-line text for the pointer at (x, y); also emitted through StatusTextChanged.
  QString ShowCursorPosition(int x, int y);

  // The whole map as shown, for the clipboard copy and for tests.
  QImage RenderToImage();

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

 private:
  void SchemePaintBoxPaint(QPainter& painter);
  void SchemePaintBoxMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                               QPoint at, bool doubleClick);
  void SchemePaintBoxMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                               QPoint at);
  void SchemePaintBoxMouseUp(Qt::MouseButton button, QPoint at);
  void DistPanelDblClick();

  TZarnikContext& context_;
  UserInterfacePort& port_;
  std::unique_ptr<TSchemeView> view_;
  std::unique_ptr<TMeasureTrack> measure_;
  QImage background_;   // the map limits, drawn once per change of limits
  QImage worldPicture_;
  QLabel* DistPanel = nullptr;
  // Overlay state drawn by the paint sequence in XOR: rubber rectangle, measuring line.
  bool rubberShown_ = false;
  bool measureLineShown_ = false;
};

}  // namespace zarnik
