/*
 * Draws the side view through a painter value that is built afresh from the stored input and the
 * current theme each time it is needed. paintEvent draws with such a value, and setInput compares
 * two of them to decide on a repaint. Since no colours are stored, a theme change needs nothing
 * more than a repaint.
 */
#include "user_data/marker_editor/ui/dimension_diagram.h"

#include <QPainter>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {
namespace {

// Mixes each channel, alpha included, in a straight line: 0 gives `from`, 1 gives `to`. A channel
// going from 0.2 to 0.6 at share 0.14 becomes 0.256.
QColor blend(const QColor& from, const QColor& to, double share) {
  const auto mix = [share](double a, double b) { return a + (b - a) * share; };
  return QColor::fromRgbF(static_cast<float>(mix(from.redF(), to.redF())),
                          static_cast<float>(mix(from.greenF(), to.greenF())),
                          static_cast<float>(mix(from.blueF(), to.blueF())),
                          static_cast<float>(mix(from.alphaF(), to.alphaF())));
}

}  // namespace

DimensionDiagram::DimensionDiagram(DimensionDiagramInput input, DiagramLabels labels, QWidget* parent)
    : QWidget(parent), input_(input), labels_(std::move(labels)) {
  setObjectName("dimensionDiagram");
  setMinimumHeight(156);
  platform::ui::Theme::repaintOnChange(this);
}

void DimensionDiagram::setInput(DimensionDiagramInput input) {
  // Must be taken before `input_` is overwritten, or both painters would be equal.
  const MarkerDimensionDiagramPainter old = painter();
  // Copies the mesh pointer, not the mesh, so the mesh must stay alive while this input is shown.
  input_ = input;
  if (painter().shouldRepaint(old)) update();
}

MarkerDimensionDiagramPainter DimensionDiagram::painter() const {
  const auto& colors = platform::ui::Theme::of(this).colors();
  return {.objectHeight = input_.height,
          .bottomValue = input_.bottomHeight,
          .areaDiameter = input_.width,
          .fromSeaLevel = input_.fromSeaLevel,
          .mesh = input_.mesh,
          .cameraPosition = input_.cameraSpot,
          .showOrigin = input_.showOrigin,
          .modelRotation = input_.modelRotate,
          .accentColour = colors.accent,
          .dimColour = colors.dimText,
          .terrainFill = colors.surfaceAlt,
          .terrainLine = colors.border,
          .blockFill = blend(colors.surfaceAlt, colors.text, 0.14),
          .seaLevelColour = common::toQColor(common::currentPalette().moon),
          .labels = labels_};
}

void DimensionDiagram::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  canvas.setFont(font());
  painter().paint(canvas, QSizeF(size()));
}

}  // namespace orvane::user_data
