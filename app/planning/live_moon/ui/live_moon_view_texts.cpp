/*
 * Turns instants and engine times into localized text, and supplies the colours and the label
 * style used by the live Moon widgets. The date texts share one path: the time becomes a wall
 * clock, in the selected time zone or in UTC, and skeletonText writes it with the pattern that the
 * context's locale gives for a skeleton. The zone is therefore settled before any formatting
 * starts.
 */
#include "planning/live_moon/ui/live_moon_view_texts.h"

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/date_time.h"
#include "common/format/icu_date_text.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "planning/live_moon/core/topocentric_libration.h"

namespace orvane::planning {

namespace {

std::string skeletonText(const QObject* context, const base::WallClock& reading, const char* skeleton) {
  const icu::Locale locale = common::format::icuLocale(common::formatContextOf(context).localeName);
  return common::format::formatWallClock(locale, common::format::skeletonPattern(locale, skeleton), reading);
}

// Both the date and the date-time text read the clock here, so they agree on the day. Near
// midnight that day can differ from the one liveMoonUtcDateText gives for the same instant.
base::WallClock displayZoneWallClock(std::int64_t epochMillis) {
  return platform::toSelectedTimeZone(base::DateTime::fromMillisecondsSinceEpoch(epochMillis, true)).wallClock();
}

}  // namespace

QColor liveMoonColour() { return common::toQColor(common::currentPalette().moon); }

QColor landmarkKindColour(LunarLandmarkKind kind) {
  switch (kind) {
    case LunarLandmarkKind::crater: return liveMoonColour();
    case LunarLandmarkKind::mare: return QColor::fromRgba(0xFF5BC8FFu);
    case LunarLandmarkKind::mountain: return QColor::fromRgba(0xFFFFC15Au);
  }
  // Reached only by a value outside the three enumerators. The switch has no default, so a
  // compiler can warn when a new kind is not handled.
  return liveMoonColour();
}

LandmarkLocale landmarkLocaleOf(const QObject* context) {
  const common::LocaleParts parts = common::parseLocaleName(common::formatContextOf(context).localeName);
  // A locale name without a script or region leaves that part an empty string.
  return {parts.language, parts.script.value_or(""), parts.region.value_or("")};
}

std::string liveMoonDateTimeText(const QObject* context, std::int64_t epochMillis) {
  const base::WallClock wall = displayZoneWallClock(epochMillis);
  return skeletonText(context, wall, "MMMd") + " " + skeletonText(context, wall, "Hm");
}

std::string liveMoonDateText(const QObject* context, std::int64_t epochMillis) {
  return skeletonText(context, displayZoneWallClock(epochMillis), "MMMd");
}

// The selected time zone plays no part here: UT days become epoch milliseconds, and the wall clock
// is taken from them in UTC.
std::string liveMoonUtcDateText(const QObject* context, const astro::AstroTime& time, const char* skeleton) {
  const base::DateTime utc = base::DateTime::fromMillisecondsSinceEpoch(epochMillisOfUtDays(time.ut()), true);
  return skeletonText(context, base::WallClock::of(utc), skeleton);
}

std::string liveMoonTimeLabel(const QObject* context, bool hasFrames, const LiveMoonSnapshot& shown) {
  // Without frames the snapshot is not read at all.
  if (!hasFrames) return common::appLocalizationsOf(context)->message("text_now");
  return liveMoonDateTimeText(context, shown.time);
}

QLabel* liveMoonLabel(const QString& text, const QFont& font, const QColor& colour, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

}  // namespace orvane::planning
