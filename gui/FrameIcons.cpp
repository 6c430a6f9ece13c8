#include "FrameIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

namespace zarnik {

namespace {

const QColor kInk(40, 52, 66);
const QColor kSea(36, 118, 186);
const QColor kLand(110, 168, 84);
const QColor kFolder(232, 180, 64);
const QColor kPaper(250, 250, 246);
const QColor kMark(214, 48, 42);
const QColor kGreen(46, 150, 76);

void Folder(QPainter& p) {
  QPainterPath back;
  back.moveTo(3, 8);
  back.lineTo(12, 8);
  back.lineTo(14, 11);
  back.lineTo(28, 11);
  back.lineTo(28, 26);
  back.lineTo(3, 26);
  back.closeSubpath();
  p.setPen(QPen(kFolder.darker(150), 1.2));
  p.setBrush(kFolder);
  p.drawPath(back);
  QPainterPath front;
  front.moveTo(3, 26);
  front.lineTo(7, 15);
  front.lineTo(31, 15);
  front.lineTo(28, 26);
  front.closeSubpath();
  p.setBrush(kFolder.lighter(125));
  p.drawPath(front);
}

void Sheet(QPainter& p, QRectF r, bool lines = true) {
  QPainterPath sheet;
  sheet.moveTo(r.left(), r.top());
  sheet.lineTo(r.right() - 6, r.top());
  sheet.lineTo(r.right(), r.top() + 6);
  sheet.lineTo(r.right(), r.bottom());
  sheet.lineTo(r.left(), r.bottom());
  sheet.closeSubpath();
  p.setPen(QPen(kInk, 1.2));
  p.setBrush(kPaper);
  p.drawPath(sheet);
  p.drawLine(QPointF(r.right() - 6, r.top()), QPointF(r.right() - 6, r.top() + 6));
  p.drawLine(QPointF(r.right() - 6, r.top() + 6), QPointF(r.right(), r.top() + 6));
  if (!lines) return;
  p.setPen(QPen(kInk.lighter(220), 1.2));
  for (double y = r.top() + 10; y < r.bottom() - 2; y += 4)
    p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

void Station(QPainter& p, QPointF c, double radius, QColor fill) {
  p.setPen(QPen(kInk, 1.2));
  p.setBrush(fill);
  p.drawEllipse(c, radius, radius);
}

void Arrow(QPainter& p, bool right, QColor color, double shift = 0) {
  QPainterPath arrow;
  const double x0 = right ? 6 + shift : 26 - shift;
  const double dir = right ? 1 : -1;
  arrow.moveTo(x0, 13);
  arrow.lineTo(x0 + dir * 10, 13);
  arrow.lineTo(x0 + dir * 10, 7);
  arrow.lineTo(x0 + dir * 20, 16);
  arrow.lineTo(x0 + dir * 10, 25);
  arrow.lineTo(x0 + dir * 10, 19);
  arrow.lineTo(x0, 19);
  arrow.closeSubpath();
  p.setPen(QPen(color.darker(140), 1.2));
  p.setBrush(color);
  p.drawPath(arrow);
}

void Magnifier(QPainter& p) {
  p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(20, 20), QPointF(28, 28));
  p.setPen(QPen(kInk, 2));
  p.setBrush(QColor(220, 236, 250));
  p.drawEllipse(QPointF(13, 13), 9, 9);
}

void Globe(QPainter& p) {
  p.setPen(QPen(kSea.darker(150), 1.4));
  p.setBrush(kSea);
  p.drawEllipse(QPointF(16, 16), 13, 13);
  p.setPen(Qt::NoPen);
  p.setBrush(kLand);
  QPainterPath land;
  land.moveTo(8, 9);
  land.cubicTo(12, 6, 16, 9, 15, 13);
  land.cubicTo(14, 17, 10, 15, 9, 20);
  land.cubicTo(6, 18, 5, 12, 8, 9);
  p.drawPath(land);
  QPainterPath land2;
  land2.moveTo(19, 14);
  land2.cubicTo(24, 12, 27, 16, 25, 21);
  land2.cubicTo(23, 25, 19, 24, 20, 20);
  land2.closeSubpath();
  p.drawPath(land2);
  p.setPen(QPen(QColor(255, 255, 255, 120), 1));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(16, 16), 6, 13);
  p.drawLine(QPointF(3, 16), QPointF(29, 16));
}

void Draw(QPainter& p, FrameIconKind kind) {
  switch (kind) {
    case FrameIconKind::OpenDirectory:
      Folder(p);
      break;
    case FrameIconKind::OpenFile:
      Sheet(p, QRectF(6, 3, 20, 26));
      Station(p, QPointF(12, 22), 3, kMark);
      Station(p, QPointF(20, 17), 3, kSea);
      break;
    case FrameIconKind::LoadSettings:
      Folder(p);
      p.setPen(QPen(kInk, 1.4));
      p.setBrush(kPaper);
      p.drawRect(QRectF(11, 3, 12, 10));
      p.drawLine(QPointF(13, 6.5), QPointF(21, 6.5));
      p.drawLine(QPointF(13, 9.5), QPointF(21, 9.5));
      break;
    case FrameIconKind::Save:
      p.setPen(QPen(kSea.darker(170), 1.4));
      p.setBrush(kSea);
      p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
      p.setBrush(kPaper);
      p.drawRect(QRectF(9, 4, 14, 9));
      p.setBrush(QColor(200, 210, 220));
      p.drawRect(QRectF(8, 18, 16, 10));
      p.setBrush(kSea.darker(150));
      p.drawRect(QRectF(18, 6, 3, 5));
      break;
    case FrameIconKind::Copy:
      Sheet(p, QRectF(3, 3, 16, 20), false);
      Sheet(p, QRectF(12, 9, 16, 20));
      break;
    case FrameIconKind::Options: {
      p.setPen(QPen(kInk, 1.2));
      p.setBrush(QColor(150, 160, 172));
      QPainterPath gear;
      for (int i = 0; i < 16; ++i) {
        const double angle = i * M_PI / 8;
        const double radius = (i % 2 == 0) ? 13 : 10;
        QPointF point(16 + radius * qCos(angle), 16 + radius * qSin(angle));
        if (i == 0) gear.moveTo(point); else gear.lineTo(point);
      }
      gear.closeSubpath();
      p.drawPath(gear);
      p.setBrush(kPaper);
      p.drawEllipse(QPointF(16, 16), 4.5, 4.5);
      break;
    }
    case FrameIconKind::Measure:
      p.save();
      p.translate(16, 16);
      p.rotate(-35);
      p.setPen(QPen(kInk, 1.2));
      p.setBrush(QColor(244, 214, 120));
      p.drawRect(QRectF(-14, -5, 28, 10));
      for (int i = -11; i <= 11; i += 3)
        p.drawLine(QPointF(i, -5), QPointF(i, (i % 2 == 0) ? 0 : -2));
      p.restore();
      break;
    case FrameIconKind::CastNumbers: {
      Station(p, QPointF(9, 22), 4, kSea);
      QFont font("DejaVu Sans");
      font.setPixelSize(13);
      font.setBold(true);
      p.setFont(font);
      p.setPen(kInk);
      p.drawText(QRectF(12, 2, 20, 16), Qt::AlignCenter, "12");
      break;
    }
    case FrameIconKind::CoordGrid:
      p.setPen(QPen(kInk, 1.6));
      p.setBrush(QColor(226, 238, 248));
      p.drawRect(QRectF(4, 4, 24, 24));
      p.setPen(QPen(kSea, 1.2, Qt::DashLine));
      for (int v : {12, 20}) {
        p.drawLine(QPointF(v, 4), QPointF(v, 28));
        p.drawLine(QPointF(4, v), QPointF(28, v));
      }
      break;
    case FrameIconKind::CruisePath: {
      QPolygonF track{{5, 26}, {11, 14}, {20, 19}, {27, 6}};
      p.setPen(QPen(kSea, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPolyline(track);
      p.setBrush(kSea);
      p.setPen(Qt::NoPen);
      p.drawPolygon(QPolygonF{{27, 6}, {22, 9}, {27, 12}});
      for (const QPointF& point : track) Station(p, point, 2.4, kPaper);
      break;
    }
    case FrameIconKind::Edit:
      Sheet(p, QRectF(4, 3, 18, 24));
      p.save();
      p.translate(22, 18);
      p.rotate(45);
      p.setPen(QPen(kInk, 1.2));
      p.setBrush(kFolder);
      p.drawRect(QRectF(-3, -12, 6, 18));
      p.setBrush(kInk);
      p.drawPolygon(QPolygonF{{-3, 6}, {3, 6}, {0, 11}});
      p.restore();
      break;
    case FrameIconKind::ZoomOut:
      Magnifier(p);
      p.setPen(QPen(kInk, 2.4));
      p.drawLine(QPointF(8.5, 13), QPointF(17.5, 13));
      break;
    case FrameIconKind::WorldScale:
      Globe(p);
      break;
    case FrameIconKind::InitialScale:
      Magnifier(p);
      p.setPen(QPen(kMark, 1.6));
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRectF(8.5, 8.5, 9, 9));
      break;
    case FrameIconKind::MarkAll:
      for (QPointF c : {QPointF(9, 9), QPointF(23, 9), QPointF(9, 23), QPointF(23, 23)})
        Station(p, c, 5, kMark);
      break;
    case FrameIconKind::UnmarkAll:
      for (QPointF c : {QPointF(9, 9), QPointF(23, 9), QPointF(9, 23), QPointF(23, 23)})
        Station(p, c, 5, kPaper);
      break;
    case FrameIconKind::Back:
      Arrow(p, false, kGreen);
      break;
    case FrameIconKind::Forward:
      Arrow(p, true, kGreen);
      break;
    case FrameIconKind::Mark:
      Station(p, QPointF(16, 16), 10, kMark);
      p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPolyline(QPolygonF{{11, 16}, {15, 20}, {22, 11}});
      break;
    case FrameIconKind::BackMarked:
      Arrow(p, false, kMark, 4);
      Station(p, QPointF(5, 16), 3.5, kMark);
      break;
    case FrameIconKind::ForwardMarked:
      Arrow(p, true, kMark, 4);
      Station(p, QPointF(27, 16), 3.5, kMark);
      break;
  }
}

QPixmap Render(FrameIconKind kind, int size, bool disabled) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / 32.0, size / 32.0);
  if (disabled) painter.setOpacity(0.35);
  Draw(painter, kind);
  return pixmap;
}

}  // namespace

QIcon FrameIcon(FrameIconKind kind) {
  QIcon icon;
  for (int size : {16, 24, 32, 48}) {
    icon.addPixmap(Render(kind, size, false), QIcon::Normal);
    icon.addPixmap(Render(kind, size, true), QIcon::Disabled);
  }
  return icon;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 32, 64, 128}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    Globe(painter);
    Station(painter, QPointF(22, 10), 3.5, kMark);
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace zarnik
