/*
 * Shows a time-of-day strip or a calendar strip, depending on the slider mode, with a step button
 * at each end and a legend below, and turns mouse and touch input into operations on the shared
 * panel state. A paint first hands the current place to that state, then builds the one painter
 * that fits the mode, draws it under the mode transition and adds the legend. The drag, tap, pinch
 * and step code does not repaint; listeners registered in the constructor do that when the state
 * changes. Several methods add up the same row heights, so these sums must stay in agreement.
 */
#include "home/date_time/strip/ui/time_strip_view.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolTip>
#include <QTouchEvent>
#include <algorithm>
#include <cmath>

#include "common/context/planning_context.h"
#include "common/format/view_format_context.h"
#include "common/format/date_formatters.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/ephemeris_settings.h"
#include "common/settings/theme_state.h"
#include "common/widgets/controls/view_texts.h"
#include "common/widgets/device/device_buttons.h"
#include "home/date_time/date_time_panel_settings.h"
#include "home/date_time/day_events/followed_sky_target.h"
#include "home/date_time/date_time_panel_state.h"
#include "home/date_time/strip/core/strip_gestures.h"
#include "home/date_time/strip/panel_strip_data.h"
#include "home/date_time/strip/strip_modes.h"
#include "home/date_time/strip/time_strip_operations.h"
#include "home/date_time/strip/ui/calendar_strip_painter.h"
#include "home/date_time/strip/ui/strip_text.h"
#include "home/date_time/strip/ui/time_of_day_strip_painter.h"
#include "home/date_time/time_slider_state.h"
#include "map/overlays/day_night/core/sky_colour.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::home {

namespace {

constexpr double kRowInset = 4;
constexpr double kButtonSize = 26;
const QColor kNightSwatch = QColor::fromRgb(0x0E1B33);
const QColor kTargetColour = QColor::fromRgb(0xFFD84D);

// A 26 px ink button with a 22 px chevron.
class StepButton : public common::InkButton {
 public:
  StepButton(const char* icon, QString tooltip, std::function<void()> onPressed, QWidget* parent)
      : InkButton(std::move(onPressed), std::move(tooltip), parent), icon_(icon) {
    setFixedSize(static_cast<int>(kButtonSize), static_cast<int>(kButtonSize));
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath ink;
    ink.addEllipse(QRectF(rect()));
    paintInk(painter, ink);
    platform::ui::paintMaterialIcon(painter, QRectF(rect()), icon_,
                                    common::toQColor(common::currentPalette().dimText), 22);
  }

 private:
  // Only the pointer is kept, so the icon name must outlive the button; the view passes string
  // literals, which do.
  const char* icon_;
};

// The followed sky object at the planning place, if any.
std::optional<FollowedSkyTarget> followedTargetNow() {
  const common::SkyBodyPositions& positions = common::PlanningContext::instance().skyBodyPositions();
  return followedSkyTarget(positions.latitude(), positions.longitude());
}

// fromRgba keeps the alpha byte of the map's colour, which fromRgb would replace with full
// opacity. timeOfDayPainter hands this function to the painter as a callback.
QColor skyColour(double sunAltitude) { return QColor::fromRgba(map::skyColourForAltitude(sunAltitude).argb()); }

std::string localeNameOf(const QWidget* view) {
  try {
    return common::formatContextOf(view).localeName;
  } catch (const std::logic_error&) {
    // A view outside the application's scopes (a test) reads the default locale.
    return "en";
  }
}

bool uses24HourClockFor(const QWidget* view) {
  try {
    return common::uses24HourClock(common::formatContextOf(view));
  } catch (const std::logic_error&) {
    return common::platformUses24HourClock();
  }
}

// One legend item: its swatch kind, colour and text.
struct LegendItem {
  enum class Swatch { bar, night, dot } swatch;
  QColor colour;
  QString label;
};

}  // namespace

// The view keeps references to the state and its strip data, so both must outlive it. The buttons
// are Qt children and are deleted with the view.
TimeStripView::TimeStripView(DateTimePanelState& state, QWidget* parent)
    : QWidget(parent), state_(state), data_(panelStripData(state)) {
  setObjectName(QStringLiteral("home.datetime.slider"));
  setAttribute(Qt::WA_AcceptTouchEvents);
  // The drag code reads elapsed times from this timer, so it has to run before the first mouse
  // press.
  clock_.start();
  minus_ = new StepButton("chevron_left", QStringLiteral("\u22121"), [this] { step(-1); }, this);
  plus_ = new StepButton("chevron_right", QStringLiteral("+1"), [this] { step(1); }, this);
  minus_->setObjectName(QStringLiteral("minus"));
  plus_->setObjectName(QStringLiteral("plus"));
  const auto repaint = [this] { update(); };
  common::PlanningContext& context = common::PlanningContext::instance();
  listening_.push_back(state_.updates.addListener(repaint));
  listening_.push_back(state_.modeTransition.addListener(repaint));
  listening_.push_back(state_.slider().addListener([this] {
    updateGeometry();
    update();
  }));
  listening_.push_back(context.clock().addListener(repaint));
  listening_.push_back(context.skyBodyPositions().addListener(repaint));
  listening_.push_back(common::EphemerisSettings::instance().addListener(repaint));
  platform::ui::Theme::repaintOnChange(this);
}

TimeStripView::~TimeStripView() = default;

double TimeStripView::bodyFontSize() const { return platform::ui::Theme::of(this).baseFontSize(); }

double TimeStripView::labelRowHeight() const { return std::max(20.0, bodyFontSize() * 0.85 * 1.35 + 5); }

// Takes the width of a sample text in the label font and adds padding. Zeros serve as sample
// digits, so year and day cells keep their width as the date moves; month cells use the widest of
// the twelve localised names.
double TimeStripView::cellWidth() const {
  const SliderMode mode = state_.slider().sliderMode();
  const QFontMetricsF metrics(stripLabelFont(bodyFontSize() * 0.82, QFont::DemiBold));
  double sample = 0;
  if (mode == SliderMode::year) {
    sample = metrics.horizontalAdvance(QStringLiteral("0000"));
  } else if (mode == SliderMode::month) {
    const std::string locale = localeNameOf(this);
    for (int month = 1; month <= 12; ++month) {
      const QString name = QString::fromStdString(formatStripTime(locale, "MMM", base::DateTime::local(2020, month, 1)));
      sample = std::max(sample, metrics.horizontalAdvance(name));
    }
  } else {
    sample = metrics.horizontalAdvance(QStringLiteral("00"));
  }
  return sample + (mode == SliderMode::day ? 15 : 24);
}

// Includes the 2 px gap that paintEvent leaves above the legend. The font and the 14 px minimum
// must match paintLegend, or the text would not fit the reserved height.
double TimeStripView::legendHeight() const {
  const QFontMetricsF metrics(stripLabelFont(bodyFontSize() * 0.85 * 0.9, QFont::Normal));
  return 2 + std::max(14.0, metrics.height());
}

// With a 20 px label row and a 14 px legend line this is 4 + 20 + 36 + 16 + 4 = 80. The legend's
// space is kept in the month and year modes too, which draw none, so the height does not depend on
// the mode.
int TimeStripView::heightForWidth(int /*width*/) const {
  return static_cast<int>(std::ceil(kRowInset + labelRowHeight() + 36 + legendHeight() + kRowInset));
}

QSize TimeStripView::sizeHint() const { return {360, heightForWidth(360)}; }

void TimeStripView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeButtons();
}

// The buttons lie over the ends of the strip, which paintEvent draws at full width. With a 20 px
// label row the top is 4 + 25 - 7 = 22. The max keeps the right button at x = 0 or more in a very
// narrow view.
void TimeStripView::placeButtons() {
  const int top = static_cast<int>(std::lround(kRowInset + (labelRowHeight() + 30) / 2 - 7));
  minus_->move(0, top);
  plus_->move(std::max(0, width() - static_cast<int>(kButtonSize)), top);
}

// Returns nothing in the calendar modes. calendarPainter tests the same condition the other way
// round, so exactly one of the two yields a painter for a given mode.
std::optional<TimeOfDayStripPainter> TimeStripView::timeOfDayPainter() const {
  const SliderMode mode = state_.slider().sliderMode();
  if (!isTimeOfDayMode(mode)) return std::nullopt;
  common::PlanningContext& context = common::PlanningContext::instance();
  TimeOfDayStripPainter painter;
  painter.centreTime = stripWallClock(context.currentPlanningTime());
  painter.window = stripWindowForMode(mode);
  painter.tickPlan = stripTickPlan(mode);
  painter.days = data_.daySource();
  painter.dataRevision = state_.paintRevision;
  painter.labelRowHeight = labelRowHeight();
  painter.localeName = localeNameOf(this);
  painter.uses24HourClock = uses24HourClockFor(this);
  painter.bodyFontSize = bodyFontSize();
  if (const std::optional<FollowedSkyTarget> target = followedTargetNow()) painter.followedTargetKey = target->key();
  painter.currentSunAltitude = context.skyBodyPositions().numbers().sunAltitude;
  painter.now = stripWallClock(base::DateTime::now());
  painter.skyColour = skyColour;
  return painter;
}

std::optional<CalendarStripPainter> TimeStripView::calendarPainter() const {
  const SliderMode mode = state_.slider().sliderMode();
  if (isTimeOfDayMode(mode)) return std::nullopt;
  CalendarStripPainter painter;
  painter.centreDate = stripWallClock(common::PlanningContext::instance().currentPlanningTime());
  painter.unit = calendarUnitOf(mode);
  painter.cellOffset = state_.coarseOffset;
  painter.days = data_.daySource();
  painter.dataRevision = state_.paintRevision;
  painter.cellWidth = cellWidth();
  painter.localeName = localeNameOf(this);
  painter.bodyFontSize = bodyFontSize();
  const DateTimePanelSettings& settings = dateTimePanelSettings();
  // Points into the shared settings instead of copying the image, so the painter must not outlast
  // the stored symbol. It is null until the load has finished.
  painter.moonSymbol = settings.moonSymbol ? &*settings.moonSymbol : nullptr;
  return painter;
}

// Runs during a paint, so it only queues the load: the zero timer reads the picture from the event
// loop afterwards. The loading flag is set before queueing, so repaints in the meantime do not
// queue a second load.
void TimeStripView::loadMoonSymbolIfNeeded() {
  DateTimePanelSettings& settings = dateTimePanelSettings();
  if (settings.moonSymbol || settings.moonSymbolLoading) return;
  settings.moonSymbolLoading = true;
  // The callback does not capture the view, which may be gone when it runs. The flag tells whether
  // the state still exists before its raw pointer is used.
  const std::weak_ptr<const bool> alive = state_.aliveFlag();
  DateTimePanelState* state = &state_;
  QTimer::singleShot(0, [alive, state] {
    QImage image(QStringLiteral(":/images/moon_s.png"));
    // A missing picture stays missing: the strip draws plain discs.
    if (image.isNull()) return;
    DateTimePanelSettings& loaded = dateTimePanelSettings();
    loaded.moonSymbol = std::move(image);
    loaded.moonSymbolLoading = false;
    const std::shared_ptr<const bool> shown = alive.lock();
    // The image is stored even when the panel is gone, as it belongs to the shared settings; only
    // the redraw needs a live state.
    if (shown && *shown) state->markChanged();
  });
}

void TimeStripView::paintEvent(QPaintEvent* /*event*/) {
  common::PlanningContext& context = common::PlanningContext::instance();
  const common::SkyBodyPositions& positions = context.skyBodyPositions();
  state_.updatePlace(positions.latitude(), positions.longitude());
  const SliderMode mode = state_.slider().sliderMode();
  if (mode == SliderMode::day) loadMoonSymbolIfNeeded();

  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double w = std::max(0, width());
  const double stripHeight = labelRowHeight() + 36;
  const QRectF strip(0, kRowInset, w, stripHeight);
  painter.save();
  painter.setClipRect(rect());
  painter.translate(strip.topLeft());
  // The mode transition zooms the strip in about its centre while it fades in.
  const double t = platform::ui::CubicCurve(0, 0, 0.58, 1).transform(state_.modeTransition.value());
  const double scale = modeTransitionScale(state_.modeTransitionStartScale, t);
  // Moving the origin to the centre, scaling and moving back keeps the centre fixed: in a 360 by
  // 56 strip the point (180, 28) stays put at any scale.
  painter.translate(w / 2, stripHeight / 2);
  painter.scale(scale, scale);
  painter.translate(-w / 2, -stripHeight / 2);
  painter.setOpacity(modeTransitionOpacity(t));
  if (const auto timeOfDay = timeOfDayPainter()) {
    timeOfDay->paint(painter, QSizeF(w, stripHeight));
  } else if (const auto calendar = calendarPainter()) {
    // Hands the width the cells are drawn with to the shared strip data; in the time-of-day modes
    // the old value stays.
    data_.cellWidth = calendar->cellWidth;
    calendar->paint(painter, QSizeF(w, stripHeight));
  }
  // Drops the clip, the scale and the opacity, so the legend neither zooms nor fades.
  painter.restore();
  paintLegend(painter, kRowInset + stripHeight + 2);
}

// Collects the items of the mode, measures them, then draws them from left to right. The month and
// year modes collect none and return early, which also keeps items.size() - 1 from wrapping below
// zero.
void TimeStripView::paintLegend(QPainter& painter, double top) {
  const common::ThemePalette& palette = common::currentPalette();
  const QColor labelColour = stripLabelColour();
  const QFont font = stripLabelFont(platform::ui::Theme::of(this).baseFontSize() * 0.85 * 0.9, QFont::Normal);
  const QFontMetricsF metrics(font);
  const double lineHeight = std::max(14.0, metrics.height());
  const SliderMode mode = state_.slider().sliderMode();
  std::vector<LegendItem> items;
  if (isTimeOfDayMode(mode)) {
    items = {{LegendItem::Swatch::bar, common::toQColor(palette.sun), common::cardsText(this, "body_sun", "Sun")},
             {LegendItem::Swatch::bar, common::toQColor(palette.moon), common::cardsText(this, "body_moon", "Moon")},
             {LegendItem::Swatch::bar, common::toQColor(palette.milkyWayCore), common::cardsText(this, "text_mwc", "MWC")}};
    if (const std::optional<FollowedSkyTarget> target = followedTargetNow()) {
      items.push_back({LegendItem::Swatch::bar, kTargetColour, QString::fromStdString(target->label())});
    }
    items.push_back({LegendItem::Swatch::night, kNightSwatch, common::cardsText(this, "text_night", "Night")});
  } else if (mode == SliderMode::day) {
    const QString label = common::cardsText(this, "text_new_moon", "New Moon") + QStringLiteral(" / ") +
                          common::cardsText(this, "lunar_exposure_phase_quarter", "Quarter") + QStringLiteral(" / ") +
                          common::cardsText(this, "text_full_moon", "Full Moon");
    items = {{LegendItem::Swatch::dot, common::toQColor(palette.text), label}};
  }
  if (items.empty()) return;
  // Widths of the items: swatch, 4 px, label.
  const auto swatchWidth = [](const LegendItem& item) {
    return item.swatch == LegendItem::Swatch::bar ? 2.0 : item.swatch == LegendItem::Swatch::night ? 8.0 : 4.0;
  };
  // Three bars and a night swatch take 14 px, the four gaps before labels 16 and the three gaps
  // between items 48. With 162 px of label text the total is 240, so in a 360 px view x starts at
  // 60.
  double total = 0;
  for (const LegendItem& item : items) total += swatchWidth(item) + 4 + metrics.horizontalAdvance(item.label);
  total += 16.0 * static_cast<double>(items.size() - 1);
  const bool single = items.size() == 1;
  double x = single ? 8 : std::max(8.0, (width() - total) / 2);
  const double middle = top + lineHeight / 2;
  painter.setFont(font);
  for (const LegendItem& item : items) {
    // Needed on each pass, since the label of the item before leaves a pen set that would outline
    // this swatch.
    painter.setPen(Qt::NoPen);
    switch (item.swatch) {
      case LegendItem::Swatch::bar:
        painter.setBrush(item.colour);
        painter.drawRoundedRect(QRectF(x, middle - 7, 2, 14), 1, 1);
        break;
      case LegendItem::Swatch::night: {
        painter.setBrush(item.colour);
        painter.drawEllipse(QRectF(x, middle - 4, 8, 8));
        QColor ring = labelColour;
        ring.setAlphaF(ring.alphaF() * 0.5f);
        painter.setPen(QPen(ring, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(x + 0.5, middle - 3.5, 7, 7));
        break;
      }
      case LegendItem::Swatch::dot:
        painter.setBrush(item.colour);
        painter.drawEllipse(QRectF(x, middle - 2, 4, 4));
        break;
    }
    x += swatchWidth(item) + 4;
    const double textWidth = metrics.horizontalAdvance(item.label);
    painter.setPen(labelColour);
    painter.drawText(QRectF(x, top, textWidth + 1, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, item.label);
    x += textWidth + 16;
  }
}

void TimeStripView::step(int direction) { platform::runDetached(pressStepButton(state_, direction)); }

void TimeStripView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = true;
  dragging_ = false;
  pressPoint_ = lastPoint_ = event->position();
  history_.clear();
  history_.emplace_back(clock_.elapsed(), event->position());
  stripDragStart(state_, event->globalPosition());
  dragging_ = true;
}

void TimeStripView::mouseMoveEvent(QMouseEvent* event) {
  if (!pressed_) return;
  const QPointF delta = event->position() - lastPoint_;
  lastPoint_ = event->position();
  history_.emplace_back(clock_.elapsed(), event->position());
  // Keeps the latest 8 samples, oldest first; mouseReleaseEvent relies on that order.
  if (history_.size() > 8) history_.erase(history_.begin());
  stripDragUpdate(state_, delta, width());
}

void TimeStripView::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressed_ || event->button() != Qt::LeftButton) return;
  pressed_ = false;
  // Read before stripDragEnd, so that ending the drag cannot affect it. An empty drag mode here
  // lets the release count as a tap.
  const bool decided = state_.stripDragMode.has_value();
  // The velocity over the last 100 ms of the drag.
  QPointF velocity;
  const qint64 now = clock_.elapsed();
  // Takes the oldest sample that is at most 100 ms old, for the longest baseline. With samples at
  // 880, 930 and 980 ms and a release at 1000, the one at 930 counts: 35 px in 70 ms give 500
  // px/s. A pointer held still for longer than that leaves the velocity at zero, and now > time
  // avoids a division by zero.
  for (const auto& [time, point] : history_) {
    if (now - time <= 100 && now > time) {
      velocity = (event->position() - point) / (static_cast<double>(now - time) / 1000.0);
      break;
    }
  }
  stripDragEnd(state_, velocity, width());
  const double stripBottom = kRowInset + labelRowHeight() + 36 + legendHeight();
  if (!decided && event->position().y() <= stripBottom) stripTap(state_, event->position().x(), width());
}

// Touch and tooltip events are handled here because QWidget has no separate handlers for them.
// Other events, mouse events included, go to QWidget::event, which calls the handlers above.
bool TimeStripView::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate: {
      auto* touch = static_cast<QTouchEvent*>(event);
      const auto& points = touch->points();
      if (points.size() >= 2) {
        const double distance = QLineF(points[0].position(), points[1].position()).length();
        // The base distance is taken once per gesture and the factor is relative to it, not to the
        // last update: fingers that start 120 px apart and reach 180 give 1.5. The minimum of 1
        // avoids a division by zero when both points coincide.
        if (!pinchStart_) pinchStart_ = std::max(distance, 1.0);
        stripPinchUpdate(state_, static_cast<int>(points.size()), distance / *pinchStart_);
      }
      event->accept();
      return true;
    }
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
      pinchStart_.reset();
      event->accept();
      return true;
    case QEvent::ToolTip: {
      auto* help = static_cast<QHelpEvent*>(event);
      const double legendTop = kRowInset + labelRowHeight() + 36;
      if (state_.slider().sliderMode() == SliderMode::day && help->pos().y() >= legendTop) {
        QToolTip::showText(help->globalPos(),
                           common::cardsText(this, "calx_legend_major_phase",
                                     "Main phase day \u2014 new moon, first quarter, full moon or last quarter"),
                           this);
      } else {
        QToolTip::hideText();
      }
      return true;
    }
    default:
      return QWidget::event(event);
  }
}

}  // namespace orvane::home
