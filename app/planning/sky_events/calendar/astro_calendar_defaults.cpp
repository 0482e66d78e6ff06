/*
 * Fills the hooks through which AstroCalendarState reaches settings, preferences, time zones, data
 * sources and the event builder, so the state itself names none of those services. The hooks look
 * their service up when they are called, so a setting or port that changes later is still seen;
 * isOpenHarmony and the list of filter kinds are fixed here. Hooks such as startTimer, closePage,
 * showMessage, isVisible and afterFrame are not set here, and the state tests for them before
 * calling.
 */
#include "planning/sky_events/calendar/astro_calendar_defaults.h"

#include <QSysInfo>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/format/first_weekday.h"
#include "common/l10n/app_locales.h"
#include "common/l10n/chosen_locale.h"
#include "common/settings/display_settings.h"
#include "common/settings/ephemeris_settings.h"
#include "planning/sky_events/calendar/calendar_day_providers.h"
#include "planning/sky_events/calendar/ports.h"
#include "planning/sky_events/sky_event_builder.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "platform/services/share_sheet.h"

namespace orvane::planning {

namespace {

// The limits and the zone are read before the worker starts and travel inside the request, so the
// job works on a snapshot. A setting changed while it runs does not alter its result.
QCoro::Task<SharedSkyEventList> computeInBackground(EventRangeQuery query) {
  const common::GalaxyEyeLimits limits = common::galaxyEyeLimits();
  SkyEventRequest request{.rangeStartMicroseconds = query.utcStart.microsecondsSinceEpoch(),
                          .rangeEndMicroseconds = query.utcEnd.microsecondsSinceEpoch(),
                          .latitude = query.latitude,
                          .longitude = query.longitude,
                          .zone = currentEphemerisZone(),
                          .galaxyEyeMinApex = limits.minApex,
                          .galaxyEyeMaxApex = limits.maxApex,
                          .nightSunAltitude = limits.nightSunAltitude};
  // A named task: GCC 12 destroys some temporaries of a co_await expression
  // twice, which here would release the request's zone twice.
  auto job = platform::runInBackground(
      [request] { return std::make_shared<const SkyEventList>(runSkyEventRequest(request)); });
  co_return co_await std::move(job);
}

}  // namespace

AstroCalendarEnvironment defaultAstroCalendarEnvironment() {
  AstroCalendarEnvironment env;
  env.selectionFeedback = [] { platform::services::playHaptic(platform::services::HapticKind::light); };
  env.today = [] {
    const base::WallClock now = platform::toSelectedTimeZone(base::DateTime::now()).wallClock();
    return base::CalendarDate::normalised(now.year, now.month, now.day);
  };
  env.currentYear = [] { return base::DateTime::now().year(); };
  // The week of the interface language's conventions, not the desktop's
  // (which may have no locale at all).
  env.firstWeekday = [] {
    const common::LocaleParts language = common::interfaceLocale(common::chosenLocaleNotifier().value());
    return common::firstWeekdayIndex(common::FormatContext{common::underscoreText(language)});
  };
  // AstroCalendarState leaves the aurora and weather kinds out when this is set.
  env.isOpenHarmony = QSysInfo::productType().toLower() == "ohos";
  env.dataSources = [] {
    // The registered day providers first; the port adds the modes they leave.
    std::vector<std::shared_ptr<CalendarDataSource>> sources = CalendarDayProviders::instance().providers();
    const auto& port = calendarDataSourcesPort;
    // Tested on each call rather than when the environment is made, so a port filled afterwards
    // still counts.
    if (port.filled() && port.get().sources) {
      for (auto& source : port.get().sources()) {
        // A port source is dropped when a registered provider already covers its kind, and null
        // entries are skipped.
        if (source && !CalendarDayProviders::instance().providerOf(source->kind())) sources.push_back(std::move(source));
      }
    }
    return sources;
  };
  env.listenToAuroraTables = [](std::function<void()> changed) {
    // Follows the same precedence as dataSources: with an aurora provider registered, the port's
    // tables are not listened to. With neither of them the caller gets an empty handle, which it
    // can store like any other.
    if (CalendarDayProviders::instance().providerOf(CalendarKind::aurora)) {
      return CalendarDayProviders::instance().listenToAuroraTables(std::move(changed));
    }
    const auto& port = calendarDataSourcesPort;
    if (!port.filled() || !port.get().listenToAuroraTables) return platform::ListenerHandle{};
    return port.get().listenToAuroraTables(std::move(changed));
  };
  env.listenToEphemerisSettings = [](std::function<void()> changed) {
    return common::EphemerisSettings::instance().addListener(std::move(changed));
  };
  env.listenToDisplaySettings = [](std::function<void()> changed) {
    return common::DisplaySettings::instance().addListener(std::move(changed));
  };
  env.ephemerisRevision = [] { return common::EphemerisSettings::instance().revision(); };
  env.zone = [] {
    const EphemerisZoneOverride zone = currentEphemerisZone();
    CalendarZone key{.name = zone.zoneName().value_or(""), .fixedOffsetMinutes = std::nullopt};
    // The offset stays nullopt unless the zone override fixes one.
    if (zone.fixedOffsetMinutes) key.fixedOffsetMinutes = *zone.fixedOffsetMinutes;
    return key;
  };
  env.wallClockToUtc = [](const base::DateTime& wallClock) {
    // Takes the fields as a wall clock of the selected zone and then finds the instant: at UTC+2,
    // 22:00 becomes 20:00 UTC.
    return platform::toSelectedTimeZoneWallClock(wallClock).toUtc();
  };
  env.computeEvents = computeInBackground;
  env.eventWallClock = [](const SkyEventRecord& record) {
    // The result carries the selected zone's clock fields in a local DateTime. Read its year to
    // millisecond fields; as an instant it is off whenever the device zone differs from the
    // selected one.
    const base::WallClock t = selectedZoneWallClockMs(record);
    return base::DateTime::local(t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond);
  };
  env.homeCardOf = [](const SkyEventRecord& record) -> std::optional<std::string> {
    if (const auto card = skyEventHomeCard(record.kind)) return std::string(*card);
    return std::nullopt;
  };
  env.readText = [](const std::string& key) { return platform::Preferences::instance().getString(key); };
  env.readTextList = [](const std::string& key) { return platform::Preferences::instance().getStringList(key); };
  env.writeText = [](const std::string& key, const std::string& value) {
    platform::Preferences::instance().setString(key, value);
  };
  env.writeTextList = [](const std::string& key, const std::vector<std::string>& value) {
    platform::Preferences::instance().setStringList(key, value);
  };
  // Relies on the enumerators running from 0 to kAgendaFilterKindCount - 1 without gaps. This
  // order is also the one in which the state writes the filter names to the preferences.
  for (int index = 0; index < kAgendaFilterKindCount; ++index) {
    env.agendaFilterKinds.push_back(static_cast<AgendaFilterKind>(index));
  }
  env.agendaFilterName = [](AgendaFilterKind kind) { return std::string(agendaFilterKindName(kind)); };
  return env;
}

}  // namespace orvane::planning
