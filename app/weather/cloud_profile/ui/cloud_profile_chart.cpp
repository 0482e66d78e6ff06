/*
 * Draws the cloud profile and turns mouse and touch input into selections, zoom and a new planning
 * time. Both kinds of input end in beginGesture, updateGesture and endGesture, which act only in
 * full screen and change state_; changed() then brings the buttons and the picture in line with
 * it. A time found by dragging is handed to the configuration only when the gesture ends. The
 * compact form takes no gestures and reports a tap instead.
 */
#include "weather/cloud_profile/ui/cloud_profile_chart.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTouchEvent>
#include <cmath>

#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/text_scale.h"
#include "platform/ui/theme.h"
#include "weather/cloud_profile/core/cloud_profile_layout.h"

namespace orvane::weather {
namespace {

// Width over height of the compact form: a width of 360 gives a height of 267, the same as its
// size hint.
constexpr double kAspect = 1.35;
constexpr int kButtonGap = 6;
constexpr int kButtonInset = 12;

double pointDistance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

}  // namespace

ChartIconButton::ChartIconButton(std::string icon, QWidget* parent) : QAbstractButton(parent), icon_(std::move(icon)) {
  setCursor(Qt::PointingHandCursor);
  setFixedSize(sizeHint());
}

// The size stays as fixed in the constructor, so swapping the icon moves nothing and a repaint is
// enough.
void ChartIconButton::setIcon(std::string icon) {
  icon_ = std::move(icon);
  update();
}

void ChartIconButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 128));
  painter.drawRoundedRect(rect(), 8, 8);
  // 18 px glyph inside a padding of 5.
  drawIconGlyph(painter, icon_, QPointF(width() / 2.0, height() - 5.0), Qt::white, 18);
}

CloudProfileChart::CloudProfileChart(CloudProfileChartConfig config, QWidget* parent)
    : QWidget(parent), config_(std::move(config)) {
  setObjectName(config_.fullScreen ? "cloudProfileChartFull" : "cloudProfileChartCompact");
  // Empty data stands in for none, because painting, layout and gestures dereference the pointer
  // without a check.
  if (!config_.data) config_.data = std::make_shared<CloudProfileChartData>();
  if (config_.fullScreen) {
    // Qt delivers touch events only to widgets that ask for them. The compact form does not ask,
    // so a finger reaches it as ordinary mouse events and counts as a tap.
    setAttribute(Qt::WA_AcceptTouchEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    zoom_ = new ChartIconButton("zoom_in", this);
    zoom_->setObjectName("cloudProfileZoom");
    connect(zoom_, &QAbstractButton::clicked, this, [this] { toggleZoom(); });
    close_ = new ChartIconButton("close", this);
    close_->setObjectName("cloudProfileClear");
    connect(close_, &QAbstractButton::clicked, this, [this] { clearSelection(); });
  } else {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Without this flag the parent layout would not ask heightForWidth, and the chart would lose
    // its proportions.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setCursor(Qt::PointingHandCursor);
  }
  changed();
}

void CloudProfileChart::setData(std::shared_ptr<const CloudProfileChartData> data) {
  // Null leaves the last picture standing, so a slider step without chart data does not blank the
  // chart. Selection and zoom in state_ are kept either way.
  if (data) config_.data = std::move(data);
  update();
}

double CloudProfileChart::fontSize() const { return chartFontSize(common::textScaleOf(this), config_.fullScreen); }

CloudProfileLayout CloudProfileChart::chartLayout() const {
  // Worked out on each call from the current size, font and zoom, so gestures are measured in the
  // same frame that painting uses.
  return buildCloudProfileLayout(*config_.data, width(), height(), fontSize(), config_.fullScreen, state_.zoomed);
}

int CloudProfileChart::heightForWidth(int width) const { return static_cast<int>(std::lround(width / kAspect)); }

QSize CloudProfileChart::sizeHint() const { return config_.fullScreen ? QSize(900, 560) : QSize(360, 267); }

void CloudProfileChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (!config_.fullScreen) {
    QPainterPath clip;
    // Only the compact form has rounded corners; full screen paints up to its edges.
    clip.addRoundedRect(QRectF(rect()), 14, 14);
    painter.setClipPath(clip);
  }
  CloudProfilePainter chart;
  chart.data = config_.data;
  chart.layout = chartLayout();
  chart.messages = common::appLocalizationsOf(this);
  chart.fontSize = fontSize();
  // While the sunbeam is being moved, its own angle and time take the place of the loaded altitude
  // and drawing time, so the picture follows the finger before the planning time changes.
  chart.sunAltitude = state_.sunbeamAngle.value_or(config_.data->sunAltitude);
  chart.timeLabel = QString::fromStdString(
      common::formatClockTime(common::formatContextOf(this), state_.sunbeamTime.value_or(config_.data->drawingTime)));
  chart.hintHidden = !config_.fullScreen;
  chart.selectedY = state_.baseLineY;
  chart.selectedX = state_.markerX;
  if (state_.selectedCover) chart.coverText = QString::number(*state_.selectedCover);
  chart.touchPoint = state_.selectedPoint;
  chart.hitCells = &state_.cellHits;
  chart.accent = platform::ui::Theme::of(this).colors().accent;
  chart.paintCloudProfile(painter, QSizeF(size()));
}

void CloudProfileChart::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeButtons();
}

void CloudProfileChart::placeButtons() {
  // The two buttons are created together and only in full screen, so this one check covers both.
  if (!zoom_) return;
  const bool selection = state_.baseLineY || state_.markerX || state_.selectedPoint;
  close_->setVisible(selection);
  const int bottom = height() - kButtonInset - zoom_->height();
  // The buttons are placed from the right edge inwards. In a chart 900 wide that edge is at 888;
  // with a selection the close button ends there and zoom ends 6 px to the left of it, otherwise
  // zoom takes the corner itself.
  int right = width() - kButtonInset;
  if (selection) {
    close_->move(right - close_->width(), bottom);
    right -= close_->width() + kButtonGap;
  }
  zoom_->move(right - zoom_->width(), bottom);
}

// Has to follow every change to state_: the icon depends on the zoom, the close button on the
// selection, and the picture on both.
void CloudProfileChart::changed() {
  if (zoom_) zoom_->setIcon(state_.zoomed ? "zoom_out" : "zoom_in");
  placeButtons();
  update();
}

void CloudProfileChart::toggleZoom() {
  toggleChartZoom(state_);
  changed();
}

void CloudProfileChart::clearSelection() {
  clearChartSelection(state_);
  changed();
}

void CloudProfileChart::beginGesture(QPointF point, int pointers) {
  if (!config_.fullScreen) return;
  pointers_ = pointers;
  // A touch that begins with two fingers is a pinch and starts no selection.
  if (pointers == 1) startChartGesture(state_, chartLayout(), point);
  changed();
}

void CloudProfileChart::updateGesture(QPointF point, int pointers, double scale) {
  if (!config_.fullScreen) return;
  pointers_ = std::max(pointers_, pointers);
  if (pointers >= 2) {
    // The scale is relative to the start of the pinch. Fingers 100 px apart that spread to 120
    // give 1.2 and zoom in; closing to 110 gives 1.1 and zooms out again. Steps that leave the
    // zoom as it is return without a repaint.
    const bool wanted = scale > 1.15;
    if (wanted == state_.zoomed) return;
    scaleChartGesture(state_, scale);
  } else {
    const CloudProfileChartData& data = *config_.data;
    const auto findTime = [this, &data](double angle) {
      return findSunbeamTime(angle, data.eventTime, [this](const base::DateTime& t) {
        return config_.sunAltitudeAt ? config_.sunAltitudeAt(t) : 0.0;
      });
    };
    // The search stays empty when no Sun altitude is available, so the gesture code receives no
    // function instead of one that would answer from a constant 0°.
    std::function<base::DateTime(double)> search;
    if (config_.sunAltitudeAt) search = findTime;
    updateChartGesture(state_, chartLayout(), data, point, search);
  }
  changed();
}

void CloudProfileChart::endGesture() {
  if (!config_.fullScreen) return;
  pointers_ = 0;
  // Cleared so that the next pinch measures its own starting distance.
  startDistance_ = 0;
  const std::optional<base::DateTime> time = endChartGesture(state_);
  // Setting the time here and not at each move means one change of the app's planning time per
  // drag.
  if (time && config_.setPlanningTime) config_.setPlanningTime(*time);
  changed();
}

void CloudProfileChart::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  // Set in the compact form too, where beginGesture does nothing, because the release needs it to
  // recognise a tap.
  pressed_ = true;
  beginGesture(event->position(), 1);
}

void CloudProfileChart::mouseMoveEvent(QMouseEvent* event) {
  if (pressed_) updateGesture(event->position(), 1, 1);
}

void CloudProfileChart::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressed_ || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  pressed_ = false;
  if (!config_.fullScreen) {
    // Moving off the chart before letting go cancels the tap.
    if (rect().contains(event->position().toPoint()) && config_.onTap) config_.onTap();
    return;
  }
  endGesture();
}

bool CloudProfileChart::event(QEvent* event) {
  const QEvent::Type type = event->type();
  if (config_.fullScreen &&
      (type == QEvent::TouchBegin || type == QEvent::TouchUpdate || type == QEvent::TouchEnd)) {
    auto* touch = static_cast<QTouchEvent*>(event);
    const QList<QEventPoint>& points = touch->points();
    const int count = static_cast<int>(points.size());
    // An event without points also ends the gesture, which keeps the reads of points[0] below
    // within the list.
    if (type == QEvent::TouchEnd || count == 0) {
      endGesture();
    } else if (type == QEvent::TouchBegin) {
      if (count >= 2) startDistance_ = pointDistance(points[0].position(), points[1].position());
      beginGesture(points[0].position(), count);
    } else {
      // When the second finger lands after the first, the begin event had only one point to
      // measure. The distance then comes from where the two fingers were pressed.
      if (count >= 2 && startDistance_ <= 0) startDistance_ = pointDistance(points[0].pressPosition(), points[1].pressPosition());
      // With one finger, or two pressed at the same spot, the scale is 1, which avoids a division
      // by zero.
      const double scale = count >= 2 && startDistance_ > 0
                               ? pointDistance(points[0].position(), points[1].position()) / startDistance_
                               : 1;
      updateGesture(points[0].position(), count, scale);
    }
    // Accepting the begin event makes Qt send the updates and the end here, and keeps it from also
    // turning the touch into mouse events that would run the gesture twice.
    event->accept();
    return true;
  }
  return QWidget::event(event);
}

}  // namespace orvane::weather
