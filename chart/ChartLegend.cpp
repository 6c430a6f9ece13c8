#include "chart/ChartLegend.h"

#include "chart/Chart.h"
#include "chart/ChartChange.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace zarnik {
namespace {

constexpr double kSampleWidth = 24;
constexpr double kSpacing = 14;
constexpr double kPadding = 4;

}  // namespace

TChartLegend::TChartLegend(TChart* chart) : m_chart(chart) {
  m_font = QFont(QStringLiteral("Arial"));
  m_font.setPointSizeF(8);
}

void TChartLegend::Changed() { m_chart->Changed(); }
void TChartLegend::SetVisible(bool visible) { AssignProperty(m_visible, visible, [this] { Changed(); }); }
void TChartLegend::SetFont(const QFont& font) { AssignProperty(m_font, font, [this] { Changed(); }); }

QRectF TChartLegend::Rect() const {
  m_chart->EnsureLayout();
  return m_rect;
}

TLineSeries* TChartLegend::EntryAt(QPointF position) const {
  m_chart->EnsureLayout();
  for (const Entry& entry : m_entries)
    if (entry.rect.contains(position)) return entry.series;
  return nullptr;
}

double TChartLegend::Arrange(const std::vector<TLineSeries*>& series, double width) {
  m_entries.clear();
  m_rect = QRectF();
  if (series.empty()) return 0;
  const QFontMetricsF metrics(m_font);
  const double rowHeight = std::max(metrics.height(), 10.0) + 2;
  // Entries flow in rows; each row is centred afterwards.
  std::vector<std::vector<Entry>> rows(1);
  std::vector<double> rowWidths(1, 0);
  for (TLineSeries* s : series) {
    const double entryWidth = kSampleWidth + 4 + metrics.horizontalAdvance(s->Title());
    if (!rows.back().empty() && rowWidths.back() + kSpacing + entryWidth > width - 2 * kPadding) {
      rows.emplace_back();
      rowWidths.push_back(0);
    }
    double& rowWidth = rowWidths.back();
    const double x = rows.back().empty() ? 0 : rowWidth + kSpacing;
    rows.back().push_back({s, QRectF(x, (rows.size() - 1) * rowHeight, entryWidth, rowHeight)});
    rowWidth = x + entryWidth;
  }
  const double widest = *std::max_element(rowWidths.begin(), rowWidths.end());
  for (size_t r = 0; r < rows.size(); ++r)
    for (Entry& entry : rows[r]) {
      entry.rect.translate(kPadding + (widest - rowWidths[r]) / 2, kPadding);
      m_entries.push_back(entry);
    }
  m_rect = QRectF(0, 0, widest + 2 * kPadding, rows.size() * rowHeight + 2 * kPadding);
  return m_rect.height();
}

void TChartLegend::MoveTo(double left, double top) {
  const QPointF shift(left - m_rect.left(), top - m_rect.top());
  m_rect.translate(shift);
  for (Entry& entry : m_entries) entry.rect.translate(shift);
}

void TChartLegend::Draw(QPainter& painter) const {
  if (m_entries.empty()) return;
  painter.setPen(QPen(QColor(128, 128, 128), 1));
  painter.setBrush(Qt::white);
  painter.drawRect(m_rect);
  painter.setFont(m_font);
  for (const Entry& entry : m_entries) {
    const QRectF sample(entry.rect.left(), entry.rect.top() + 1, kSampleWidth, entry.rect.height() - 2);
    painter.save();
    entry.series->DrawLegendSample(painter, sample);
    painter.restore();
    painter.setPen(Qt::black);
    painter.drawText(QRectF(sample.right() + 4, entry.rect.top(), entry.rect.width() - kSampleWidth - 4,
                            entry.rect.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, entry.series->Title());
  }
}

}  // namespace zarnik
