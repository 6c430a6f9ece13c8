#include "chart/ContourSeries.h"

#include "chart/Chart.h"
#include "chart/ChartChange.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <unordered_map>

namespace zarnik {
namespace {

// Every crossing lies on one grid edge; naming it by that edge lets the two cells that share
// the edge meet at exactly the same point when segments are joined into lines.
struct Crossing {
  long long edge;
  QPointF point;
};

struct KeyedSegment {
  Crossing from;
  Crossing to;
};

bool Monotonic(const std::vector<double>& values) {
  if (values.size() < 2) return true;
  bool up = true;
  bool down = true;
  for (size_t i = 1; i < values.size(); ++i) {
    if (!(values[i] > values[i - 1])) up = false;
    if (!(values[i] < values[i - 1])) down = false;
  }
  return up || down;
}

QPointF CatmullRom(QPointF p0, QPointF p1, QPointF p2, QPointF p3, double t) {
  const double t2 = t * t;
  const double t3 = t2 * t;
  return 0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 +
                (-p0 + 3 * p1 - 3 * p2 + p3) * t3);
}

QPolygonF Smooth(const QPolygonF& line, int pieces) {
  const int n = line.size();
  if (n < 3) return line;
  const bool closed = line.front() == line.back();
  const int count = closed ? n - 1 : n;  // distinct points
  auto at = [&](int i) {
    if (closed) return line[((i % count) + count) % count];
    return line[std::clamp(i, 0, n - 1)];
  };
  QPolygonF smooth;
  const int segments = closed ? count : n - 1;
  for (int i = 0; i < segments; ++i)
    for (int k = 0; k < pieces; ++k)
      smooth << CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), double(k) / pieces);
  smooth << (closed ? line.front() : line.back());
  return smooth;
}

}  // namespace

TContourSeries::TContourSeries(TChart* chart, TChartAxis* horizontalAxis, TChartAxis* verticalAxis)
    : m_chart(chart), m_horizontalAxis(horizontalAxis), m_verticalAxis(verticalAxis) {}

void TContourSeries::Changed() { m_chart->Changed(); }

bool TContourSeries::SetGrid(std::vector<double> xs, std::vector<double> ys,
                             std::vector<double> values) {
  if (xs.size() * ys.size() != values.size() || !Monotonic(xs) || !Monotonic(ys)) return false;
  m_xs = std::move(xs);
  m_ys = std::move(ys);
  m_values = std::move(values);
  Changed();
  return true;
}

void TContourSeries::SetLevels(std::vector<double> levels) {
  m_levels = std::move(levels);
  m_levelColors.assign(m_levels.size(), QColor());
  Changed();
}

void TContourSeries::SetLevelColor(int level, const QColor& color) {
  if (level < 0 || level >= LevelCount()) return;
  m_levelColors[level] = color;
  Changed();
}

QColor TContourSeries::LevelColor(int level) const {
  if (level >= 0 && level < LevelCount() && m_levelColors[level].isValid()) return m_levelColors[level];
  return m_color;
}

void TContourSeries::SetColor(const QColor& color) {
  m_color = color;
  std::fill(m_levelColors.begin(), m_levelColors.end(), QColor());
  Changed();
}

void TContourSeries::SetDotted(bool dotted) { AssignProperty(m_dotted, dotted, [this] { Changed(); }); }
void TContourSeries::SetLineWidth(int width) { AssignProperty(m_lineWidth, std::max(1, width), [this] { Changed(); }); }
void TContourSeries::SetSmoothing(bool on, int factor) {
  m_smoothing = on;
  m_smoothingFactor = std::clamp(factor, 1, 16);
  Changed();
}
void TContourSeries::SetVisible(bool visible) { AssignProperty(m_visible, visible, [this] { Changed(); }); }
void TContourSeries::SetHorizontalAxis(TChartAxis* axis) {
  if (axis && axis->Horizontal()) m_horizontalAxis = axis;
  Changed();
}

namespace {

// Marching squares over one level; cells with a missing corner are left out.
std::vector<KeyedSegment> CrossLevel(const std::vector<double>& xs, const std::vector<double>& ys,
                                     const std::vector<double>& values, double level) {
  std::vector<KeyedSegment> segments;
  const long long nx = static_cast<long long>(xs.size());
  const long long ny = static_cast<long long>(ys.size());
  auto z = [&](long long i, long long j) { return values[j * nx + i]; };
  auto horizontalEdge = [&](long long i, long long j) {  // (i,j)-(i+1,j)
    const double z0 = z(i, j), z1 = z(i + 1, j);
    const double t = (level - z0) / (z1 - z0);
    return Crossing{(j * nx + i) * 2, QPointF(xs[i] + t * (xs[i + 1] - xs[i]), ys[j])};
  };
  auto verticalEdge = [&](long long i, long long j) {  // (i,j)-(i,j+1)
    const double z0 = z(i, j), z1 = z(i, j + 1);
    const double t = (level - z0) / (z1 - z0);
    return Crossing{(j * nx + i) * 2 + 1, QPointF(xs[i], ys[j] + t * (ys[j + 1] - ys[j]))};
  };
  for (long long j = 0; j + 1 < ny; ++j) {
    for (long long i = 0; i + 1 < nx; ++i) {
      const double a = z(i, j), b = z(i + 1, j), c = z(i + 1, j + 1), d = z(i, j + 1);
      if (std::isnan(a) || std::isnan(b) || std::isnan(c) || std::isnan(d)) continue;
      const bool fa = a >= level, fb = b >= level, fc = c >= level, fd = d >= level;
      std::vector<Crossing> found;
      std::vector<int> sides;  // 0 bottom a-b, 1 right b-c, 2 top d-c, 3 left a-d
      if (fa != fb) { found.push_back(horizontalEdge(i, j)); sides.push_back(0); }
      if (fb != fc) { found.push_back(verticalEdge(i + 1, j)); sides.push_back(1); }
      if (fd != fc) { found.push_back(horizontalEdge(i, j + 1)); sides.push_back(2); }
      if (fa != fd) { found.push_back(verticalEdge(i, j)); sides.push_back(3); }
      if (found.size() == 2) {
        segments.push_back({found[0], found[1]});
      } else if (found.size() == 4) {
        // Saddle: the mean of the corners decides which pair of opposite corners is joined.
        const bool centre = (a + b + c + d) / 4 >= level;
        if (fb != centre) {  // b and d are cut off
          segments.push_back({found[0], found[1]});
          segments.push_back({found[2], found[3]});
        } else {  // a and c are cut off
          segments.push_back({found[3], found[0]});
          segments.push_back({found[1], found[2]});
        }
      }
    }
  }
  return segments;
}

}  // namespace

std::vector<TContourSegment> TContourSeries::LevelSegments(int level) const {
  std::vector<TContourSegment> result;
  if (level < 0 || level >= LevelCount() || m_xs.size() < 2 || m_ys.size() < 2) return result;
  for (const KeyedSegment& s : CrossLevel(m_xs, m_ys, m_values, m_levels[level]))
    result.push_back({s.from.point, s.to.point});
  return result;
}

std::vector<QPolygonF> TContourSeries::LevelLines(int level) const {
  std::vector<QPolygonF> lines;
  if (level < 0 || level >= LevelCount() || m_xs.size() < 2 || m_ys.size() < 2) return lines;
  const std::vector<KeyedSegment> segments = CrossLevel(m_xs, m_ys, m_values, m_levels[level]);
  std::unordered_map<long long, std::vector<int>> byEdge;
  std::unordered_map<long long, QPointF> pointOf;
  for (int s = 0; s < static_cast<int>(segments.size()); ++s) {
    byEdge[segments[s].from.edge].push_back(s);
    byEdge[segments[s].to.edge].push_back(s);
    pointOf[segments[s].from.edge] = segments[s].from.point;
    pointOf[segments[s].to.edge] = segments[s].to.point;
  }
  std::vector<bool> used(segments.size(), false);
  auto follow = [&](long long edge) -> std::optional<long long> {
    for (int s : byEdge[edge]) {
      if (used[s]) continue;
      used[s] = true;
      return segments[s].from.edge == edge ? segments[s].to.edge : segments[s].from.edge;
    }
    return std::nullopt;
  };
  for (int s = 0; s < static_cast<int>(segments.size()); ++s) {
    if (used[s]) continue;
    used[s] = true;
    std::deque<long long> edges{segments[s].from.edge, segments[s].to.edge};
    while (auto next = follow(edges.back())) edges.push_back(*next);
    while (auto previous = follow(edges.front())) edges.push_front(*previous);
    QPolygonF line;
    for (long long edge : edges) line << pointOf[edge];
    lines.push_back(m_smoothing ? Smooth(line, 4 * m_smoothingFactor) : line);
  }
  return lines;
}

bool TContourSeries::DataRange(bool horizontal, double& minimum, double& maximum) const {
  const std::vector<double>& values = horizontal ? m_xs : m_ys;
  if (values.empty() || m_values.empty()) return false;
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  minimum = *low;
  maximum = *high;
  return true;
}

void TContourSeries::Draw(QPainter& painter) const {
  if (!m_visible) return;
  painter.setBrush(Qt::NoBrush);
  for (int level = 0; level < LevelCount(); ++level) {
    QPen pen(LevelColor(level), m_lineWidth, m_dotted ? Qt::DotLine : Qt::SolidLine, Qt::FlatCap,
             Qt::RoundJoin);
    painter.setPen(pen);
    for (const QPolygonF& line : LevelLines(level)) {
      QPolygonF pixels;
      pixels.reserve(line.size());
      for (const QPointF& p : line)
        pixels << QPointF(m_horizontalAxis->CalcPosValue(p.x()), m_verticalAxis->CalcPosValue(p.y()));
      painter.drawPolyline(pixels);
    }
  }
}

}  // namespace zarnik
