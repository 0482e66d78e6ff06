#include "root/startup/install_common_sky_cards.h"

#include <QWidget>
#include <memory>
#include <optional>
#include <tuple>

#include "astronomy/sky/yallop_crescent_visibility.h"
#include "base/zoned_date_time.h"
#include "common/sky/ports.h"
#include "planning/eclipse_catalogue/core/viviz_shadow_on_moon.h"
#include "weather/cards/ui/sky_event_texts.h"

namespace orvane::root {

namespace {

// The crescent of the time's own calendar day (UTC or device-local, as the
// time is kept) as Yallop's class 'a' to 'f'; a day without a young or old
// crescent has nothing to warn about and counts as 'a'. The card asks on
// every repaint, so the last day's answer is kept.
char crescentVisibilityClass(const base::DateTime& time, double latitude, double longitude) {
  using Day = std::tuple<std::int64_t, std::int64_t, std::int64_t, bool, double, double>;
  static std::optional<std::pair<Day, char>> last;
  const Day day{time.year(), time.month(), time.day(), time.isUtc(), latitude, longitude};
  if (last && last->first == day) return last->second;
  const base::DateTime start = time.isUtc() ? base::DateTime::utc(time.year(), time.month(), time.day())
                                            : base::DateTime::local(time.year(), time.month(), time.day());
  const std::optional<astro::sky::CrescentVisibility> crescent =
      astro::sky::yallopCrescentVisibility(start.millisecondsSinceEpoch(), latitude, longitude);
  const char visibility = crescent ? static_cast<char>('a' + static_cast<int>(crescent->zone)) : 'a';
  last = {day, visibility};
  return visibility;
}

// The nearest view at or above the context, whose messages the row speaks.
const QWidget* viewOf(const QObject* context) {
  for (const QObject* at = context; at != nullptr; at = at->parent()) {
    if (const auto* view = qobject_cast<const QWidget*>(at)) return view;
  }
  return nullptr;
}

common::EventRowText eventRowText(const QObject* context, const common::DayEvent& event, const base::DateTime& now) {
  const common::NextEventCaption caption = weather::eventCaptionFor(viewOf(context), event, now);
  common::EventRowText row;
  row.text = caption.text.toStdString();
  if (caption.highlightStart >= 0) {
    row.timeStart = static_cast<std::size_t>(caption.text.left(caption.highlightStart).toUtf8().size());
    row.timeLength = static_cast<std::size_t>(caption.text.mid(caption.highlightStart, caption.highlightLength).toUtf8().size());
  }
  return row;
}

std::optional<common::VivizShadowOnMoon> vivizShadowOnMoonAt(const base::DateTime& utc, double moonAltitude,
                                                             double moonAzimuth, double latitude, double longitude) {
  return planning::vivizShadowOnMoonAt(base::ZonedDateTime(utc.microsecondsSinceEpoch(), 0), moonAltitude,
                                       moonAzimuth, latitude, longitude);
}

}  // namespace

void installSkyCardPorts() {
  common::skyCardServicesPort.fill({
      .vivizShadowOnMoonAt = vivizShadowOnMoonAt,
      .crescentVisibilityClass = crescentVisibilityClass,
      .eventRowText = eventRowText,
  });
}

}  // namespace orvane::root
