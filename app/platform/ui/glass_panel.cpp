#include "platform/ui/glass_panel.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/core/frame_scheduler.h"
#include "platform/ui/box_blur.h"
#include "platform/ui/shadow_layer.h"
#include "platform/ui/theme.h"

namespace orvane::platform::ui {
namespace {

// Set while any panel renders what lies beneath it: panels painted into that
// grab must not ask for grabs of their own in return.
int grabDepth = 0;

// Renders the part of `widget` that falls in `windowRect` (window coordinates)
// through `painter`, whose coordinates are window coordinates.
void renderPart(QPainter& painter, QWidget* widget, const QRect& windowRect, QWidget::RenderFlags flags) {
  const QPoint origin = widget->mapTo(widget->window(), QPoint(0, 0));
  const QRect part = windowRect.translated(-origin).intersected(widget->rect());
  if (part.isEmpty()) return;
  widget->render(&painter, part.topLeft() + origin, QRegion(part), flags);
}

QBrush defaultFill(const QColor& surface) {
  QLinearGradient gradient(0, 0, 1, 1);
  gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
  QColor start = surface.lighter(118);
  start.setAlphaF(0.62f);
  QColor end = surface;
  end.setAlphaF(0.50f);
  gradient.setColorAt(0.0, start);
  gradient.setColorAt(1.0, end);
  return QBrush(gradient);
}

}  // namespace

GlassPanel::GlassPanel(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_NoSystemBackground);
  Theme::repaintOnChange(this, [this] { restyle(); });
}

GlassPanel::~GlassPanel() { delete shadowLayer_.data(); }

void GlassPanel::restyle() {
  composed_ = {};
  update();
}

void GlassPanel::setMode(Mode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  grabbed_ = {};
  backdrop_ = {};
  restyle();
}

void GlassPanel::setBlurSigma(double sigma) {
  if (!(sigma >= 0)) throw std::invalid_argument("the blur sigma must not be negative");
  blurSigma_ = sigma;
  grabbed_ = {};
  restyle();
}

void GlassPanel::setFill(const QBrush& fill) {
  fill_ = fill;
  restyle();
}

void GlassPanel::setCornerRadii(const CornerRadii& radii) {
  radii_ = radii;
  if (shadowLayer_) shadowLayer_->setCornerRadii(radii);
  restyle();
}

void GlassPanel::setBorder(const QColor& color, double width) {
  borderColor_ = color;
  borderWidth_ = width;
  restyle();
}

void GlassPanel::setShadows(std::vector<BoxShadow> shadows) {
  if (shadows == shadows_) return;
  shadows_ = std::move(shadows);
  if (shadows_.empty()) {
    delete shadowLayer_.data();
    return;
  }
  if (!shadowLayer_) {
    shadowLayer_ = new ShadowLayer(this);
    shadowLayer_->setCornerRadii(radii_);
  }
  shadowLayer_->setShadows(shadows_);
}

bool GlassPanel::blursBackdrop() const {
  if (mode_ != Mode::blur) return false;
  for (const QWidget* w = parentWidget(); w; w = w->parentWidget()) {
    if (dynamic_cast<const GlassPanel*>(w)) return false;
  }
  return true;
}

int GlassPanel::margin() const {
  // Three sigma: beyond that the Gaussian adds nothing visible.
  return static_cast<int>(std::ceil(3.0 * blurSigma_));
}

void GlassPanel::scheduleRefresh() {
  if (refreshScheduled_ || grabDepth > 0) return;
  refreshScheduled_ = true;
  QPointer<GlassPanel> self(this);
  FrameScheduler::instance().scheduleFrameCallback([self] {
    if (!self) return;
    self->refreshScheduled_ = false;
    self->refreshBackdrop();
  });
}

void GlassPanel::refreshBackdrop() {
  if (!blursBackdrop() || !isVisible() || width() <= 0 || height() <= 0) return;
  QImage grabbed = grabBeneath();
  if (grabbed == grabbed_ && !backdrop_.isNull()) return;
  grabbed_ = grabbed;
  blurImage(grabbed, blurSigma_ / kDownsample);
  backdrop_ = std::move(grabbed);
  backdropMargin_ = margin();
  restyle();
}

QImage GlassPanel::grabBeneath() const {
  QWidget* top = window();
  const int m = margin();
  const QRect windowRect(mapTo(top, QPoint(0, 0)) - QPoint(m, m), size() + QSize(2 * m, 2 * m));
  const QSize imageSize((windowRect.width() + kDownsample - 1) / kDownsample,
                        (windowRect.height() + kDownsample - 1) / kDownsample);
  QImage image(imageSize, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  // From the window down to this panel: each ancestor's own painting, then its
  // children that lie under the next step of the chain.
  std::vector<QWidget*> chain;
  for (QWidget* w = const_cast<GlassPanel*>(this); w; w = w->isWindow() ? nullptr : w->parentWidget()) {
    chain.insert(chain.begin(), w);
  }
  ++grabDepth;
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(1.0 / kDownsample, 1.0 / kDownsample);
    painter.translate(-windowRect.topLeft());
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
      QWidget* ancestor = chain[i];
      // As on screen: only the window, and widgets that fill their own
      // background, paint one; other containers leave what lies below them.
      renderPart(painter, ancestor, windowRect, ancestor->isWindow() ? QWidget::DrawWindowBackground : QWidget::RenderFlags{});
      for (QObject* child : ancestor->children()) {
        if (child == chain[i + 1]) break;
        auto* sibling = qobject_cast<QWidget*>(child);
        if (!sibling || sibling->isWindow() || !sibling->isVisible()) continue;
        renderPart(painter, sibling, windowRect, QWidget::DrawChildren);
      }
    }
  }
  --grabDepth;
  return image;
}

void GlassPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  composed_ = {};
}

void GlassPanel::paintEvent(QPaintEvent*) {
  if (composed_.isNull()) compose();
  QPainter(this).drawImage(QPoint(0, 0), composed_);
  if (blursBackdrop()) scheduleRefresh();
}

void GlassPanel::compose() {
  const double ratio = devicePixelRatioF();
  composed_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
  composed_.setDevicePixelRatio(ratio);
  composed_.fill(Qt::transparent);
  const ThemeColors& colors = Theme::of(this).colors();
  QPainter painter(&composed_);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF box = QRectF(rect()).adjusted(borderWidth_ / 2, borderWidth_ / 2, -borderWidth_ / 2, -borderWidth_ / 2);
  const QPainterPath outline = roundedRectPath(box, radii_);
  if (blursBackdrop() && !backdrop_.isNull()) {
    painter.save();
    painter.setClipPath(outline);
    const double m = static_cast<double>(backdropMargin_) / kDownsample;
    const QRectF source(m, m, static_cast<double>(width()) / kDownsample, static_cast<double>(height()) / kDownsample);
    painter.drawImage(QRectF(rect()), backdrop_, source);
    painter.restore();
  }
  painter.fillPath(outline, fill_.style() == Qt::NoBrush ? defaultFill(colors.surface) : fill_);
  const QColor border = borderColor_.isValid() ? borderColor_ : colors.border;
  if (border.alpha() > 0 && borderWidth_ > 0) {
    painter.setPen(QPen(border, borderWidth_));
    painter.drawPath(outline);
  }
}

}  // namespace orvane::platform::ui
