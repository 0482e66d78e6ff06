/*
 * Shows a flux plot picture with a crosshair that reads off solar longitude, date and flux.
 * start() resets the view for an address and launches two independent loads, picture and
 * calibration, whose results arrive later on the widget. The crosshair is held as fractions of the
 * picture, which the frame turns into values, and after a pointer move also as widget pixels for
 * drawing. Touch, mouse and wheel input end in moveCrosshair or zoomAt, which change that state
 * and ask for a repaint. The zoom lives in one transform, used for painting and, inverted, for
 * pointer positions.
 */
#include "planning/meteors/ui/flux_plot_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <QTouchEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "base/number_text.h"
#include "common/widgets/controls/loading_spinner.h"
#include "planning/meteors/flux_plot_calibration_cache.h"
#include "planning/meteors/ui/gmn_plot_cursor_painter.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;

namespace {

// The arguments are taken by value because the coroutine outlives the call that started it. A
// failed download is logged and passed on as an empty picture, so the view can leave its loading
// state.
QCoro::Task<> loadPicture(QPointer<FluxPlotWidget> widget, std::shared_ptr<bool> alive, std::string address,
                          std::function<void(std::optional<QImage>)> done) {
  std::optional<QImage> image;
  try {
    image = co_await fetchFluxPlotPicture(address);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[meteors] flux plot not shown: ") + error.what());
  }
  // The callback captures the raw widget, so it runs only while the widget lives. The flag turns
  // false at the start of the destructor, before the members go.
  if (*alive && widget) done(std::move(image));
}

QCoro::Task<> loadCalibration(QPointer<FluxPlotWidget> widget, std::shared_ptr<bool> alive, std::string address,
                              std::function<void(std::optional<FluxPlotCalibration>)> done) {
  std::optional<FluxPlotCalibration> calibration = co_await loadPlotCalibration(address);
  if (*alive && widget) done(std::move(calibration));
}

}  // namespace

FluxPlotWidget::FluxPlotWidget(FluxPlotView view, FluxPlotTexts texts,
                               QWidget* parent)
    : QWidget(parent), view_(std::move(view)), texts_(std::move(texts)), dates_(view_.year) {
  // Without this attribute Qt sends no touch events here, and the two-finger zoom would never be
  // seen.
  setAttribute(Qt::WA_AcceptTouchEvents);
  if (!view_.interactive) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(view_.height);
  }
  Theme::repaintOnChange(this);
  // Centred over the picture (which fills the view or is centred in it).
  auto* centre = new QVBoxLayout(this);
  spinner_ = new common::LoadingSpinner(24, 3);
  spinner_->setObjectName("fluxPlotLoading");
  // A press on the spinner must reach the plot beneath it, so the crosshair can be moved while
  // loading.
  spinner_->setAttribute(Qt::WA_TransparentForMouseEvents);
  centre->addWidget(spinner_, 0, Qt::AlignCenter);
  // Last, because start() shows the spinner and so needs it to exist.
  start();
}

// Loads still under way share this flag and drop their results once it is false.
FluxPlotWidget::~FluxPlotWidget() { *alive_ = false; }

void FluxPlotWidget::setView(FluxPlotView view) {
  // Both comparisons must come before the move, which replaces the old view they look at.
  const bool otherYear = view.year != view_.year;
  const bool otherAddress = view.address != view_.address;
  view_ = std::move(view);
  if (!view_.interactive) setFixedHeight(view_.height);
  if (otherYear) dates_ = SolarLongitudeDates(view_.year);
  // Runs after view_ is replaced, since start() takes the address and longitude from it.
  if (otherAddress) start();
  update();
}

void FluxPlotWidget::start() {
  const std::string address = view_.address;
  const bool cached = hasCachedPlotCalibration(address);
  // Set before the crosshair is placed, because frame() carries the calibration into that placing.
  calibration_ = cached ? cachedPlotCalibration(address) : std::nullopt;
  picture_ = Picture::loading;
  image_ = QImage();
  spinner_->show();
  crosshair_ = initialCrosshair(frame(), view_.solarLongitude);
  // Pixels of an earlier pointer move are dropped, so the new crosshair is drawn from its
  // fractions.
  crosshairPixels_.reset();
  if (!cached) {
    platform::runDetached(loadCalibration(this, alive_, address, [this, address](std::optional<FluxPlotCalibration> c) {
      // The view may have moved to another address while this was loading; its calibration must
      // not be applied to the new picture.
      if (view_.address != address) return;
      calibration_ = std::move(c);
      update();
      // The crosshair keeps its fraction, but with the calibration in the frame that fraction may
      // mean another longitude, so it is reported again.
      if (crosshair_ && view_.onPick) view_.onPick(fluxPlotLongitudeAt(frame(), crosshair_->x));
    }));
  }
  platform::runDetached(loadPicture(this, alive_, address, [this, address](std::optional<QImage> image) {
    // A picture of an address the view has left is dropped.
    if (view_.address != address) return;
    picture_ = image ? Picture::shown : Picture::failed;
    if (image) image_ = std::move(*image);
    spinner_->hide();
    update();
  }));
}

QSize FluxPlotWidget::sizeHint() const { return {450, view_.height}; }

int FluxPlotWidget::heightForWidth(int) const { return view_.height; }

// A view that is not interactive stretches the picture over the whole widget. Otherwise it is
// fitted: at 900 by 240 and aspect 3 the height would be 300, so it becomes 240, the width 720 and
// the left margin 90.
QRectF FluxPlotWidget::pictureBox() const {
  if (!view_.interactive) return QRectF(rect());
  // Centred, keeping the picture's proportions.
  double w = width();
  double h = w / aspect();
  if (h > height()) {
    h = height();
    w = h * aspect();
  }
  return {(width() - w) / 2, (height() - h) / 2, w, h};
}

std::vector<std::string> FluxPlotWidget::readoutLines() {
  if (!crosshair_) return {};
  const double longitude = fluxPlotLongitudeAt(frame(), crosshair_->x);
  const base::DateTime date = dates_.dateAt(longitude);
  std::vector<std::string> lines{"λ☉ " + base::fixedTextTiesAway(longitude, 2) + "°  ·  " +
                                 (texts_.dateText ? texts_.dateText(date) : date.toString())};
  const FluxReading reading = readFluxAt(frame(), crosshair_->y);
  // Without a flux reading the readout keeps only its date line.
  if (reading.flux) {
    std::string line = texts_.fluxLabel + " " + formatFlux(*reading.flux);
    // A reading below zero is shown as 0.
    if (reading.zhr) line += "  ·  ZHR " + base::roundedText(std::max(0.0, *reading.zhr));
    lines.push_back(std::move(line));
  }
  return lines;
}

void FluxPlotWidget::moveCrosshair(QPointF localPosition) {
  const QRectF box = pictureBox();
  // A widget without any area would make the divisions below divide by zero.
  if (box.width() <= 0 || box.height() <= 0) return;
  // The zoom is undone first, so the fractions refer to the picture itself: at a scale of 2 from
  // the corner, pixel 150 is 75 on a box 300 wide, or 0.25. Positions beyond the picture are
  // clamped to its edge.
  const QPointF onPicture = transform_.inverted().map(localPosition) - box.topLeft();
  crosshair_ = PlotFraction{std::clamp(onPicture.x() / box.width(), 0.0, 1.0),
                            std::clamp(onPicture.y() / box.height(), 0.0, 1.0)};
  crosshairPixels_ = QPointF(std::clamp(localPosition.x(), 0.0, static_cast<double>(width())),
                             std::clamp(localPosition.y(), 0.0, static_cast<double>(height())));
  update();
  if (view_.onPick) view_.onPick(fluxPlotLongitudeAt(frame(), crosshair_->x));
}

void FluxPlotWidget::zoomAt(QPointF localPosition, double factor) {
  if (!view_.interactive) return;
  // The limits hold for the total scale, so the step is cut to fit: at scale 4 a factor of 2 gives
  // 5, and only 1.25 is applied. The scale starts at 1 and stays at 0.8 or more, so the division
  // below is never by zero.
  const double scale = std::clamp(transform_.m11() * factor, 0.8, 5.0);
  const double applied = scale / transform_.m11();
  const QPointF anchor = localPosition;
  QTransform next = transform_;
  next.translate(0, 0);
  // Qt applies these from left to right: the zoom so far, the anchor moved to the origin, the
  // scaling, the anchor moved back. The point under the pointer therefore stays where it is.
  next = next * QTransform::fromTranslate(-anchor.x(), -anchor.y()) * QTransform::fromScale(applied, applied) *
         QTransform::fromTranslate(anchor.x(), anchor.y());
  transform_ = next;
  update();
}

void FluxPlotWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const platform::ui::ThemeColors& colours = Theme::of(this).colors();
  const QRectF box = pictureBox();
  // The transform covers only the picture and its white ground; after the restore, the error text
  // and the crosshair are drawn in plain widget pixels and do not grow with the zoom.
  painter.save();
  painter.setTransform(transform_);
  painter.fillRect(box, Qt::white);
  if (picture_ == Picture::shown) painter.drawImage(box, image_);
  painter.restore();
  if (picture_ == Picture::failed) {
    painter.setPen(colours.dimText);
    QFont caption = font();
    caption.setPixelSize(12);
    painter.setFont(caption);
    painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, view_.errorText);
  }
  if (!crosshair_) return;
  // The crosshair at the fractions (through the zoom), then the readout box.
  const QPointF at = crosshairPixels_ ? *crosshairPixels_
                                      : transform_.map(QPointF(box.left() + crosshair_->x * box.width(),
                                                               box.top() + crosshair_->y * box.height()));
  // The lines and the readout stay over the picture as it is shown (the
  // full-screen view centres it with bands around).
  const QRectF shown = transform_.mapRect(box).intersected(QRectF(rect()));
  QStringList lines;
  for (const std::string& line : readoutLines()) lines << QString::fromStdString(line);
  // The fractions must be set for anything to be painted, but the pixel position decides where. It
  // is made relative to the visible part of the picture, to match the translation below.
  const GmnPlotCursorPainter cursor{.position = QPointF(crosshair_->x, crosshair_->y),
                                    .pixelPosition = at - shown.topLeft(),
                                    .metrics = &Theme::of(this),
                                    .label = lines.join(QLatin1Char('\n'))};
  painter.translate(shown.topLeft());
  cursor.paint(painter, shown.size());
}

bool FluxPlotWidget::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
      auto* touch = static_cast<QTouchEvent*>(event);
      for (const QEventPoint& point : touch->points()) {
        // Fingers are tracked by id across events, so a second finger stops the crosshair until
        // only one is left down.
        if (point.state() == QEventPoint::Pressed) pointers_.insert(point.id());
        if (point.state() == QEventPoint::Released) pointers_.erase(point.id());
      }
      if (event->type() == QEvent::TouchCancel) pointers_.clear();
      // One finger moves the crosshair; two zoom without moving it.
      if (pointers_.size() == 1 && !touch->points().empty()) moveCrosshair(touch->points().front().position());
      if (touch->points().size() == 2 && view_.interactive) {
        const QEventPoint& a = touch->points()[0];
        const QEventPoint& b = touch->points()[1];
        // The zoom factor is the change in finger distance since the last event: from 100 to 110
        // pixels gives 1.1, around the midpoint. A distance of zero is skipped, as it cannot be
        // divided by.
        const double before = QLineF(a.lastPosition(), b.lastPosition()).length();
        const double now = QLineF(a.position(), b.position()).length();
        if (before > 0) zoomAt((a.position() + b.position()) / 2, now / before);
      }
      // Accepting keeps the touch sequence coming here and stops Qt from turning it into mouse
      // events, which would move the crosshair a second time.
      event->accept();
      return true;
    }
    default:
      return QWidget::event(event);
  }
}

void FluxPlotWidget::mousePressEvent(QMouseEvent* event) { moveCrosshair(event->position()); }

void FluxPlotWidget::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) moveCrosshair(event->position());
}

void FluxPlotWidget::wheelEvent(QWheelEvent* event) {
  if (!view_.interactive) {
    // Left to the parent, so a page around the plot can scroll.
    event->ignore();
    return;
  }
  // One usual wheel notch of 120 zooms by about 1.197, and a notch back undoes it unless a limit
  // was met.
  zoomAt(event->position(), std::pow(1.0015, event->angleDelta().y()));
  event->accept();
}

}  // namespace orvane::planning
