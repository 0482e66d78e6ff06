/*
 * Draws a station's height over time and lets the user move, zoom and inspect it. Mouse and touch
 * events on the chart area are reduced to a finger count, a centre x and a spread ratio, which the
 * chart hands to its window object. When a gesture changes the window, rebuild() reads it again
 * and renews the read-out, the painter inputs and the range text. The window holds the view state,
 * so it must be set before rebuild() runs. The layout is chosen once, at construction, by whether
 * a landscape header is given.
 */
#include "aerospace/satellites/ui/station_oem_height_chart.h"

#include <QBoxLayout>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>
#include <algorithm>
#include <cmath>

#include "aerospace/satellites/ui/station_height_header.h"
#include "common/format/date_formatters.h"
#include "common/format/ephemeris_formats.h"
#include "common/format/icu_date_text.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/theme_state.h"
#include "common/widgets/controls/themed_text.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

namespace {

// Rounds down to whole milliseconds: 1500.7 gives 1500 and -0.5 gives -1, where the cast alone
// would cut towards zero and give 0.
base::DateTime instantOfMs(double ms) {
  return base::DateTime::fromMillisecondsSinceEpoch(static_cast<std::int64_t>(std::floor(ms)), true);
}

}  // namespace

std::string chartTimeLabel(const common::FormatContext& context, const base::DateTime& instant, double spanSeconds) {
  const base::DateTime local = instant.toLocal();
  const icu::Locale locale = common::icuLocale(context.localeName);
  const std::string monthDay =
      common::formatWallClock(locale, common::skeletonPattern(locale, "Md"), base::WallClock::of(local));
  // The limit is strict: a span of exactly 172800 s still gets the time on a second line, 172801 s
  // the date alone.
  if (spanSeconds > 172'800) return monthDay;
  return monthDay + "\n" + common::formatClockTime(context, local);
}

// Both callbacks are called without a check, so neither may be empty.
StationHeightChartArea::StationHeightChartArea(Gesture onGesture, std::function<void()> onEnd, QWidget* parent)
    : QWidget(parent), onGesture_(std::move(onGesture)), onEnd_(std::move(onEnd)) {
  setObjectName("station_oem_chart_gesture");
  // Qt delivers touch events just to widgets with this attribute; without it event() would see no
  // fingers and two-finger zoom would be lost.
  setAttribute(Qt::WA_AcceptTouchEvents);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setMinimumHeight(120);
  platform::ui::Theme::repaintOnChange(this);
}

void StationHeightChartArea::setPainterInputs(map::StationHeightChartPainter painter) {
  // Compared before painter_ is replaced. The new inputs are stored even when nothing changed
  // enough to repaint, so a later paint for another reason uses the newest ones.
  const bool changed = painter.shouldRepaint(painter_);
  painter_ = std::move(painter);
  if (changed) {
    ++repaintRequests_;
    update();
  }
}

void StationHeightChartArea::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter_.paint(painter, size());
}

void StationHeightChartArea::mousePressEvent(QMouseEvent* event) {
  // A press is passed on as the start of a one-finger gesture at scale 1, so the chart needs no
  // separate path for the mouse.
  onGesture_(1, event->position().x(), 1, true);
}

void StationHeightChartArea::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) onGesture_(1, event->position().x(), 1, false);
}

void StationHeightChartArea::mouseReleaseEvent(QMouseEvent*) { onEnd_(); }

// Touches return without reaching QWidget::event, which would ignore the begin event. Left
// accepted, the touch keeps sending updates here and Qt makes no mouse events from it, which would
// run the gesture twice.
bool StationHeightChartArea::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
      auto* touch = static_cast<QTouchEvent*>(event);
      std::vector<double> xs;
      for (const QEventPoint& p : touch->points()) {
        // A finger just lifted is still listed in the event, marked as released. Skipping it makes
        // the count drop from 2 to 1 at once.
        if (p.state() != QEventPoint::Released) xs.push_back(p.position().x());
      }
      // The empty test also guards the division and the dereferences below. Setting the count to 0
      // makes the next touch differ from it and so begin a new gesture.
      if (event->type() == QEvent::TouchEnd || xs.empty()) {
        touchCount_ = 0;
        onEnd_();
        return true;
      }
      // The focal point is the mean x. Fingers at 100 and 300 give focal 200 and spread 200; moved
      // to 50 and 350 they keep focal 200, and the spread of 300 gives scale 300 / 200 = 1.5.
      double focal = 0;
      for (const double x : xs) focal += x;
      focal /= static_cast<double>(xs.size());
      const auto [lo, hi] = std::minmax_element(xs.begin(), xs.end());
      const double spread = *hi - *lo;
      const int count = static_cast<int>(xs.size());
      // A new finger count starts the gesture afresh, like a new scale gesture.
      const bool start = count != touchCount_;
      if (start) touchStartSpread_ = spread;
      touchCount_ = count;
      // The start spread is 0 for one finger and for two fingers straight above each other; the
      // scale then stays 1 instead of dividing by zero.
      const double scale = touchStartSpread_ > 0 ? spread / touchStartSpread_ : 1;
      onGesture_(count, focal, scale, start);
      return true;
    }
    default: return QWidget::event(event);
  }
}

// The window is built from the member because the parameter has already been moved from, which
// relies on ephemeris_ being declared before window_. The vectors pointer must not be null.
StationOemHeightChart::StationOemHeightChart(OemEphemeris ephemeris, QWidget* landscapeHeader,
                                             std::function<base::DateTime()> clock, QWidget* parent)
    : QWidget(parent), ephemeris_(std::move(ephemeris)), clock_(std::move(clock)), window_(ephemeris_.vectors) {
  // Made once, with one sample per vector in the same order, so the window's selected index also
  // fits the samples. Later painters share this list.
  auto samples = std::make_shared<std::vector<map::HeightChartSample>>();
  for (const OemStateVector& v : *ephemeris_.vectors) samples->push_back({v.epoch, orbitAltitudeKm(v.x, v.y, v.z)});
  samples_ = std::move(samples);
  landscape_ = landscapeHeader != nullptr;

  area_ = new StationHeightChartArea(
      [this](int n, double x, double s, bool start) { onGesture(n, x, s, start); }, [this] { window_.gestureEnd(); },
      this);
  const auto cards = l10n::cards::Messages(*common::appLocalizationsOf(parent ? parent : this));
  hint_ = new common::ThemedText(QString::fromStdString(cards.stationTransitsOemChartGestureHint()),
                                 {.sizeFactor = 0.85,
                                  .color = [](const platform::ui::ThemeColors& c) { return c.dimText; },
                                  .alignment = Qt::AlignHCenter},
                                 this);
  range_ = new common::ThemedText(QString(),
                                  {.sizeFactor = 0.85,
                                   .color = [](const platform::ui::ThemeColors& c) { return c.dimText; },
                                   .alignment = Qt::AlignHCenter,
                                   .maxLines = landscape_ ? 8 : 4},
                                  this);
  // Stays empty until rebuild() puts the first read-out in it. Both layouts place this slot, so
  // rebuild() need not know which one is in use.
  readoutSlot_ = new QVBoxLayout;
  readoutSlot_->setContentsMargins(0, 0, 0, 0);

  if (!landscape_) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(readoutSlot_);
    column->addSpacing(6);
    column->addWidget(area_, 1);
    column->addSpacing(6);
    column->addWidget(hint_);
    column->addSpacing(3);
    column->addWidget(range_);
  } else {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* side = side_ = new QWidget(this);
    side->setFixedWidth(200);
    side->setObjectName("station_oem_chart_landscape_controls");
    auto* sideColumn = new QVBoxLayout(side);
    sideColumn->setContentsMargins(0, 0, 0, 0);
    sideColumn->setSpacing(0);
    // The side column takes ownership of the header, which is therefore deleted together with the
    // chart.
    landscapeHeader->setParent(side);
    sideColumn->addWidget(landscapeHeader);
    sideColumn->addSpacing(8);
    sideColumn->addLayout(readoutSlot_);
    sideColumn->addStretch(1);
    sideColumn->addWidget(hint_);
    sideColumn->addSpacing(5);
    sideColumn->addWidget(range_);
    row->addWidget(side);
    row->addSpacing(10);
    row->addWidget(area_, 1);
  }
  // Comes last because rebuild() reads the window and fills the widgets made above.
  window_.resetChartWindow(static_cast<double>(clock_().millisecondsSinceEpoch()));
  rebuild();
}


QString StationOemHeightChart::selectedTimeText() const {
  const auto cards = l10n::cards::Messages(*common::appLocalizationsOf(this));
  const common::FormatContext context = common::formatContextOf(this);
  const base::DateTime local = window_.selected().epoch.toLocal();
  return QString::fromStdString(cards.stationTransitsOemChartSelectedTime(
      common::formatDisplayDate(context, local), common::formatTimeWithSeconds(context, local)));
}

QString StationOemHeightChart::rangeText() const {
  const auto cards = l10n::cards::Messages(*common::appLocalizationsOf(this));
  const common::FormatContext context = common::formatContextOf(this);
  const std::string range = cards.stationTransitsOemChartRange(
      common::formatLocaleDecimal(context, window_.minimumHeightKm(), 1),
      common::formatLocaleDecimal(context, window_.maximumHeightKm(), 1),
      common::formatDisplayDate(context, ephemeris_.startTime.toLocal()),
      common::formatDisplayDate(context, ephemeris_.stopTime.toLocal()));
  // The station's numeric value picks the source: 0 takes the second text, a higher value the
  // first. Reordering the enum would change the credit shown.
  const std::string source =
      cards.stationTransitsOemChartSource(static_cast<int>(ephemeris_.station) > 0 ? "CMS/BACC" : "NASA/JSC");
  return QString::fromStdString(range + "  •  " + source);
}

// Reads the clock anew, so the reset goes by the present instant and not by the one at
// construction.
void StationOemHeightChart::resetWindow() {
  window_.resetChartWindow(static_cast<double>(clock_().millisecondsSinceEpoch()));
  rebuild();
}

void StationOemHeightChart::onGesture(int pointerCount, double focalX, double horizontalScale, bool start) {
  // The focal x comes in the chart area's coordinates, so the width must be the area's too, not
  // that of this widget with its side column.
  const double width = area_->width();
  const bool changed = start ? window_.gestureStart(pointerCount, focalX, width)
                             : window_.gestureUpdate(pointerCount, focalX, horizontalScale, width);
  // A two-finger start captures the zoom anchor on its first update.
  if (start && pointerCount >= 2) window_.gestureUpdate(pointerCount, focalX, horizontalScale, width);
  // The extra update's result is not looked at, so a start with two or more fingers rebuilds in
  // any case. Other events that change nothing skip the work.
  if (changed || (start && pointerCount >= 2)) rebuild();
}

void StationOemHeightChart::resizeEvent(QResizeEvent* event) {
  // The side column takes 0.28 of the width, 200 to 240 px.
  if (side_) side_->setFixedWidth(std::clamp(static_cast<int>(0.28 * width()), 200, 240));
  QWidget::resizeEvent(event);
}

void StationOemHeightChart::changeEvent(QEvent* event) {
  // The read-out, axis title and range are finished strings, so they must be made again in the new
  // language.
  if (event->type() == QEvent::LanguageChange) rebuild();
  QWidget::changeEvent(event);
}

// Brings what is shown in line with window_. It makes a new read-out each time but keeps the chart
// area, whose touch state must survive a rebuild in the middle of a gesture.
void StationOemHeightChart::rebuild() {
  const auto cards = l10n::cards::Messages(*common::appLocalizationsOf(this));
  const common::FormatContext context = common::formatContextOf(this);
  const OemStateVector& selected = window_.selected();
  const QString time = selectedTimeText();

  auto* readout = new ChartReadout(
      time,
      QString::fromStdString(
          cards.stationTransitsOemChartSelectedHeight(common::formatLocaleDecimal(context, orbitAltitudeKm(selected.x, selected.y, selected.z), 1))),
      QString::fromStdString(cards.stationTransitsOemChartSelectedSpeed(
          common::formatLocaleDecimal(context, vectorSpeedKmPerSecond(selected), 3))),
      landscape_, [this] { resetWindow(); }, this);
  if (readout_) {
    // replaceWidget() returns the layout item of the old read-out, which now belongs to the
    // caller; the widget itself is not deleted with it.
    delete readoutSlot_->replaceWidget(readout_, readout);
    // Deleted later because the reset callback of this very read-out leads here, and its code may
    // still be running.
    readout_->deleteLater();
  } else {
    readoutSlot_->addWidget(readout);
  }
  readout_ = readout;

  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  map::StationHeightChartPainter painter;
  painter.baseFontSize = theme.baseFontSize();
  painter.samples = samples_;
  painter.windowStart = instantOfMs(window_.windowStart());
  painter.windowEnd = instantOfMs(window_.windowEnd());
  painter.selected = window_.selectedIndex();
  painter.now = clock_().toUtc();
  painter.grid = theme.colors().border;
  painter.line = QColor::fromRgba(common::currentPalette().satellite.value);
  painter.labels = theme.colors().dimText;
  painter.accent = theme.colors().accent;
  painter.background = theme.colors().background;
  painter.nowLine = QColor::fromRgba(common::currentPalette().statusGood.value);
  painter.axisTitle = cards.stationTransitsOemChartAltitudeAxis();
  // The window is in milliseconds: 259,200,000 ms become 259,200 s, three days, which gives
  // date-only ticks.
  const double spanSeconds = (window_.windowEnd() - window_.windowStart()) / 1000.0;
  // Captures by value, since the painter keeps this function and calls it after rebuild() has
  // returned.
  painter.tickLabel = [context, spanSeconds](const base::DateTime& t) { return chartTimeLabel(context, t, spanSeconds); };
  area_->setPainterInputs(std::move(painter));
  // The painted chart has no text a screen reader could find, so the axis title and selected time
  // are given as its name.
  area_->setAccessibleName(QString::fromStdString(cards.stationTransitsOemChartAltitudeAxis()) + ". " + time);
  range_->setText(rangeText());
}

}  // namespace orvane::aerospace
