#include "gui/SchemeForm.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "gui/SchemeDrawing.h"
#include "model/CastCoordinates.h"
#include "model/ZarnikContext.h"
#include "science/OceanTbl.h"
#include "stationmap/CursorPosition.h"
#include "stationmap/InitialLimits.h"
#include "stationmap/MeasureTrack.h"
#include "stationmap/SchemeMarking.h"
#include "stationmap/SchemeView.h"
#include "stationmap/StationTooltip.h"

namespace zarnik {

namespace {
constexpr double kWorldMinLat = -78.570361, kWorldMaxLat = 85;
}

TSchemeForm::TSchemeForm(TZarnikContext& context, UserInterfacePort& port, QWidget* parent)
    : QWidget(parent),
      context_(context),
      port_(port),
      view_(std::make_unique<TSchemeView>()),
      measure_(std::make_unique<TMeasureTrack>()) {
  setAutoFillBackground(false);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setMinimumSize(5, 5);
  setWindowTitle(RussianUse() ? QStringLiteral("Схема станций") : QStringLiteral("Stations map"));

  DistPanel = new QLabel(this);
  DistPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  DistPanel->setLineWidth(3);
  DistPanel->setAutoFillBackground(true);
  QPalette palette = DistPanel->palette();
  palette.setColor(QPalette::Window, QColor(227, 227, 227));
  DistPanel->setPalette(palette);
  QFont font = DistPanel->font();
  font.setPixelSize(19);
  DistPanel->setFont(font);
  DistPanel->setAlignment(Qt::AlignCenter);
  DistPanel->hide();
  DistPanel->installEventFilter(this);
}

TSchemeForm::~TSchemeForm() = default;

bool TSchemeForm::RussianUse() const { return context_.ProgramState.RussianUse; }

// --- Projection and limits -------------------------------------------------------------

int TSchemeForm::LonToX(double lon) const { return view_->LonToX(lon); }
int TSchemeForm::LatToY(double lat) const { return view_->LatToY(lat); }
double TSchemeForm::XToLon(int x) const { return view_->XToLon(x); }
double TSchemeForm::YToLat(int y) const { return view_->YToLat(y); }
double TSchemeForm::MinLon() const { return view_->FMinLon; }
double TSchemeForm::MaxLon() const { return view_->FMaxLon; }
double TSchemeForm::MinLat() const { return view_->FMinLat; }
double TSchemeForm::MaxLat() const { return view_->FMaxLat; }
double TSchemeForm::InitMinLon() const { return view_->FInitMinLon; }
double TSchemeForm::InitMaxLon() const { return view_->FInitMaxLon; }
double TSchemeForm::InitMinLat() const { return view_->FInitMinLat; }
double TSchemeForm::InitMaxLat() const { return view_->FInitMaxLat; }
double TSchemeForm::CosMidLat() const { return view_->FCosMidLat; }
int TSchemeForm::IsobathLabelCount() const { return static_cast<int>(IsobathLabels.size()); }

void TSchemeForm::SetLimits(double minLon, double maxLon, double minLat, double maxLat) {
  TSchemeView& v = *view_;
  v.FMinLon = v.FInitMinLon = minLon;
  v.FMaxLon = v.FInitMaxLon = maxLon;
  v.FMinLat = v.FInitMinLat = minLat;
  v.FMaxLat = v.FInitMaxLat = maxLat;
  v.FCosMidLat = CosMidLatitude(minLat, maxLat);
  fitCore_ = {minLat, maxLat, minLon, maxLon};
  fitCoreSet_ = true;
}

void TSchemeForm::UpdateCastSet() {
  castDepthTried_.clear();
  ForgetCurrentStation();
  ClearIsobathLabels();
  ComputeInitialLimits();
  ResetView();
  context_.ProgramState.FMapShown = true;
  UnmarkAll();
  if (context_.CurrentCastIndex >= 0) SelectStation(context_.CurrentCastIndex);
}

void TSchemeForm::ComputeInitialLimits() {
  const TProgramState& state = context_.ProgramState;
  TCastSet& castSet = context_.CastSet;
  std::optional<TMapBounds> region = FixedRegion(state.FDataSource);
  TMapBounds bounds;
  if (region && (castSet.Casts.empty() || state.FWorldScale)) {
    bounds = *region;
  } else {
    // Without stations there is nothing to fit the map to; the limits stay.
    if (castSet.Casts.empty() || castSet.MinLat > castSet.MaxLat) return;
    TCoordView coordView = context_.Cruises.empty() ? cvDegDec : context_.Cruises[0].CoordView;
    bounds.MinLat = DecimalDegrees(castSet.MinLat, coordView);
    bounds.MaxLat = DecimalDegrees(castSet.MaxLat, coordView);
    bounds.MinLon = DecimalDegrees(castSet.MinLon, coordView);
    bounds.MaxLon = DecimalDegrees(castSet.MaxLon, coordView);
  }
  view_->Resize(width(), height());
  TInitialLimits r = zarnik::ComputeInitialLimits(bounds, view_->Width, view_->Height);
  TSchemeView& v = *view_;
  v.FMinLat = v.FInitMinLat = r.MinLat;
  v.FMaxLat = v.FInitMaxLat = r.MaxLat;
  v.FMinLon = v.FInitMinLon = r.MinLon;
  v.FMaxLon = v.FInitMaxLon = r.MaxLon;
  v.FCosMidLat = r.CosMidLat;
  v.FAspect = r.Aspect;
  fitCore_ = r.Rounded;
  fitCoreSet_ = true;
  castSet.SpanLat = r.SpanLat;
  castSet.SpanLon = r.SpanLon;
  emit LimitsComputed(SchemeText(FormatGeneral(r.MinLat)), SchemeText(FormatGeneral(r.MaxLat)),
                      SchemeText(FormatGeneral(r.MinLon)), SchemeText(FormatGeneral(r.MaxLon)));
}

void TSchemeForm::ResetView() {
  view_->Resize(width(), height());
  view_->ResetView();
  context_.ProgramState.FDragLeft = false;
  SchemeChanged();
}

void TSchemeForm::ClearIsobathLabels() {
  IsobathLabels.clear();
  SchemeChanged();
}

void TSchemeForm::ForgetCurrentStation() {
  FCurLat = 360;
  FCurLon = 360;
  UpdateOverlay();
}

void TSchemeForm::SetWorldPicture(const QImage& picture) {
  worldPicture_ = picture;
  SchemeChanged();
}

void TSchemeForm::SchemeChanged() {
  sceneDirty_ = true;
  overlayOnly_ = false;
  update();
}

void TSchemeForm::UpdateOverlay() {
  if (!sceneDirty_) overlayOnly_ = true;
  update();
}

void TSchemeForm::Repaint() { SchemeChanged(); }

void TSchemeForm::ApplyLimits(double minLon, double maxLon, double minLat, double maxLat) {
  fitCore_ = {minLat, maxLat, minLon, maxLon};
  fitCoreSet_ = true;
  TSchemeView& v = *view_;
  v.FMinLon = v.FVisMinLon = minLon;
  v.FMaxLon = v.FVisMaxLon = maxLon;
  v.FMinLat = v.FVisMinLat = minLat;
  v.FMaxLat = v.FVisMaxLat = maxLat;
  ResetView();
  BuildBackground();
}

// --- Stations --------------------------------------------------------------------------

void TSchemeForm::MarksChangedHere(bool showMarkedText) {
  SchemeChanged();
  emit MarksChanged();
  if (showMarkedText && context_.CastSet.MarkedCount > 0)
    emit StatusTextChanged(QString(46, QLatin1Char(' ')) + SchemeText(MarkedStationsText(context_)));
}

void TSchemeForm::ToggleMark(int index) {
  if (index < 0 || index >= static_cast<int>(context_.CastSet.Casts.size())) return;
  zarnik::ToggleMark(context_, index);
  MarksChangedHere(false);
}

void TSchemeForm::MarkAllVisible() {
  ForgetCurrentStation();
  zarnik::MarkAllVisible(context_, *view_);
  MarksChangedHere(false);
}

void TSchemeForm::UnmarkAll() {
  ForgetCurrentStation();
  zarnik::UnmarkAll(context_);
  MarksChangedHere(false);
}

QPoint TSchemeForm::CurrentCirclePixel() const {
  if (FCurLon == 360) return {-1, -1};
  return {LonToX(FCurLon), LatToY(FCurLat)};
}

QSize TSchemeForm::sizeHint() const { return {640, 480}; }

void TSchemeForm::SelectStation(int index) {
  if (index < 0 || index >= static_cast<int>(context_.CastSet.Casts.size())) return;
  const TCast& cast = context_.CastSet.Casts[index];
  FCurLat = CastLatitude(context_, cast);
  FCurLon = CastLongitude(context_, cast);
  UpdateOverlay();
}

void TSchemeForm::ChangeCurrentStation(int index) {
  if (index < 0 || index >= static_cast<int>(context_.CastSet.Casts.size())) return;
  SelectStation(index);
  MakeCurrent(context_, index);
  emit CurrentStationChanged(index);
}

void TSchemeForm::StepStation(int direction) { ChangeCurrentStation(NextStationIndex(context_, direction, false)); }

void TSchemeForm::StepMarkedStation(int direction) {
  ChangeCurrentStation(NextStationIndex(context_, direction, true));
}

void TSchemeForm::SelectStationByIndex(int index) { ChangeCurrentStation(index); }

// --- Scale -----------------------------------------------------------------------------

void TSchemeForm::ZoomIn() {
  if (context_.ProgramState.FZoomed) return;
  const TSchemeView& v = *view_;
  auto limits = ZoomInLimits({v.FMinLat, v.FMaxLat, v.FMinLon, v.FMaxLon},
                             static_cast<double>(std::max(width(), 1)) / std::max(height(), 1));
  if (!limits) return;
  ApplyLimits(limits->MinLon, limits->MaxLon, limits->MinLat, limits->MaxLat);
}

void TSchemeForm::ZoomOut() {
  if (context_.ProgramState.FZoomed) return;
  const TSchemeView& v = *view_;
  TMapBounds limits = ZoomOutLimits({v.FMinLat, v.FMaxLat, v.FMinLon, v.FMaxLon},
                                    static_cast<double>(std::max(width(), 1)) / std::max(height(), 1));
  ApplyLimits(limits.MinLon, limits.MaxLon, limits.MinLat, limits.MaxLat);
}

void TSchemeForm::WorldScale() {
  ResetView();
  TProgramState& state = context_.ProgramState;
  TSchemeView& v = *view_;
  if (state.FDataSource == dsDirectory) {
    v.FMinLat = kWorldMinLat;
    v.FMaxLat = kWorldMaxLat;
    v.FMinLon = -180;
    v.FMaxLon = 180;
    ResetView();
    state.FZoomed = true;
    // Without a world picture the background is drawn for the world limits instead.
    if (worldPicture_.isNull()) BuildBackground();
    SchemeChanged();
  } else if (auto region = FixedRegion(state.FDataSource)) {
    v.FMinLat = region->MinLat;
    v.FMaxLat = region->MaxLat;
    v.FMinLon = region->MinLon;
    v.FMaxLon = region->MaxLon;
    state.FWorldScale = true;
    ComputeInitialLimits();
    ResetView();
    BuildBackground();
  }
}

void TSchemeForm::InitialScale() {
  TProgramState& state = context_.ProgramState;
  state.FZoomed = false;
  state.FWorldScale = false;
  ResetView();
  TSchemeView& v = *view_;
  v.FMinLon = v.FVisMinLon = v.FInitMinLon;
  v.FMaxLon = v.FVisMaxLon = v.FInitMaxLon;
  v.FMaxLat = v.FVisMaxLat = v.FInitMaxLat;
  v.FMinLat = v.FVisMinLat = v.FInitMinLat;
  ComputeInitialLimits();
  ResetView();
  BuildBackground();
}

// --- Measuring -------------------------------------------------------------------------

bool TSchemeForm::MeasureMode() const { return context_.ProgramState.FMeasureMode; }

void TSchemeForm::ToggleMeasuring() {
  TProgramState& state = context_.ProgramState;
  state.FMeasureMode = !state.FMeasureMode;
  measureLineShown_ = false;
  if (state.FMeasureMode) {
    measure_->Start();
    DistPanel->setText(QString());
    DistPanel->adjustSize();
    DistPanel->resize(std::max(DistPanel->width(), 120), DistPanel->height());
    DistPanel->move(width() - DistPanel->width() - 5, height() - DistPanel->height() - 5);
  } else {
    DistPanel->hide();
  }
  SchemeChanged();
  emit MeasureModeChanged(state.FMeasureMode);
}

QString TSchemeForm::MeasureStatusSuffix() const {
  bool km = context_.ProgramState.DistType == dtKm;
  return SchemeText(TotalDistanceText(measure_->MeasureTotal, km, RussianUse()));
}

void TSchemeForm::WriteMeasureFile() {
  bool km = context_.ProgramState.DistType == dtKm;
  std::string path = JoinPath(context_.StartDir.empty() ? "." : context_.StartDir, "Measure.dat");
  std::string error;
  if (!measure_->WriteMeasureFile(path, km, &error)) {
    // The measured distances stay on the map and in the status line.
    measure_->MeasureFileLines(km);
    emit StatusTextChanged(SchemeText(error));
  }
}

void TSchemeForm::AddMeasurePoint(int x, int y) {
  bool samePixel = !measure_->LastPolylineEmpty() && LonToX(measure_->LastLon()) == x &&
                   LatToY(measure_->LastLat()) == y;
  if (!samePixel) measure_->AddPoint(YToLat(y), XToLon(x));
  measure_->MeasureTotal = 0;
  WriteMeasureFile();
  FMouseLat = measure_->LastLat();
  FMouseLon = measure_->LastLon();
  measureLineShown_ = false;
  emit StatusTextChanged(ShowCursorPosition(x, y) + MeasureStatusSuffix());
  SchemeChanged();
}

void TSchemeForm::TrackMeasureLine(int x, int y) {
  if (measure_->LastPolylineEmpty()) return;
  FMouseLon = XToLon(x);
  FMouseLat = YToLat(y);
  measureLineShown_ = true;
  bool km = context_.ProgramState.DistType == dtKm;
  double d = DistMiles(measure_->LastLat(), measure_->LastLon(), FMouseLat, FMouseLon) * (km ? 1.852 : 1.0);
  QString status = ShowCursorPosition(x, y);
  if (d > 0) {
    status += SchemeText(TotalDistanceText(d + measure_->MeasureTotal, km, RussianUse()));
    emit StatusTextChanged(status);
  }
  DistPanel->setText(SchemeText(DistanceText(d) + DistanceUnitText(km)));
  DistPanel->adjustSize();
  DistPanel->resize(std::max(DistPanel->width() + 16, 120), DistPanel->height() + 4);
  DistPanel->move(width() - DistPanel->width() - 5, height() - DistPanel->height() - 5);
  DistPanel->show();
  UpdateOverlay();
}

void TSchemeForm::DistPanelDblClick() {
  TDistType& type = context_.ProgramState.DistType;
  type = type == dtKm ? dtMile : dtKm;
  if (measure_->MeasureTotal > -1) {
    WriteMeasureFile();
    TrackMeasureLine(LonToX(FMouseLon), LatToY(FMouseLat));
  }
}

bool TSchemeForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == DistPanel && event->type() == QEvent::MouseButtonDblClick) {
    DistPanelDblClick();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// --- Status line -----------------------------------------------------------------------

QString TSchemeForm::ShowCursorPosition(int x, int y) {
  double pixelsPerMinute = view_->ScaleY() / 60;
  // Beyond the date line (after a pan) the pointer names the meridian it is on, as the frame does.
  double lon = std::fmod(XToLon(x) + 180.0, 360.0);
  lon = (lon < 0 ? lon + 360.0 : lon) - 180.0;
  QString text = SchemeText(CursorPositionText(YToLat(y), lon, pixelsPerMinute));
  if (context_.CastSet.MarkedCount > 0) text += QStringLiteral("      ") + SchemeText(MarkedStationsText(context_));
  emit StatusTextChanged(text);
  return text;
}

// --- Mouse -----------------------------------------------------------------------------

QString TSchemeForm::StationTooltip(int x, int y) const {
  if (!context_.ProgramState.FMapShown) return {};
  const int index = StationAt(context_, *view_, x, y);
  if (index < 0) return {};
  return SchemeText(StationTooltipText(context_, context_.CastSet.Casts[static_cast<size_t>(index)]));
}

bool TSchemeForm::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString text = StationTooltip(help->pos().x(), help->pos().y());
    if (text.isEmpty()) {
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), text, this);
    }
    return true;
  }
  return QWidget::event(event);
}

void TSchemeForm::ZoomAtPixel(int x, int y, double steps) {
  // The world picture of directory data sets is stretched as it is; it has no finer detail.
  if (!context_.ProgramState.FMapShown || context_.ProgramState.FZoomed || steps == 0) return;
  constexpr double kStepFactor = 1.25;
  if (!view_->ZoomAt(x, y, std::pow(kStepFactor, steps))) return;
  // Marking all and the coordinate frame follow what is shown, as after a rectangle zoom.
  view_->TakeVisibleBounds();
  SchemeChanged();
  ShowCursorPosition(x, y);
}

void TSchemeForm::wheelEvent(QWheelEvent* event) {
  // One notch is 120 eighths of a degree; touch pads send smaller parts of it.
  const double steps = event->angleDelta().y() / 120.0;
  const QPoint at = event->position().toPoint();
  ZoomAtPixel(at.x(), at.y(), steps);
  event->accept();
}

void TSchemeForm::mousePressEvent(QMouseEvent* event) {
  SchemePaintBoxMouseDown(event->button(), event->modifiers(), event->position().toPoint(), false);
}

void TSchemeForm::mouseDoubleClickEvent(QMouseEvent* event) {
  SchemePaintBoxMouseDown(event->button(), event->modifiers(), event->position().toPoint(), true);
}

void TSchemeForm::mouseMoveEvent(QMouseEvent* event) {
  SchemePaintBoxMouseMove(event->buttons(), event->modifiers(), event->position().toPoint());
}

void TSchemeForm::mouseReleaseEvent(QMouseEvent* event) {
  SchemePaintBoxMouseUp(event->button(), event->position().toPoint());
}

void TSchemeForm::SchemePaintBoxMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint at,
                                          bool doubleClick) {
  TProgramState& state = context_.ProgramState;
  if (!state.FMapShown) return;
  FDragX = FDragCurX = at.x();
  FDragY = FDragCurY = at.y();
  FMouseLon = XToLon(at.x());
  FMouseLat = YToLat(at.y());
  rubberShown_ = false;

  if (state.FMeasureMode && button == Qt::RightButton) {
    AddMeasurePoint(at.x(), at.y());
    if (doubleClick) {
      measure_->EndPolyline();
      measureLineShown_ = false;
      DistPanel->hide();
      SchemeChanged();
    }
    return;
  }

  int index = StationAt(context_, *view_, at.x(), at.y());
  if (index < 0) return;
  if (button == Qt::RightButton) ToggleMark(index);
  ChangeCurrentStation(index);
  if (doubleClick && !state.StationsOnly) emit StationDoubleClicked(index);
}

void TSchemeForm::SchemePaintBoxMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint at) {
  TProgramState& state = context_.ProgramState;
  if (!state.FMapShown) return;
  if (state.FSkipMouseMove) {
    state.FSkipMouseMove = false;
    return;
  }
  if (buttons == Qt::NoButton) {
    ShowCursorPosition(at.x(), at.y());
    if (state.FMeasureMode && measure_->MeasureTotal > -1) TrackMeasureLine(at.x(), at.y());
    return;
  }

  bool shift = modifiers & Qt::ShiftModifier, ctrl = modifiers & Qt::ControlModifier,
       alt = modifiers & Qt::AltModifier;
  bool right = buttons & Qt::RightButton, left = buttons & Qt::LeftButton;
  state.FDragPlain = right && !shift && !ctrl && !alt;
  state.FDragShift = right && shift;
  state.FDragCtrl = right && ctrl && !shift && state.FCastNumbers;
  state.FDragAlt = right && alt && !shift && !ctrl;
  state.FDragLeft = left && !alt;
  state.FPanMode = left && alt;
  if (state.FPanMode) setCursor(Qt::PointingHandCursor);

  if (at.y() > height()) {
    rubberShown_ = false;
    UpdateOverlay();
    return;
  }
  if (state.FDragPlain || state.FDragShift || state.FDragCtrl || state.FDragAlt || state.FDragLeft) {
    FDragCurX = at.x();
    FDragCurY = at.y();
    rubberShown_ = true;
    UpdateOverlay();
    ShowCursorPosition(at.x(), at.y());
    if (state.FDragAlt) SetAreaFromRect(at);
  }
}

void TSchemeForm::SetAreaFromRect(QPoint corner) {
  int kind = context_.ProgramState.FDataSource;
  if (kind != 1 && kind != 3 && kind != 5 && kind != 6) return;
  double lat1 = YToLat(FDragY), lat2 = YToLat(corner.y());
  double lon1 = XToLon(FDragX), lon2 = XToLon(corner.x());
  if (lat1 > lat2) std::swap(lat1, lat2);
  if (lon1 > lon2) std::swap(lon1, lon2);
  emit AreaSelected(SchemeText(FormatGeneral(lat1)), SchemeText(FormatGeneral(lat2)), SchemeText(FormatGeneral(lon1)),
                    SchemeText(FormatGeneral(lon2)));
}

void TSchemeForm::SchemePaintBoxMouseUp(Qt::MouseButton, QPoint at) {
  TProgramState& state = context_.ProgramState;
  unsetCursor();
  if (state.FDragAlt) {
    // The area went to the selection dialog while dragging; the rectangle has served.
    state.FDragAlt = false;
    rubberShown_ = false;
    UpdateOverlay();
  }
  if (state.FDragPlain || state.FDragShift || state.FDragLeft || state.FDragCtrl) {
    rubberShown_ = false;
    UpdateOverlay();
    FDragEndX = at.x();
    FDragEndY = at.y();
    if (state.FMeasureMode && !measure_->LastPolylineEmpty()) {
      FMouseLat = measure_->LastLat();
      FMouseLon = measure_->LastLon();
    }
    bool upLeft = FDragEndX < FDragX && FDragEndY < FDragY;
    TPixelRect rect{std::min(FDragX, FDragEndX), std::min(FDragY, FDragEndY), std::max(FDragX, FDragEndX),
                    std::max(FDragY, FDragEndY)};
    if (state.FDragPlain) {
      const int last = MarkInRect(context_, *view_, rect);
      state.FDragPlain = false;
      // The circle, the status line and the profile windows all follow the station that
      // became current, so that nobody analyses another one than the map shows.
      if (last >= 0) ChangeCurrentStation(last);
      MarksChangedHere(true);
    } else if (state.FDragShift) {
      UnmarkInRect(context_, *view_, rect);
      state.FDragShift = false;
      MarksChangedHere(true);
    } else if (state.FDragCtrl) {
      ToggleLabelsInRect(context_, *view_, rect);
      state.FDragCtrl = false;
      SchemeChanged();
    } else {
      state.FDragLeft = false;
      int w = rect.X2 - rect.X1, h = rect.Y2 - rect.Y1;
      if (w < 5 || h < 5) return;
      double aspect = static_cast<double>(std::max(width(), 1)) / std::max(height(), 1);
      if (w < h) {
        int newWidth = static_cast<int>(RoundHalfEvenToInt(h * aspect));
        rect.X1 -= (newWidth - w) / 2;
        rect.X2 = rect.X1 + newWidth;
      } else {
        int newHeight = static_cast<int>(RoundHalfEvenToInt(w / aspect));
        rect.Y1 -= (newHeight - h) / 2;
        rect.Y2 = rect.Y1 + newHeight;
      }
      if (upLeft) {
        ResetView();
      } else {
        view_->ZoomToRect(rect.X1, rect.Y1, rect.X2, rect.Y2);
        view_->TakeVisibleBounds();
        SchemeChanged();
      }
    }
  }
  if (state.FPanMode) {
    view_->Pan(at.x() - FDragX, at.y() - FDragY);
    // What "visible" means for marking all follows the pan as well.
    view_->TakeVisibleBounds();
    state.FPanMode = false;
    SchemeChanged();
  }
}

// --- Window ----------------------------------------------------------------------------

bool TSchemeForm::RefitLimits() {
  // The world picture of directory data sets is stretched over the window as it is.
  if (!fitCoreSet_ || context_.ProgramState.FZoomed || !backgroundBuilt_) return false;
  const double aspect = static_cast<double>(std::max(width(), 1)) / std::max(height(), 1);
  TSchemeView& v = *view_;
  const TMapBounds r = FitLimitsToAspect(fitCore_, v.FCosMidLat, aspect);
  v.FAspect = aspect;
  if (r.MinLat == v.FMinLat && r.MaxLat == v.FMaxLat && r.MinLon == v.FMinLon && r.MaxLon == v.FMaxLon) return false;
  v.FMinLon = v.FVisMinLon = r.MinLon;
  v.FMaxLon = v.FVisMaxLon = r.MaxLon;
  v.FMinLat = v.FVisMinLat = r.MinLat;
  v.FMaxLat = v.FVisMaxLat = r.MaxLat;
  // The settings dialog's bound edits show what the map shows.
  emit LimitsComputed(SchemeText(FormatGeneral(r.MinLat)), SchemeText(FormatGeneral(r.MaxLat)),
                      SchemeText(FormatGeneral(r.MinLon)), SchemeText(FormatGeneral(r.MaxLon)));
  return true;
}

void TSchemeForm::resizeEvent(QResizeEvent*) {
  const bool refitted = RefitLimits();
  ResetView();
  if (refitted) BuildBackground();
  if (context_.ProgramState.FMeasureMode && DistPanel->isVisible())
    DistPanel->move(width() - DistPanel->width() - 5, height() - DistPanel->height() - 5);
}

}  // namespace zarnik
