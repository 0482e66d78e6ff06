/*
 * Draws the zoom pill over the home map and turns mouse input on it into camera moves or host
 * calls. A press records which part was hit; the release then decides between a tap, which calls
 * the host, and the end of a drag. While the thumb is dragged, ZoomThumbDrag turns pointer
 * movement into zoom steps that applyStep sends to the camera. After the release, glide_ brings
 * the thumb back to rest, with drawnThumbOffset joining the live drag and the glide into one
 * position for painting.
 */
#include "map/surface/map_zoom_control.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "common/l10n/message_lookup.h"
#include "geodata/imagery/home_map_provider.h"
#include "map/state/home_map_camera.h"
#include "map/surface/colour_slots.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;

// A press that moves less than this is a tap.
constexpr double kTapSlop = 4;
// Limits the drawing alone: the drag still receives the full pointer movement, so zooming is not
// shortened in the compact form.
constexpr double kCompactThumbTravel = 8;

QString message(const QWidget* context, const char* key) {
  return QString::fromStdString(common::appMessagesOf(context)->message(key));
}

}  // namespace

std::optional<QColor> pinAlertColor(const QWidget* context, common::HomeMapPinAlert alert) {
  const auto& colors = platform::ui::Theme::of(context).colors();
  switch (alert) {
    case common::HomeMapPinAlert::outsideView:
      return colors.statusCaution;
    case common::HomeMapPinAlert::farAway:
      return QColor::fromRgba(statusBadColour().value().value);
    case common::HomeMapPinAlert::none:
      break;
  }
  return std::nullopt;
}

EngineZoomRange currentEngineZoomRange() {
  // Read again at each drag step, so a change of engine takes effect in the middle of a drag.
  switch (geodata::homeMapProviderNotifier().value()) {
    case geodata::HomeMapProvider::amap:
      return {3, 20, false};
    case geodata::HomeMapProvider::windy:
      return {1, 18, false};
    case geodata::HomeMapProvider::mapbox:
      return {1, 21, false};
    case geodata::HomeMapProvider::kakao:
      return {6, 19, true};
    case geodata::HomeMapProvider::apple:
    case geodata::HomeMapProvider::google:
    case geodata::HomeMapProvider::raster:
      break;
  }
  return {0, 21, false};
}

MapZoomControl::MapZoomControl(HomeMapCamera& camera, MapZoomControlHost host, bool compact,
                               common::HomeMapPinAlert pinAlert, QWidget* parent)
    : QWidget(parent),
      camera_(camera),
      host_(std::move(host)),
      compact_(compact),
      pinAlert_(pinAlert),
      glide_(platform::ui::Motion{.duration = 160ms, .curve = platform::ui::curves::easeOut}) {
  setObjectName(QStringLiteral("map_zoom_control"));
  setAttribute(Qt::WA_TranslucentBackground);
  // Each glide step repaints the control. The handle is declared after glide_, so it is destroyed
  // before the animation it listens to.
  glideListener_ = glide_.addListener([this] { update(); });
  setFixedSize(sizeHint());
  refreshTooltip();
}

void MapZoomControl::configure(bool compact, common::HomeMapPinAlert pinAlert) {
  if (compact == compact_ && pinAlert == pinAlert_) return;
  compact_ = compact;
  pinAlert_ = pinAlert;
  setFixedSize(sizeHint());
  refreshTooltip();
  update();
}

void MapZoomControl::refreshTooltip() {
  const QString instruction = message(this, "hmap_zoom_thumb_tooltip");
  const char* statusKey = pinAlert_ == common::HomeMapPinAlert::farAway       ? "main_status_pin_far_from_center"
                          : pinAlert_ == common::HomeMapPinAlert::outsideView ? "main_status_pin_outside_view"
                                                                              : nullptr;
  if (statusKey == nullptr) {
    setToolTip(instruction);
    return;
  }
  const common::MessageArguments arguments{{"instruction", instruction.toStdString()},
                                           {"status", message(this, statusKey).toStdString()}};
  setToolTip(QString::fromStdString(
      common::appMessagesOf(this)->formatMessage("hmap_zoom_thumb_tooltip_with_status", arguments)));
}

double MapZoomControl::drawnThumbOffset() const {
  const double travel = compact_ ? kCompactThumbTravel : ZoomThumbDrag::kThumbTravel;
  // The live drag offset wins while it is not zero; otherwise the release offset shrinks with the
  // glide. Let go at 20 px, the thumb is drawn at 10 when glide_ is at 0.5. In compact form the
  // clamp holds it at 8 until the glide falls below 0.4.
  const double offset = drag_.thumbOffset() != 0 ? drag_.thumbOffset() : releasedOffset_ * glide_.value();
  return std::clamp(offset, -travel, travel);
}

QRectF MapZoomControl::thumbRect() const {
  if (compact_) return QRectF(0, 0, kWidth, kWidth).translated(0, drawnThumbOffset());
  return QRectF(0, kThumbTop, kWidth, kThumbHeight).translated(0, drawnThumbOffset());
}

MapZoomControl::Press MapZoomControl::pressAt(QPointF point) const {
  // Hits are tested against the thumb's resting place, not where it is drawn, so the zones stay
  // put during a glide: plus above y 40, thumb from 40 to 88, minus below. A compact control is
  // thumb throughout, even for a release outside it.
  if (compact_ || QRectF(0, kThumbTop, kWidth, kThumbHeight).contains(point)) return Press::thumb;
  if (point.y() < kThumbTop) return Press::plus;
  if (point.y() >= kThumbTop + kThumbHeight) return Press::minus;
  // Left for a point level with the thumb but beside it, which a release can give because Qt keeps
  // sending mouse events to the pressed widget.
  return Press::none;
}

void MapZoomControl::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = pressAt(event->position());
  pressY_ = lastY_ = event->position().y();
  moved_ = false;
  update();
}

void MapZoomControl::mouseMoveEvent(QMouseEvent* event) {
  if (pressed_ != Press::thumb) return;
  const double y = event->position().y();
  // A move of 3 px from the press is still a tap and 4 px starts the drag. Once moved_ is set,
  // coming back within the limit does not undo it.
  if (!moved_ && std::abs(y - pressY_) < kTapSlop) return;
  if (!moved_) {
    // Set before drag_.start can refuse, so the release is not taken for a tap in that case
    // either.
    moved_ = true;
    glide_.setValue(0);
    // Clears what is left of an earlier glide, which drawnThumbOffset would otherwise show while
    // the new drag's offset is zero.
    releasedOffset_ = 0;
    std::optional<common::PlanePoint> focus;
    const auto centre = camera_.currentCameraTarget();
    const auto zoom = camera_.currentCameraZoom();
    if (centre && zoom && host_.zoomFocus) focus = host_.zoomFocus(*centre, *zoom);
    if (!drag_.start(zoom, centre, focus)) return;
    // The first step covers the whole way from the press: pressed at 60 and now at 66, it passes 6
    // px. Later steps pass just the movement since the previous event.
    lastY_ = pressY_;
  }
  const double windowHeight = window() != nullptr ? window()->height() : height();
  // Web engines zoom about a point themselves; no such engine reports here yet.
  const std::optional<ThumbZoomStep> step =
      drag_.update(y - lastY_, windowHeight, currentEngineZoomRange(), false);
  lastY_ = y;
  if (step) applyStep(*step);
  update();
}

void MapZoomControl::applyStep(const ThumbZoomStep& step) {
  switch (step.kind) {
    case ThumbZoomStep::Kind::setZoom:
      // No target is given here; the other kinds send target and zoom together, without animation.
      camera_.moveCamera({.zoom = step.zoom, .animate = true});
      break;
    case ThumbZoomStep::Kind::zoomAround:
    case ThumbZoomStep::Kind::moveCamera:
      camera_.moveCamera({.target = step.point, .zoom = step.zoom, .animate = false});
      break;
  }
}

void MapZoomControl::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // pressed_ is cleared before the host is called, so the control is already released if the
  // callback leads back into it.
  const Press pressed = pressed_;
  pressed_ = Press::none;
  // A button acts when press and release hit the same part: pressing plus and letting go on minus
  // does nothing. A drag ends wherever the pointer is.
  const bool inside = pressAt(event->position()) == pressed;
  if (pressed == Press::thumb && moved_) {
    endDrag();
  } else if (inside && pressed == Press::thumb) {
    if (host_.frame) host_.frame();
  } else if (inside && pressed == Press::plus) {
    if (host_.zoomBy) host_.zoomBy(1);
  } else if (inside && pressed == Press::minus) {
    if (host_.zoomBy) host_.zoomBy(-1);
  }
  update();
}

void MapZoomControl::endDrag() {
  // The offset must be read before the drag ends, as the glide starts from it. glide_ then runs
  // from 1 back to 0, so 12 px becomes 6 at the halfway value and finally 0.
  releasedOffset_ = drag_.thumbOffset();
  drag_.end();
  moved_ = false;
  glide_.setValue(1);
  glide_.reverse();
}

void MapZoomControl::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) refreshTooltip();
  if (event->type() == QEvent::PaletteChange) update();
}

void MapZoomControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = platform::ui::Theme::of(this).colors();
  // The half-pixel inset keeps the 1 px border inside the widget and on whole pixels.
  const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const double radius = kWidth / 2.0;
  // The pill stands on the map: a soft shadow under a near-opaque surface.
  for (int ring = 4; ring >= 1; --ring) {
    // The strokes are 10, 7.5, 5 and 2.5 px wide and lie over each other, so the faint black adds
    // up near the outline and fades outwards.
    QColor shadow(0, 0, 0, 10);
    painter.setPen(QPen(shadow, ring * 2.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(pill.translated(0, 1.5), radius, radius);
  }
  QColor surface = colors.surface;
  surface.setAlphaF(0.94);
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(surface);
  painter.drawRoundedRect(pill, radius, radius);

  if (!compact_) {
    QColor pressedFill = colors.text;
    pressedFill.setAlphaF(0.10);
    const QRectF plus(0, 0, kWidth, kWidth);
    // The circles are 42 px high, 2 px more than the hit zones, so this one starts at 86. The
    // resting thumb is painted from 43 to 85 and touches neither circle.
    const QRectF minus(0, height() - kWidth, kWidth, kWidth);
    painter.setPen(Qt::NoPen);
    if (pressed_ == Press::plus) {
      painter.setBrush(pressedFill);
      painter.drawEllipse(plus.adjusted(1, 1, -1, -1));
    }
    if (pressed_ == Press::minus) {
      painter.setBrush(pressedFill);
      painter.drawEllipse(minus.adjusted(1, 1, -1, -1));
    }
    platform::ui::paintMaterialIcon(painter, plus, "add_rounded", colors.text, 20);
    platform::ui::paintMaterialIcon(painter, minus, "remove_rounded", colors.text, 20);
  }

  // Painted after the buttons, so a dragged thumb slides over their icons, which show through its
  // partly transparent fill.
  const QRectF thumb = thumbRect().adjusted(3, 3, -3, -3);
  QColor thumbFill = QColor::fromRgba(surfaceAltColour().value().value);
  thumbFill.setAlphaF(0.58);
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(thumbFill);
  painter.drawRoundedRect(thumb, 16, 16);
  const QColor arrows = pinAlertColor(this, pinAlert_).value_or(colors.text);
  platform::ui::paintMaterialIcon(painter, thumb, "unfold_more_rounded", arrows, compact_ ? 20 : 18);
}

}  // namespace orvane::map
