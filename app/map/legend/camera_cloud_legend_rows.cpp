/*
 * Builds the legend of the camera cloud overlay: a strip of level chips, a holder for the model
 * choice, and rows that explain what is drawn. cameraCloudLegendRows takes one snapshot from the
 * port and adds rows in order, returning early once the later ones would have no meaning.
 * CameraCloudBandRow turns the snapshot into chips, and a click on a chip goes back through the
 * port's toggleCloudLevel. The chips keep no link to the port's state; they show the visibility
 * they were built with.
 */
#include "map/legend/camera_cloud_legend_rows.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "common/format/length_formatters.h"
#include "map/legend/core/legend_rules.h"
#include "map/legend/legend_row_view.h"
#include "map/legend/legend_samples.h"
#include "map/legend/legend_texts.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_layer_flags.h"
#include "map/surface/overlay_switch_actions.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

using platform::ui::Theme;

// The result ends both the chips' object names and the text keys, such as
// "hmleg_camera_clouds_low", so changing a word here also changes which text is looked up.
const char* levelName(CloudLevel level) {
  switch (level) {
    case CloudLevel::low: return "low";
    case CloudLevel::mid: return "mid";
    case CloudLevel::high: return "high";
  }
  // Reached only by a value outside the enumeration; it falls back to low, as cloudLevelColour
  // does.
  return "low";
}

}  // namespace

// Returns opaque colours; the chip applies its own transparency for the visible and hidden states.
QColor cloudLevelColour(CloudLevel level) {
  switch (level) {
    case CloudLevel::low: return QColor(0x4D, 0xD0, 0xE1);
    case CloudLevel::mid: return QColor(0xD4, 0xE1, 0x57);
    case CloudLevel::high: return QColor(0xB3, 0x88, 0xFF);
  }
  return QColor(0x4D, 0xD0, 0xE1);
}

// Fixes everything the chip shows. The text and the font have to be set here because sizeHint
// measures them, and a level without a known height shows its name alone.
CameraCloudLegendChip::CameraCloudLegendChip(CloudLevel level, QString name, std::optional<QString> heightText,
                                             std::optional<QString> tooltip, bool visible, double textSize,
                                             QWidget* parent)
    : QWidget(parent), level_(level), visible_(visible) {
  setObjectName(QString::fromStdString(std::string("legend-camera-cloud-") + levelName(level)));
  text_ = heightText ? name + QStringLiteral(" ") + *heightText : name;
  QFont font = Theme::of(this).font();
  // QFont takes only pixel sizes above zero, so a text size that rounds to 0 is raised to 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(textSize))));
  setFont(font);
  if (tooltip) setToolTip(*tooltip);
  // The accessible name holds the whole text, even when the painted one is cut short.
  setAccessibleName(text_);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

// The 24 pixels cover the 18 left and 4 right of the text in paintEvent, plus 2 to spare: a text
// 60 wide asks for 84 and gets 62 to draw in. Change these numbers together, or texts are cut at
// the preferred width.
QSize CameraCloudLegendChip::sizeHint() const {
  const QFontMetrics metrics(font());
  return {metrics.horizontalAdvance(text_) + 24, metrics.height() + 6};
}

// A hidden level loses its fill and keeps a faint border and dot with dim text, so it can still be
// recognised and switched on again.
void CameraCloudLegendChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = Theme::of(this).colors();
  const QColor colour = cloudLevelColour(level_);
  QColor fill = colour;
  fill.setAlphaF(visible_ ? 0.22f : 0.0f);
  QColor border = colour;
  border.setAlphaF(visible_ ? 0.9f : 0.35f);
  painter.setPen(QPen(border, 1));
  painter.setBrush(fill);
  // The half-pixel inset centres the one-pixel border on the pixel grid, which keeps it sharp and
  // inside the widget.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
  painter.setPen(Qt::NoPen);
  painter.setBrush(visible_ ? colour : platform::ui::withAlpha(colour, 0.35));
  // The dot spans x 6 to 14, which leaves 4 pixels before the text at 18.
  painter.drawEllipse(QPointF(10, height() / 2.0), 4, 4);
  painter.setPen(visible_ ? colors.text : colors.dimText);
  painter.drawText(rect().adjusted(18, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(font()).elidedText(text_, Qt::ElideRight, width() - 22));
}

// QWidget ignores a press by default, and it would pass to the parent along with the release.
// Accepting it makes the release come to this chip.
void CameraCloudLegendChip::mousePressEvent(QMouseEvent* event) { event->accept(); }

// Acts on release, so dragging off the chip before letting go cancels the click. visible_ is not
// changed here: the new state shows once the row is built again from the port's levels.
void CameraCloudLegendChip::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    event->accept();
    // An unset toggle leaves the click without effect, though the event is still consumed.
    if (const auto& toggle = mapLegendCameraCloudPort.get().toggleCloudLevel) toggle(level_);
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

CameraCloudBandRow::CameraCloudBandRow(const std::set<CloudLevel>& visible, const CameraCloudLegendSnapshot& snapshot,
                                       QWidget* parent)
    : QWidget(parent) {
  setObjectName("legend-camera-cloud-bands");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  // The units are read once while the row is built, so a change of units shows only in a new row.
  const bool usUnits = common::usesImperialUnits();
  for (CloudLevel level : {CloudLevel::low, CloudLevel::mid, CloudLevel::high}) {
    std::optional<QString> height;
    std::optional<QString> tooltip;
    // The loop runs on after a match, so the last band of a level decides its height and tooltip.
    // A level without a band keeps both empty.
    for (const CameraCloudLegendBand& band : snapshot.bands) {
      if (band.level != level) continue;
      height = QString::fromStdString(cloudBaseHeightText(band.baseHeightM, usUnits));
      tooltip = band.sourceText;
    }
    const QString name = legendText(this, std::string("hmleg_camera_clouds_") + levelName(level));
    // Equal stretch shares the width evenly between the chips, while the close button, added
    // without stretch, gets no share of the extra space.
    layout->addWidget(new CameraCloudLegendChip(level, name, height, tooltip, visible.contains(level),
                                                legendTextSize(this), this),
                      1);
  }
  // legendCloseButton returns a factory. It is called at once here, whereas other rows store it as
  // their trailing part.
  layout->addWidget(legendCloseButton("legend-camera-cloud-close", [] { setCameraCloudsEnabled(false); })(this));
}

void cameraCloudLegendRows(std::vector<LegendRow>& rows, const QWidget* context) {
  if (!homeMapLayerFlags().cameraClouds.value()) return;
  const MapLegendCameraCloudPort& port = mapLegendCameraCloudPort.get();
  // An unset port function gives a default snapshot, or no visible levels below, so the chips are
  // still built.
  const CameraCloudLegendSnapshot snapshot = port.cameraCloudSnapshot ? port.cameraCloudSnapshot()
                                                                      : CameraCloudLegendSnapshot{};
  const std::set<CloudLevel> visible = port.visibleCloudLevels ? port.visibleCloudLevels() : std::set<CloudLevel>{};
  rows.push_back({.sample = legendIconSample("cloud_outlined", 15),
                  .content = [visible, snapshot](QWidget* parent) -> QWidget* {
                    return new CameraCloudBandRow(visible, snapshot, parent);
                  },
                  .id = "camera-cloud-band"});
  // The builder is copied into the factory, which therefore does not need the port later. Without
  // a builder the holder stays empty apart from its margins.
  rows.push_back({.sample = legendEmptySample(),
                  .content = [build = port.buildCloudModelRow](QWidget* parent) -> QWidget* {
                    auto* holder = new QWidget(parent);
                    auto* layout = new QVBoxLayout(holder);
                    layout->setContentsMargins(0, 3, 0, 3);
                    if (build) layout->addWidget(build(holder));
                    return holder;
                  },
                  .id = "camera-cloud-model"});
  const auto& colors = Theme::of(context).colors();
  // Without a camera pin the rows below would have no view to describe, so one row says so and the
  // list ends.
  if (!map::homeMapCameraState().cameraPinPoint.value()) {
    rows.push_back({.sample = legendIconSample("photo_camera_outlined", 14, QColor(0x3F, 0x6D, 0xB5)),
                    .label = legendText(context, "hmleg_camera_clouds_no_camera"),
                    .id = "camera-cloud-no-camera"});
    return;
  }
  // Besides ending the list early, this guarantees at least one layer, which the front() call for
  // the shadow edge relies on.
  if (snapshot.layers.empty() || snapshot.status == CameraCloudLegendStatus::idle) return;
  // The sun path and shadow edge rows come before the status check, so they also appear while the
  // forecast is loading or has failed.
  if (snapshot.sunPath) {
    rows.push_back({.sample = legendLineSample(QColor(0xFF, 0xB7, 0x4D), 2),
                    .label = legendText(context, "hmleg_camera_clouds_sun_path"),
                    .id = "camera-cloud-corridor"});
  }
  if (snapshot.shadowEdge) {
    rows.push_back({.sample = legendDashSample(cloudLevelColour(snapshot.layers.front())),
                    .label = legendText(context, "hmleg_camera_clouds_shadow_edge"),
                    .id = "camera-cloud-shadow-edge"});
  }
  // Only ready and partial go on to the rows about the clouds themselves. Loading ends without a
  // message; idle has already returned above and is listed to keep the switch complete.
  switch (snapshot.status) {
    case CameraCloudLegendStatus::failed:
    case CameraCloudLegendStatus::quota:
      rows.push_back({.sample = legendIconSample("cloud_off_outlined", 14, colors.statusBad),
                      .label = legendText(context, snapshot.status == CameraCloudLegendStatus::failed
                                                       ? "hmleg_camera_clouds_failed"
                                                       : "hmleg_camera_clouds_quota"),
                      .id = "camera-cloud-status"});
      return;
    case CameraCloudLegendStatus::idle:
    case CameraCloudLegendStatus::loading:
      return;
    case CameraCloudLegendStatus::ready:
    case CameraCloudLegendStatus::partial:
      break;
  }
  if (snapshot.clearInView) {
    rows.push_back({.sample = legendIconSample("wb_sunny_outlined", 14),
                    .label = legendText(context, "hmleg_camera_clouds_clear"),
                    .id = "camera-cloud-clear"});
  }
  if (snapshot.coloursUncertain) {
    rows.push_back({.sample = legendBoxSample(QColor(0xB0, 0xB0, 0xB0)),
                    .label = legendText(context, "hmleg_camera_clouds_light_uncertain"),
                    .id = "camera-cloud-light-uncertain"});
  }
  // Coverage is a fraction: 0.8 adds this row even when the status is ready, while a ready
  // snapshot without a coverage value does not.
  if (snapshot.status == CameraCloudLegendStatus::partial || (snapshot.coverage && *snapshot.coverage < 1)) {
    rows.push_back({.sample = legendBoxSample(QColor(0x9E, 0x9E, 0x9E)),
                    .label = legendText(context, "hmleg_camera_clouds_unknown"),
                    .id = "camera-cloud-unknown"});
  }
}

}  // namespace orvane::map
