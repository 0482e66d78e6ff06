#include "map/selection/ui/camera/clearance_chart.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "common/l10n/message_lookup.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

ClearanceChartPainter::ClearanceChartPainter(ClearanceProfile profile, QString cameraLabel, QString sceneLabel,
                                             std::optional<std::size_t> selectedIndex)
    : profile_(std::move(profile)),
      cameraLabel_(std::move(cameraLabel)),
      sceneLabel_(std::move(sceneLabel)),
      selectedIndex_(selectedIndex) {}

bool ClearanceChartPainter::shouldRepaint(const ClearanceChartPainter& old) const {
  return !(profile_ == old.profile_) || cameraLabel_ != old.cameraLabel_ || sceneLabel_ != old.sceneLabel_ ||
         selectedIndex_ != old.selectedIndex_;
}

void ClearanceChartPainter::paint(QPainter& painter, const QSizeF& size, const QColor& accent, const QColor& text,
                                  const QColor& sight) const {
  if (profile_.samples.size() < 2) return;
  const ClearancePlotRect plot = clearancePlotRect(size.width(), size.height());
  const ClearanceRange range = clearanceChartRange(profile_);
  const double span = range.high - range.low;
  auto xAt = [&](double fraction) { return plot.left + (plot.right - plot.left) * std::clamp(fraction, 0.0, 1.0); };
  auto yAt = [&](double elevation) { return plot.bottom - (elevation - range.low) / span * (plot.bottom - plot.top); };

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // The terrain.
  QPainterPath line;
  for (std::size_t j = 0; j < profile_.samples.size(); ++j) {
    const QPointF p(xAt(profileSampleFraction(profile_, j)), yAt(profile_.samples[j].elevation));
    j == 0 ? line.moveTo(p) : line.lineTo(p);
  }
  QPainterPath area = line;
  area.lineTo(xAt(profileSampleFraction(profile_, profile_.samples.size() - 1)), plot.bottom);
  area.lineTo(xAt(0), plot.bottom);
  area.closeSubpath();
  QColor fill = accent;
  fill.setAlphaF(0.22);
  painter.fillPath(area, fill);
  painter.setPen(QPen(accent, 2));
  painter.drawPath(line);

  // The sight line from the eye to the scene top.
  const QPointF eye(plot.left, yAt(profile_.eyeElevation));
  const QPointF top(plot.right, yAt(profile_.sceneTopElevation));
  painter.setPen(QPen(sight, 2));
  painter.drawLine(eye, top);

  // Height markers at both ends, with their labels and glyphs.
  QFont small = painter.font();
  small.setPixelSize(10);
  painter.setFont(small);
  QColor dim = text;
  dim.setAlphaF(0.7);
  const auto marker = [&](const QPointF& at, const QString& label, const char* glyph, bool left) {
    painter.setPen(QPen(dim, 1, Qt::DashLine));
    painter.drawLine(QPointF(at.x(), plot.bottom), at);
    painter.setPen(Qt::NoPen);
    painter.setBrush(sight);
    painter.drawEllipse(at, 3, 3);
    const QPixmap icon = platform::ui::materialIconPixmap(glyph, sight, 14);
    const double iconX = left ? at.x() + 4 : at.x() - 18;
    painter.drawPixmap(QPointF(iconX, at.y() - 18), icon);
    painter.setPen(dim);
    const QRectF box(left ? at.x() + 20 : at.x() - 140, at.y() - 18, 120, 14);
    painter.drawText(box, (left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, label);
  };
  marker(eye, cameraLabel_, "photo_camera", true);
  marker(top, sceneLabel_, "landscape", false);

  // The selected sample.
  if (selectedIndex_ && *selectedIndex_ < profile_.samples.size()) {
    const double x = xAt(profileSampleFraction(profile_, *selectedIndex_));
    QColor cursor = text;
    cursor.setAlphaF(0.34);
    painter.setPen(QPen(cursor, 1));
    painter.drawLine(QPointF(x, plot.top), QPointF(x, plot.bottom));
    const QPointF dot(x, yAt(profile_.samples[*selectedIndex_].elevation));
    painter.setPen(Qt::NoPen);
    painter.setBrush(text);
    painter.drawEllipse(dot, 5, 5);
    painter.setBrush(accent);
    painter.drawEllipse(dot, 4, 4);
  }
  painter.restore();
}

ClearanceChart::ClearanceChart(ClearanceProfile profile, std::function<void(std::size_t)> onSelect,
                               std::optional<std::size_t> selectedIndex, QWidget* parent)
    : QWidget(parent), profile_(std::move(profile)), onSelect_(std::move(onSelect)), selectedIndex_(selectedIndex) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setCursor(Qt::CrossCursor);
  platform::ui::Theme::repaintOnChange(this);
}

ClearanceChartPainter ClearanceChart::painterFor() const {
  const auto messages = common::appMessagesOf(this);
  return ClearanceChartPainter(profile_, QString::fromStdString(messages->message("hmsel_camera_height")),
                               QString::fromStdString(messages->message("hmsel_scene_height")), selectedIndex_);
}

void ClearanceChart::setContent(ClearanceProfile profile, std::optional<std::size_t> selectedIndex) {
  const bool changed = !(profile == profile_) || selectedIndex != selectedIndex_;
  profile_ = std::move(profile);
  selectedIndex_ = selectedIndex;
  if (changed) update();
}

std::size_t ClearanceChart::sampleAt(double x) const {
  const ClearancePlotRect plot = clearancePlotRect(width(), height());
  const double span = plot.right - plot.left;
  const double fraction = span > 0 ? std::clamp((x - plot.left) / span, 0.0, 1.0) : 0.0;
  return nearestSampleIndex(profile_, fraction);
}

void ClearanceChart::paintEvent(QPaintEvent*) {
  ++paints_;
  QPainter painter(this);
  const auto& colors = platform::ui::Theme::of(this).colors();
  painterFor().paint(painter, size(), colors.accent, colors.text, colors.statusCaution);
}

void ClearanceChart::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  if (onSelect_) onSelect_(sampleAt(event->position().x()));
}

void ClearanceChart::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
  if (onSelect_) onSelect_(sampleAt(event->position().x()));
}

}  // namespace orvane::map
