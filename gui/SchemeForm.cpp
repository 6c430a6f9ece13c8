#include "gui/SchemeForm.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "stationmap/MeasureTrack.h"
#include "stationmap/SchemeView.h"

namespace zarnik {

TSchemeForm::TSchemeForm(TZarnikContext& context, UserInterfacePort& port, QWidget* parent)
    : QWidget(parent),
      context_(context),
      port_(port),
      view_(std::make_unique<TSchemeView>()),
      measure_(std::make_unique<TMeasureTrack>()) {
  DistPanel = new QLabel(this);
  DistPanel->hide();
}

TSchemeForm::~TSchemeForm() = default;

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

void TSchemeForm::SetLimits(double minLon, double maxLon, double minLat, double maxLat) {
  view_->FMinLon = view_->FInitMinLon = minLon;
  view_->FMaxLon = view_->FInitMaxLon = maxLon;
  view_->FMinLat = view_->FInitMinLat = minLat;
  view_->FMaxLat = view_->FInitMaxLat = maxLat;
}

void TSchemeForm::UpdateCastSet() {}
void TSchemeForm::ComputeInitialLimits() {}
void TSchemeForm::ResetView() { view_->ResetView(); }
void TSchemeForm::BuildBackground() { update(); }
void TSchemeForm::ClearIsobathLabels() {}
void TSchemeForm::ForgetCurrentStation() {}
void TSchemeForm::SetWorldPicture(const QImage& picture) { worldPicture_ = picture; }
void TSchemeForm::ToggleMark(int) {}
void TSchemeForm::MarkAllVisible() {}
void TSchemeForm::UnmarkAll() {}
void TSchemeForm::StepStation(int) {}
void TSchemeForm::StepMarkedStation(int) {}
void TSchemeForm::SelectStationByIndex(int) {}
void TSchemeForm::SelectStation(int) {}
void TSchemeForm::ZoomIn() {}
void TSchemeForm::ZoomOut() {}
void TSchemeForm::WorldScale() {}
void TSchemeForm::InitialScale() {}
void TSchemeForm::ToggleMeasuring() {}
bool TSchemeForm::MeasureMode() const { return false; }
QString TSchemeForm::ShowCursorPosition(int, int) { return {}; }
QImage TSchemeForm::RenderToImage() { return grab().toImage(); }

void TSchemeForm::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  SchemePaintBoxPaint(painter);
}
void TSchemeForm::resizeEvent(QResizeEvent*) {
  view_->Resize(width(), height());
  view_->ResetView();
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
void TSchemeForm::SchemePaintBoxPaint(QPainter& painter) { painter.fillRect(rect(), Qt::white); }
void TSchemeForm::SchemePaintBoxMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint, bool) {}
void TSchemeForm::SchemePaintBoxMouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, QPoint) {}
void TSchemeForm::SchemePaintBoxMouseUp(Qt::MouseButton, QPoint) {}
void TSchemeForm::DistPanelDblClick() {}

}  // namespace zarnik
