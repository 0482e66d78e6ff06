/*
 * Paints one day of a tide search page's curve and turns presses and drags on it into planning
 * times. Changes of the planning clock, the page and the search session all lead to follow(),
 * which chooses the day, or none, and shows or hides the strip. Painting and scrubbing both work
 * from that stored day, so they agree on what the horizontal axis covers. A scrub changes the
 * shared planning time, not the widget's own state.
 */
#include "weather/tides/ui/tide_search_day_chart.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/settings/display_settings.h"
#include "platform/ui/theme.h"
#include "weather/tides/tide_search_page_state.h"
#include "weather/tides/ui/height_profile_painter.h"

namespace orvane::weather {
namespace {

constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;

// Until the home screen state exists, the current time stands in for the planning time.
base::DateTime planningTime() {
  return common::isHomeScreenStateCreated() ? common::PlanningContext::instance().currentPlanningTime()
                                            : base::DateTime::now();
}

}  // namespace

// The page is held by reference and must outlive the chart. The session is followed too, because
// its selected hit can decide whether the strip shows.
TideSearchDayChart::TideSearchDayChart(TideSearchPageState& page, bool onlyWhileSelected, QWidget* parent)
    : QWidget(parent), page_(page), onlyWhileSelected_(onlyWhileSelected) {
  setObjectName(QStringLiteral("tideSearchDayChart"));
  setFixedHeight(kHeight);
  setCursor(Qt::PointingHandCursor);
  clockListener_ = common::PlanningContext::instance().clock().addListener([this] { follow(); });
  pageListener_ = page_.changes().addListener([this] { follow(); });
  sessionListener_ = tideSearchSession().addListener([this] { follow(); });
  // Sets the first day and visibility without waiting for a notification.
  follow();
}

std::optional<TideChartWindow> TideSearchDayChart::shownDay(const TideSearchPageState& page,
                                                            const base::DateTime& time) {
  const std::vector<TidePoint>& series = page.series();
  if (series.size() < 2) return std::nullopt;
  const base::DateTime start = localMidnightOf(time);
  const std::int64_t from = start.millisecondsSinceEpoch();
  const std::int64_t to = from + kDayMs;
  // Both ends of the window must be covered: a series that starts at 01:00 or ends at 23:00 of the
  // day gives no window, while one that ends exactly at the closing midnight does.
  if (from < series.front().time.millisecondsSinceEpoch() || to > series.back().time.millisecondsSinceEpoch()) {
    return std::nullopt;
  }
  // Covering the day is not enough, since a sparse series could span it with no points inside; a
  // curve needs two. Points on either midnight count.
  const auto inDay = std::count_if(series.begin(), series.end(), [&](const TidePoint& point) {
    const std::int64_t t = point.time.millisecondsSinceEpoch();
    return t >= from && t <= to;
  });
  if (inDay < 2) return std::nullopt;
  return TideChartWindow{start, base::DateTime::fromMillisecondsSinceEpoch(to, true)};
}

// With a width of 338 the plot is 300 pixels wide, so x = 180 gives (180 - 30) / 300 = 0.5, or
// noon of a day that starts at midnight. A touch in the left gutter gives the start and one past
// the right edge the end.
std::optional<base::DateTime> TideSearchDayChart::scrubTideDayTime(const TideChartWindow& day, double x,
                                                                   double width) {
  const double usable = width - kLeftGutter - kRightMargin;
  // Written as a negation so that a NaN width is refused along with zero and negative ones.
  if (!(usable > 0)) return std::nullopt;
  const double fraction = std::clamp((x - kLeftGutter) / usable, 0.0, 1.0);
  const std::int64_t from = day.start.millisecondsSinceEpoch();
  const std::int64_t span = day.end.millisecondsSinceEpoch() - from;
  return base::DateTime::fromMillisecondsSinceEpoch(from + std::llround(fraction * static_cast<double>(span)), true);
}

// An empty day_ means hidden, and the other methods rely on it: painting and scrubbing return at
// once without one.
void TideSearchDayChart::follow() {
  const bool wanted = !onlyWhileSelected_ || tideSearchSession().selectedIndex.has_value();
  day_ = wanted ? shownDay(page_, planningTime()) : std::nullopt;
  setVisible(day_.has_value());
  update();
}

void TideSearchDayChart::paintEvent(QPaintEvent*) {
  if (!day_) return;
  const std::int64_t from = day_->start.millisecondsSinceEpoch();
  const std::int64_t to = day_->end.millisecondsSinceEpoch();
  const auto inDay = [&](const base::DateTime& t) {
    return t.millisecondsSinceEpoch() >= from && t.millisecondsSinceEpoch() <= to;
  };
  // The painter gets only the points and extremes of the day, with both midnights included as in
  // shownDay().
  std::vector<TidePoint> points;
  for (const TidePoint& point : page_.series()) {
    if (inDay(point.time)) points.push_back(point);
  }
  std::vector<TideExtreme> extremes;
  for (const TideExtreme& extreme : page_.extremes()) {
    if (inDay(extreme.time)) extremes.push_back(extreme);
  }
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const common::FormatContext format = common::formatContextOf(this);
  HeightProfilePainter chart;
  chart.fontBase = theme.baseFontSize();
  chart.samples = std::make_shared<const std::vector<TidePoint>>(std::move(points));
  chart.events = std::move(extremes);
  chart.start = day_->start;
  chart.end = day_->end;
  // The real time and the planning time are passed separately, as the user may have scrubbed away
  // from now.
  chart.now = base::DateTime::now();
  chart.cursor = planningTime();
  chart.usUnits = common::settings::DisplaySettings::instance().unitSystem() == common::settings::UnitSystem::us;
  chart.accentColour = theme.colors().accent;
  chart.borderColour = theme.colors().border;
  chart.dimColour = theme.colors().dimText;
  chart.textColour = theme.colors().text;
  chart.latitude = page_.dataLatitude();
  chart.longitude = page_.dataLongitude();
  // The format is captured by value, so the stored function does not depend on this local
  // variable.
  chart.timeFormatter = [format](const base::DateTime& time) { return common::formatClockTime(format, time.toLocal()); };
  QPainter painter(this);
  chart.paintHeightProfile(painter, size());
}

void TideSearchDayChart::scrubTideDay(double x, double width, bool feedback) {
  if (!day_) return;
  const std::optional<base::DateTime> time = scrubTideDayTime(*day_, x, width);
  // No time comes back when the strip is no wider than its margins, and without the home screen
  // state the planning time is left alone.
  if (!time || !common::isHomeScreenStateCreated()) return;
  common::setPlanningTime(time->toLocal(), feedback);
}

void TideSearchDayChart::mousePressEvent(QMouseEvent* event) { scrubTideDay(event->position().x(), width(), true); }

void TideSearchDayChart::mouseMoveEvent(QMouseEvent* event) {
  // Move events report held buttons through buttons(). The drag passes no feedback, so only the
  // initial press asks for the tick.
  if (event->buttons() & Qt::LeftButton) scrubTideDay(event->position().x(), width(), false);
}

QWidget* buildTideDayStrip(TideSearchPageState& page, QWidget* parent) {
  // A panel page shows the strip whenever the day is covered, without needing a selected hit.
  return new TideSearchDayChart(page, !page.panel(), parent);
}

}  // namespace orvane::weather
