#pragma once
#include <QPainter>

#include "plot/PageModel.h"
#include "plot/PageTransform.h"

namespace zarnik::plot {

enum class FrameParts { Everything, Decorations };

// Draws a map frame: its layers clipped to the frame, then its axes and colour scales. With
// `Decorations` the layers are left out (for measuring). `extent`, when given, is widened by
// the device rectangle of everything drawn.
void DrawMapFrame(const MapFrame& frame, QPainter& painter, const PageTransform& transform,
                  FrameParts parts = FrameParts::Everything, QRectF* extent = nullptr);

// Draws a text shape at its anchor (the top of the text; left, centre or right by alignment).
void DrawTextShape(const TextShape& text, QPainter& painter, const PageTransform& transform);

// Device rectangle the text shape covers when drawn with `painter`.
QRectF TextShapeBox(const TextShape& text, const QPainter& painter, const PageTransform& transform);

// Tick values of an axis from `low` to `high`, at a readable step.
std::vector<double> AxisTicks(double low, double high, int wanted = 6);

}  // namespace zarnik::plot
