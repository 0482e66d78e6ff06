/*
 * Shows the eclipse sky in layers: a rounded background, the zoomable frame view, an optional
 * full-screen button and a border on top. EclipseFrameView turns the current inputs into a lunar
 * or solar painter and repaints only when the picture's data changed. EclipseSkyZoom writes
 * gestures into the shared zoom notifier, and its listener passes the value to the view, so a zoom
 * set elsewhere takes the same path. Zooming scales the drawing and leaves the painters as they
 * are.
 */
#include "planning/eclipse_catalogue/player/ui/eclipse_player_canvas.h"

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <algorithm>

#include "planning/eclipse_catalogue/player/core/eclipse_frame_interpolation.h"
#include "planning/eclipse_catalogue/player/eclipse_player_state.h"
#include "planning/eclipse_planner/moon_texture.h"
#include "platform/ui/gesture_tracker.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

constexpr double kCanvasRadius = 12;
constexpr int kOverlayInset = 8;
// One wheel notch with Ctrl zooms by this factor.
constexpr double kWheelZoomStep = 1.1;

QPainterPath roundedBox(const QRectF& box) {
  QPainterPath path;
  path.addRoundedRect(box, kCanvasRadius, kCanvasRadius);
  return path;
}

// The canvas's border, drawn over the content.
class CanvasBorder : public QWidget {
 public:
  // The border lies above everything else, so it must let mouse events through or it would block
  // the gestures and the button below.
  explicit CanvasBorder(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(platform::ui::Theme::of(this).colors().border, 1));
    painter.setBrush(Qt::NoBrush);
    // A pen 1 wide is centred on its path. Moving the path in by half a pixel keeps the whole
    // stroke inside: at width 100 it runs from 0.5 to 99.5 and covers 0 to 100.
    painter.drawPath(roundedBox(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5)));
  }
};

}  // namespace

EclipseFrameView::EclipseFrameView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("eclipseFrameView"));
  // Mouse events pass to the EclipseSkyZoom around this view, which handles the gestures.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // The painter holds the texture it was built with, so a new texture revision needs a new painter
  // as well as a repaint.
  textureListener_ = moonTextureRevision().addListener([this] {
    rebuildPainter();
    update();
  });
}

void EclipseFrameView::show(const EclipseFrameInputs& inputs) {
  // Must be worked out before inputs_ is overwritten. The state refills the same geometry object,
  // so the address alone can stay equal while the data is new; the generation tells the two apart.
  const bool newData = inputs.generation != inputs_.generation || inputs.geometry != inputs_.geometry;
  inputs_ = inputs;
  // The old painters are copied because rebuildPainter clears both. They serve only for
  // comparison: shouldRepaint compares their frame and horizon pointers without following them.
  const std::optional<LunarEclipseFramePainter> oldLunar = lunar_;
  const std::optional<SolarEclipseFramePainter> oldSolar = solar_;
  rebuildPainter();
  const bool changed = newData || lunar_.has_value() != oldLunar.has_value() ||
                       (lunar_ && lunar_->shouldRepaint(*oldLunar)) ||
                       solar_.has_value() != oldSolar.has_value() || (solar_ && solar_->shouldRepaint(*oldSolar));
  if (changed) update();
}

// Leaves at most one painter set, and none without geometry. The painters point into the geometry
// and horizon given to show, so both must stay alive until the next rebuild or as long as this
// view can paint.
void EclipseFrameView::rebuildPainter() {
  lunar_.reset();
  solar_.reset();
  const EclipsePlayerGeometry* g = inputs_.geometry;
  if (!g) return;
  const std::optional<QImage> texture = moonTextureImage();
  // Lunar frames win if there are any. Otherwise a solar painter is made even without solar
  // frames; it then paints nothing.
  if (g->lunarFrames && !g->lunarFrames->empty()) {
    lunar_ = LunarEclipseFramePainter{
        .frame = interpolateLunarFrame(*g->lunarFrames, inputs_.position),
        .referenceFrame = g->middleLunarFrame ? &*g->middleLunarFrame : nullptr,
        .altitudeWindow = g->lunarAltitudeWindow,
        .azimuthWindow = g->lunarAzimuthWindow,
        .horizon = inputs_.horizon,
        .moonImage = texture,
        .dimText = platform::ui::Theme::of(this).colors().dimText};
    return;
  }
  solar_ = SolarEclipseFramePainter{
      .frame = g->solarFrames && !g->solarFrames->empty()
                   ? std::optional(interpolateSolarFrame(*g->solarFrames, inputs_.position))
                   : std::nullopt,
      .referenceFrame = g->middleSolarFrame ? &*g->middleSolarFrame : nullptr,
      .altitudeWindow = g->solarAltitudeWindow,
      .azimuthWindow = g->solarAzimuthWindow,
      .horizon = inputs_.horizon,
      .moonImage = texture};
}

// The scale is applied in paintEvent alone, so a change needs a repaint but no new painter.
void EclipseFrameView::setScale(double scale) {
  if (scale_ == scale) return;
  scale_ = scale;
  update();
}

void EclipseFrameView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPointF centre(width() / 2.0, height() / 2.0);
  // Scales about the centre, not the top left corner. In a view 200 wide at scale 2, x = 100 stays
  // in place and x = 150 moves to 200.
  painter.translate(centre);
  painter.scale(scale_, scale_);
  painter.translate(-centre);
  if (lunar_) lunar_->paint(painter, size());
  if (solar_) solar_->paint(painter, size());
}

EclipseOverlayButton::EclipseOverlayButton(std::string icon, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), icon_(std::move(icon)) {
  setObjectName(QStringLiteral("eclipseOverlayButton"));
  setCursor(Qt::PointingHandCursor);
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    // Calling an empty std::function throws, so a button made without an action ignores the click.
    if (onTap) onTap();
  });
}

void EclipseOverlayButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, static_cast<int>(255 * 0.45 + 0.5)));
  const QRectF box = QRectF(rect());
  painter.drawEllipse(box);
  // The icon takes 60% of the shorter side and is centred: a button of 40 by 40 gets an icon of 24
  // with 8 around it.
  const double icon = std::min(box.width(), box.height()) * 0.6;
  platform::ui::paintMaterialIcon(painter,
                                  QRectF(box.center().x() - icon / 2, box.center().y() - icon / 2, icon, icon),
                                  icon_, Qt::white, icon);
}

EclipseSkyZoom::EclipseSkyZoom(platform::ValueNotifier<double>& zoom, std::function<void()> onFullScreen,
                               QWidget* parent)
    : QWidget(parent), zoom_(zoom), view_(new EclipseFrameView(this)),
      gestures_(new platform::ui::GestureTracker(this)) {
  setObjectName(QStringLiteral("eclipseSkyZoom"));
  gestures_->onPinchStart([this](const platform::ui::PinchDetails&) { pinchStarted(); });
  gestures_->onPinchUpdate([this](const platform::ui::PinchDetails& pinch) { pinchUpdated(pinch.scale); });
  gestures_->onDoubleTap([this](QPointF) { doubleTapped(); });
  // A desktop has no pinch without a touch screen: Ctrl and the wheel zoom too.
  gestures_->onWheel([this](const platform::ui::WheelDetails& wheel) {
    // A plain wheel turn is left alone. With Ctrl, each event counts as a complete short pinch, of
    // which only the direction matters: from zoom 2 one step up gives 2.2, and one step down from
    // there returns to 2.
    if (!(wheel.modifiers & Qt::ControlModifier) || wheel.delta.y() == 0) return;
    pinchStarted();
    pinchUpdated(wheel.delta.y() > 0 ? kWheelZoomStep : 1 / kWheelZoomStep);
  });
  // Without an action there is no button, and fullScreen_ must be tested before use, as
  // resizeEvent does.
  if (onFullScreen) {
    fullScreen_ = new EclipseOverlayButton("fullscreen", std::move(onFullScreen), this);
    fullScreen_->setObjectName(QStringLiteral("eclipsePlayerFullScreenButton"));
  }
  // The listener reports later changes only, so the current zoom is applied once by hand. This
  // lets a new view open at the zoom already in use.
  view_->setScale(zoom_.value());
  zoomListener_ = zoom_.addListener([this] { view_->setScale(zoom_.value()); });
}

// Must run before pinchUpdated, which multiplies this stored zoom and not the current one.
void EclipseSkyZoom::pinchStarted() { pinchStartZoom_ = zoom_.value(); }

// The scale is taken as the total since the pinch began. Starting at zoom 2, scales of 1.5 and
// then 2 give 3 and then 4. A scale of 4 is held at 6, and going back to 2 gives 4 again, because
// the clamped value is not carried on.
void EclipseSkyZoom::pinchUpdated(double scale) {
  zoom_.setValue(std::clamp(pinchStartZoom_ * scale, kPlayerMinZoom, kPlayerMaxZoom));
}

void EclipseSkyZoom::doubleTapped() { zoom_.setValue(1.0); }

void EclipseSkyZoom::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  view_->setGeometry(rect());
  if (fullScreen_) {
    const QSize button = fullScreen_->sizeHint();
    // Sits in the bottom right corner, 8 from both edges: with a 40 by 40 hint in a 360 by 267
    // canvas, its top left is at 312, 219.
    fullScreen_->setGeometry(width() - kOverlayInset - button.width(), height() - kOverlayInset - button.height(),
                             button.width(), button.height());
    fullScreen_->raise();
  }
}

EclipsePlayerCanvas::EclipsePlayerCanvas(platform::ValueNotifier<double>& zoom, std::function<void()> onFullScreen,
                                         QWidget* parent)
    : QWidget(parent), sky_(new EclipseSkyZoom(zoom, std::move(onFullScreen), this)),
      border_(new CanvasBorder(this)) {
  setObjectName(QStringLiteral("eclipsePlayerCanvas"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void EclipsePlayerCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(platform::ui::Theme::of(this).colors().background);
  painter.drawPath(roundedBox(QRectF(rect())));
}

// The mask is in widget coordinates, so it has to be made anew for each size. It cuts whole
// pixels, while the border above follows the same corners with antialiasing.
void EclipsePlayerCanvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  sky_->setGeometry(rect());
  // The content stays inside the rounded shape.
  sky_->setMask(QRegion(roundedBox(QRectF(rect())).toFillPolygon().toPolygon()));
  border_->setGeometry(rect());
  // Keeps the border above the sky, whose content would otherwise cover the line.
  border_->raise();
}

}  // namespace orvane::planning
