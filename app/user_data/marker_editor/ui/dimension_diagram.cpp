#include "user_data/marker_editor/ui/dimension_diagram.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "common/format/length_formatters.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {

DimensionDiagram::DimensionDiagram(DimensionDiagramInput input, DiagramLabels labels, QWidget* parent)
    : QWidget(parent), input_(input), labels_(std::move(labels)) {
  setMinimumHeight(150);
  platform::ui::Theme::repaintOnChange(this);
}

void DimensionDiagram::setInput(DimensionDiagramInput input) {
  input_ = input;
  update();
}

void DimensionDiagram::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();
  painter.setFont(theme.font(0.8));
  const QRectF area = QRectF(rect()).adjusted(12, 10, -12, -18);

  const double base = input_.bottomHeight.value_or(0);
  const double height = input_.cameraSpot ? 0 : input_.height.value_or(0);
  // A scale that fits the base and the object, with some room above.
  const double total = std::max(1.0, std::max(0.0, base) + height) * 1.25;
  const double pixelsPerMetre = area.height() / total;
  const double groundY = area.bottom();
  const auto at = [&](double metres) { return groundY - metres * pixelsPerMetre; };

  // Ground or sea level.
  painter.setPen(QPen(colors.dimText, 1.2));
  painter.drawLine(QPointF(area.left(), groundY), QPointF(area.right(), groundY));
  const QString groundText = input_.fromSeaLevel ? labels_.seaLevel : QString();
  if (!groundText.isEmpty()) painter.drawText(QPointF(area.left(), groundY + 14), groundText);

  const double centreX = area.center().x();
  const double baseY = at(base);
  // The base: a dashed riser from the ground line to the base.
  QPen dashed(colors.dimText, 1, Qt::DashLine);
  painter.setPen(dashed);
  painter.drawLine(QPointF(centreX - 60, groundY), QPointF(centreX - 60, baseY));
  painter.setPen(colors.text);
  const QString baseLabel = input_.cameraSpot
                                ? (input_.fromSeaLevel ? labels_.cameraElevation : labels_.cameraHeight)
                                : (input_.fromSeaLevel ? labels_.bottomElevation
                                                       : (base == 0 ? labels_.bottomHeightZero : labels_.bottomHeight));
  // The base's label at the left, raised to the base and kept inside the view.
  const double labelY = std::clamp(baseY - 8, area.top(), groundY - 18);
  painter.drawText(QRectF(area.left(), labelY, centreX - 66 - area.left(), 16), Qt::AlignLeft | Qt::AlignVCenter,
                   painter.fontMetrics().elidedText(
                       baseLabel + (base != 0 ? "  " + QString::fromStdString(common::formatHeightPrecise(base)) : QString()),
                       Qt::ElideRight, static_cast<int>(centreX - 66 - area.left())));

  if (input_.cameraSpot) {
    // A camera on its stand over the area it covers.
    const double diameter = input_.width.value_or(0);
    const double halfWidth = std::clamp(diameter * pixelsPerMetre / 2, 12.0, area.width() / 3);
    painter.setPen(QPen(colors.accent, 2));
    painter.drawLine(QPointF(centreX - halfWidth, groundY - 2), QPointF(centreX + halfWidth, groundY - 2));
    painter.setBrush(colors.accentSoft);
    painter.drawRoundedRect(QRectF(centreX - 12, baseY - 10, 24, 16), 4, 4);
    painter.drawEllipse(QPointF(centreX, baseY - 2), 4, 4);
    if (diameter > 0) {
      painter.setPen(colors.text);
      painter.drawText(QRectF(centreX - 10, groundY - 20, area.right() - centreX + 10, 14), Qt::AlignRight | Qt::AlignVCenter,
                       labels_.areaDiameter + "  " + QString::fromStdString(common::formatHeight(diameter)));
    }
    return;
  }

  // The object: a box of its width and height standing on its base.
  const double width = input_.width.value_or(0);
  const double boxWidth = std::clamp(width * pixelsPerMetre, 24.0, area.width() / 2.5);
  const QRectF box(centreX - boxWidth / 2, at(base + height), boxWidth, std::max(2.0, height * pixelsPerMetre));
  painter.setPen(QPen(colors.accent, 1.5));
  painter.setBrush(colors.accentSoft);
  painter.drawRect(box);
  painter.setPen(colors.text);
  if (height > 0) {
    painter.drawText(QRectF(box.right() + 6, box.top(), area.right() - box.right() - 6, box.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     labels_.objectHeight + "  " + QString::fromStdString(common::formatHeight(height)));
  }
  if (width > 0) {
    painter.drawText(QRectF(box.left() - 40, box.top() - 16, box.width() + 80, 14), Qt::AlignCenter,
                     labels_.areaDiameter.isEmpty() ? QString() : QString::fromStdString(common::formatHeight(width)));
  }
  if (input_.hasModel) {
    painter.setPen(QPen(colors.dimText, 1));
    painter.drawEllipse(QPointF(centreX, baseY), 3, 3);
    painter.drawText(QPointF(centreX + 6, baseY - 4), labels_.origin);
  }
}

}  // namespace orvane::user_data
