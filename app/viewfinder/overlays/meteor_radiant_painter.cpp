#include "viewfinder/overlays/meteor_radiant_painter.h"

#include <QColor>
#include <QPainter>

#include "common/widgets/controls/text_scale.h"
#include "common/widgets/painters/meteor_comet_icon_painter.h"
#include "viewfinder/overlays/ports.h"
#include "viewfinder/overlays/sky_label.h"

namespace orvane::viewfinder {

namespace {

constexpr double kBaseTextSize = 22;
constexpr double kNameFontSize = 12;
constexpr int kFullestLevel = 3;
const QColor kRadiantColor(253, 216, 53);

}  // namespace

void paintMeteorRadiants(QPainter& painter, const QWidget* view, QSizeF viewSize, const LensProjectionState& state,
                         MeteorOverlayMode mode, std::string_view language) {
  if (mode == MeteorOverlayMode::off) return;
  const OverlaysMeteorShowersPort& showers = overlaysMeteorShowersPort.get();
  if (!showers.viewfinderMeteorShowers) return;
  const double size = kBaseTextSize * common::textScaleOf(view);
  const auto labels =
      placeRadiantLabels(state, viewSize.width(), viewSize.height(), showers.viewfinderMeteorShowers(mode), size);
  const MeteorShowerNameTables noNames;
  const MeteorShowerNameTables& names = showers.meteorShowerNames ? showers.meteorShowerNames() : noNames;
  for (const RadiantLabel& label : labels) {
    common::paintMeteorRadiantIcon(painter, {label.point.x, label.point.y}, kRadiantColor, kFullestLevel, size);
    drawSkyLabel(painter, view, QString::fromStdString(meteorShowerName(names, language, label.code)),
                 SkyLabelAnchor::centre, kRadiantColor, {label.label.x, label.label.y}, kNameFontSize);
  }
}

}  // namespace orvane::viewfinder
