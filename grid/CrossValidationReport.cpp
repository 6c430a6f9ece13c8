#include "grid/CrossValidationReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zarnik::grid {

namespace {

std::string Number(double v, int digits = 4) {
  if (!std::isfinite(v)) return "-";
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.*g", digits, v);
  return buffer;
}

std::string Padded(const std::string& text, size_t width) {
  // Width in characters; Cyrillic letters take two bytes in UTF-8.
  size_t length = 0;
  for (unsigned char c : text) length += (c & 0xC0) != 0x80;
  return text + std::string(width > length ? width - length : 1, ' ');
}

const char* kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e", "#17becf", "#8c564b"};

// Tick values 1, 2 or 5 times a power of ten, about five across [lo, hi].
std::vector<double> Ticks(double lo, double hi) {
  const double raw = (hi - lo) / 5, power = std::pow(10, std::floor(std::log10(raw)));
  double step = power;
  for (double f : {1.0, 2.0, 5.0, 10.0})
    if (f * power >= raw) {
      step = f * power;
      break;
    }
  std::vector<double> ticks;
  for (double t = std::ceil(lo / step) * step; t <= hi + 1e-9 * step; t += step) ticks.push_back(std::fabs(t) < 1e-12 * step ? 0 : t);
  return ticks;
}

}  // namespace

std::string CrossValidationText(const CrossValidation& cv, bool russian) {
  std::string text = russian ? "Перекрёстная проверка (по одной точке исключается и оценивается по остальным)\n"
                             : "Cross-validation (each point left out and estimated from the others)\n";
  text += (russian ? "Точек: " : "Points: ") + std::to_string(cv.points.size()) +
          (russian ? "; ошибка = оценка - наблюдение\n\n" : "; error = estimate - observation\n\n");
  const size_t w = 17;
  text += Padded(russian ? "Метод" : "Method", w) + Padded(russian ? "Точек" : "Used", 7) + Padded("RMSE", 11) +
          Padded(russian ? "Ср. ошибка" : "Mean error", 12) + Padded(russian ? "Макс. ошибка" : "Largest error", 15) +
          Padded(russian ? "Где (x, y)" : "Where (x, y)", 22) + (russian ? "Способ" : "Computed by") + "\n";
  for (const MethodValidation& m : cv.methods) {
    text += Padded(MethodName(m.method), w);
    if (!m.error.empty()) {
      text += (russian ? "не применим: " : "not applicable: ") + m.error + "\n";
      continue;
    }
    text += Padded(std::to_string(m.used), 7);
    if (m.used == 0) {
      text += russian ? "нет оценок (каждая точка вне области остальных)\n"
                      : "no estimates (every point lies outside the others' area)\n";
      continue;
    }
    const DataPoint& p = cv.points[static_cast<size_t>(m.worst)];
    text += Padded(Number(m.rmse), 11) + Padded(Number(m.meanError), 12) + Padded(Number(m.maxError), 15) +
            Padded(Number(p.x, 7) + ", " + Number(p.y, 7), 22) +
            (m.closedForm ? (russian ? "формула" : "closed form") : (russian ? "пересчёт" : "refits")) + "\n";
  }
  const MethodValidation* best = nullptr;
  for (const MethodValidation& m : cv.methods)
    if (m.error.empty() && m.used == static_cast<int>(cv.points.size()) && (!best || m.rmse < best->rmse)) best = &m;
  if (best) {
    text += std::string("\n") + (russian ? "Наименьшая RMSE по всем точкам: " : "Smallest RMSE over all points: ") +
            MethodName(best->method) + "\n";
  }
  text += russian ? "Методы по триангуляции оценивают только точки внутри выпуклой оболочки остальных.\n"
                  : "Triangulation and natural neighbour estimate only points inside the hull of the others.\n";
  return text;
}

std::string CrossValidationSvg(const CrossValidation& cv, bool russian, int width, int height) {
  double lo = INFINITY, hi = -INFINITY;
  for (const auto& p : cv.points) lo = std::min(lo, p.z), hi = std::max(hi, p.z);
  for (const auto& m : cv.methods)
    for (double e : m.estimates)
      if (std::isfinite(e)) lo = std::min(lo, e), hi = std::max(hi, e);
  if (!(hi > lo)) {
    lo = std::isfinite(lo) ? lo - 1 : 0;
    hi = lo + 2;
  }
  const double pad = 0.04 * (hi - lo);
  lo -= pad;
  hi += pad;
  const double left = 70, right = width - 170.0, top = 40, bottom = height - 60.0;
  auto sx = [&](double v) { return left + (v - lo) / (hi - lo) * (right - left); };
  auto sy = [&](double v) { return bottom - (v - lo) / (hi - lo) * (bottom - top); };
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
                    std::to_string(height) + "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"12\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  svg += "<text x=\"" + Number(width / 2.0) + "\" y=\"22\" text-anchor=\"middle\" font-size=\"14\">" +
         std::string(russian ? "Оценка по остальным точкам и наблюдение" : "Estimate from the other points against observation") +
         "</text>\n";
  for (double t : Ticks(lo, hi)) {
    svg += "<line x1=\"" + Number(sx(t), 6) + "\" y1=\"" + Number(top) + "\" x2=\"" + Number(sx(t), 6) + "\" y2=\"" +
           Number(bottom) + "\" stroke=\"#e4e4e4\"/>\n";
    svg += "<line x1=\"" + Number(left) + "\" y1=\"" + Number(sy(t), 6) + "\" x2=\"" + Number(right) + "\" y2=\"" +
           Number(sy(t), 6) + "\" stroke=\"#e4e4e4\"/>\n";
    svg += "<text x=\"" + Number(sx(t), 6) + "\" y=\"" + Number(bottom + 16) + "\" text-anchor=\"middle\">" + Number(t) +
           "</text>\n";
    svg += "<text x=\"" + Number(left - 6) + "\" y=\"" + Number(sy(t) + 4, 6) + "\" text-anchor=\"end\">" + Number(t) +
           "</text>\n";
  }
  svg += "<rect x=\"" + Number(left) + "\" y=\"" + Number(top) + "\" width=\"" + Number(right - left) + "\" height=\"" +
         Number(bottom - top) + "\" fill=\"none\" stroke=\"black\"/>\n";
  svg += "<line x1=\"" + Number(sx(lo), 6) + "\" y1=\"" + Number(sy(lo), 6) + "\" x2=\"" + Number(sx(hi), 6) +
         "\" y2=\"" + Number(sy(hi), 6) + "\" stroke=\"black\" stroke-dasharray=\"5,4\"/>\n";
  svg += "<text x=\"" + Number((left + right) / 2) + "\" y=\"" + Number(height - 22.0) + "\" text-anchor=\"middle\">" +
         std::string(russian ? "Наблюдение" : "Observation") + "</text>\n";
  svg += "<text transform=\"translate(18," + Number((top + bottom) / 2) + ") rotate(-90)\" text-anchor=\"middle\">" +
         std::string(russian ? "Оценка" : "Estimate") + "</text>\n";
  int row = 0;
  for (size_t k = 0; k < cv.methods.size(); ++k) {
    const MethodValidation& m = cv.methods[k];
    const std::string colour = kColours[k % (sizeof kColours / sizeof kColours[0])];
    for (size_t p = 0; p < m.estimates.size() && p < cv.points.size(); ++p) {
      if (!std::isfinite(m.estimates[p])) continue;
      svg += "<circle cx=\"" + Number(sx(cv.points[p].z), 6) + "\" cy=\"" + Number(sy(m.estimates[p]), 6) +
             "\" r=\"3\" fill=\"" + colour + "\" fill-opacity=\"0.7\"/>\n";
    }
    const double y = top + 10 + 20 * row++;
    svg += "<circle cx=\"" + Number(right + 18) + "\" cy=\"" + Number(y - 4) + "\" r=\"4\" fill=\"" + colour + "\"/>\n";
    std::string label = MethodName(m.method);
    if (m.error.empty() && m.used > 0) label += " " + Number(m.rmse, 3);
    svg += "<text x=\"" + Number(right + 28) + "\" y=\"" + Number(y) + "\">" + label + "</text>\n";
  }
  svg += "<text x=\"" + Number(right + 10) + "\" y=\"" + Number(top + 10 + 20 * row + 6) + "\" fill=\"#555\">" +
         std::string(russian ? "(число: RMSE)" : "(number: RMSE)") + "</text>\n";
  svg += "</svg>\n";
  return svg;
}

}  // namespace zarnik::grid
