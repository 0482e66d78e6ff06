/*
 * Holds the selection behind a cloud profile chart (subject, time, day) together with the last
 * profile loaded for it. The input handlers announce every accepted change at once, but start a
 * load only for a new hour, day or subject. loadCloudProfile fetches the forecast, settles the
 * event that gives the azimuth, samples points along it and then stores the results in one step.
 * chartData joins that stored result with the current selection, so the slider can move on while a
 * load is running. Loads may overlap; a generation counter lets just the newest one write.
 */
#include "weather/cloud_profile/cloud_profile_page_state.h"

#include <QTimer>
#include <exception>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/wall_clock.h"
#include "common/context/planning_context.h"
#include "common/geo/geodesy.h"
#include "platform/core/async.h"
#include "weather/forecast/cloud_profile_service.h"
#include "weather/forecast/sight_line_passes.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;

// A load waits until the slider has rested this long. Changes at 0, 100 and 200 ms, each to an
// hour not loaded yet, restart the timer each time, so it fires once, at about 350 ms.
constexpr int kDebounceMs = 150;
constexpr int kRiseSetEventLimit = 6;

// The place's wall clock of an instant, at the forecast's UTC offset of its
// first hour, as a device-local date-time like the forecast's hours.
DateTime placeWallClock(const PointForecast& forecast, const DateTime& instant) {
  Duration offset{};
  if (!forecast.hours.empty()) {
    const ForecastHour& first = forecast.hours.front();
    const base::WallClock local = base::WallClock::of(first.localTime);
    // Reading the local clock as if it were UTC makes the difference the offset itself: a first
    // hour of 09:00 local at 00:00 UTC gives +9 h, and an instant of 12:00 UTC becomes 21:00.
    // Without hours the offset stays zero and the result is the UTC clock.
    offset = DateTime::utc(local.year, local.month, local.day, local.hour, local.minute, local.second)
                 .difference(first.time);
  }
  const DateTime shifted = instant.toUtc() + offset;
  return DateTime::local(shifted.year(), shifted.month(), shifted.day(), shifted.hour(), shifted.minute(),
                         shifted.second(), shifted.millisecond());
}

// The event a time subject is drawn for: a set of the Sun (of the Moon for
// the Moon) at the selected hour, along the subject's azimuth.
HorizonEvent timeSubjectEvent(const PointForecast& forecast, CloudProfileSubject subject, const DateTime& placeTime,
                              double azimuth) {
  HorizonEvent event;
  event.body = subject == CloudProfileSubject::moon ? SkyBody::moon : SkyBody::sun;
  event.direction = RiseSet::set;
  event.localTime = placeTime;
  event.azimuth = azimuth;
  if (const std::optional<std::size_t> hour = nearestForecastHour(forecast.hours, placeTime))
    event.nearestHour = forecast.hours[*hour];
  return event;
}

// The observer, the forward points along the azimuth and the points behind.
std::vector<std::pair<double, double>> samplePoints(const common::GeoPoint& place, double azimuth,
                                                    const std::vector<double>& distancesKm) {
  std::vector<std::pair<double, double>> points;
  for (const double d : distancesKm) {
    // The sign picks the side and the size gives the metres: -50 km becomes 50000 m along azimuth
    // + 180. Zero takes the place itself, without any projection.
    const common::GeoPoint p = d == 0 ? place
                                      : common::destinationOnSphere(place.latitude, place.longitude,
                                                                    d > 0 ? azimuth : azimuth + 180, std::abs(d) * 1000);
    points.emplace_back(p.latitude, p.longitude);
  }
  return points;
}

}  // namespace

CloudProfileServices CloudProfileServices::standard(const QObject* messageContext) {
  CloudProfileServices services;
  services.card = WeatherPanelServices::standard(messageContext);
  services.fetchProfiles = [](std::vector<std::pair<double, double>> points, bool force) {
    return fetchCloudProfiles(std::move(points), force);
  };
  services.terrainAlong = [](std::vector<double> distances, double latitude, double longitude, double azimuth) {
    return terrainAlongSightLine(std::move(distances), latitude, longitude, azimuth);
  };
  services.instantOfWallClock = [](const DateTime& wallClock) {
    return platform::toSelectedTimeZoneWallClock(base::WallClock::of(wallClock));
  };
  services.setPlanningTime = [](DateTime instant, bool feedback) { common::setPlanningTime(instant, feedback); };
  return services;
}

CloudProfilePageState::CloudProfilePageState(CloudProfileServices services)
    : services_(std::move(services)), debounceTimer_(std::make_unique<QTimer>()) {
  debounceTimer_->setSingleShot(true);
  debounceTimer_->setInterval(kDebounceMs);
  // Capturing this is possible because the object owns the timer. Both conditions are tested again
  // on firing: while the timer ran, the page may have been hidden or the slider moved back into
  // the loaded hour.
  QObject::connect(debounceTimer_.get(), &QTimer::timeout, [this] {
    if (!shown) return;
    if (lastLoadedHour && wholeHourOf(selectedProfileTime()) == *lastLoadedHour) return;
    platform::runDetached(loadCloudProfile(false));
  });
}

CloudProfilePageState::~CloudProfilePageState() = default;

bool CloudProfilePageState::hasPlanningContext() const {
  // The function itself may be unset, which counts as no planning context; it has to be tested
  // before the call.
  return services_.card.currentPlanningTime && services_.card.currentPlanningTime().has_value();
}

// A drag in progress wins over a time picked here, which wins over the planning time; the current
// time is the last resort.
DateTime CloudProfilePageState::selectedProfileTime() const {
  if (dragTime) return *dragTime;
  if (pickedTime) return *pickedTime;
  return hasPlanningContext() ? services_.card.planningTimeInDisplayZone() : services_.card.nowInDisplayZone();
}

DateTime CloudProfilePageState::todayInDisplayZone() const { return midnightOf(services_.card.nowInDisplayZone()); }

// Midnight of the day the profile belongs to. Subjects drawn for a rise or set keep a day of their
// own, today until one is picked; time subjects derive it from the selected time.
DateTime CloudProfilePageState::profileBaseTime() const {
  if (!isTimeSubject(subject)) return pickedDay.value_or(todayInDisplayZone());
  return midnightOf(selectedProfileTime());
}

std::pair<double, double> CloudProfilePageState::altAzAtWallClock(CloudProfileSubject s,
                                                                 const DateTime& wallClock) const {
  const common::GeoPoint at = place().value_or(common::GeoPoint{});
  return subjectAltAz(s, services_.instantOfWallClock(wallClock), at.latitude, at.longitude);
}

double CloudProfilePageState::sunAltitudeAt(const DateTime& wallClock) const {
  return altAzAtWallClock(CloudProfileSubject::sun, wallClock).first;
}

// Gives nothing until a load has found an event. The selected and the loaded subject are both
// passed on, since they differ from a subject change until its load ends.
std::optional<CloudProfileChartData> CloudProfilePageState::chartData() const {
  if (!loadedEvent) return std::nullopt;
  const common::GeoPoint at = place().value_or(common::GeoPoint{});
  DateTime drawingTime = selectedProfileTime();
  if (!isTimeSubject(subject)) {
    const DateTime planning =
        hasPlanningContext() ? services_.card.planningTimeInDisplayZone() : services_.card.nowInDisplayZone();
    // With the event at 18:40, a planning time of 15:00 on the same day draws 15:00, while one on
    // another day draws 18:40.
    drawingTime = isSameDay(planning, loadedEvent->localTime) ? planning : loadedEvent->localTime;
  }
  return buildProfileChartData({.subject = subject,
                                .loadedSubject = loadedSubject,
                                .loadedEvent = loadedEvent,
                                .profile = profile,
                                .distancesKm = distances,
                                .terrainHeights = terrainHeights,
                                .loadedSubjectAltitude = loadedSubjectAltitude,
                                .drawingTime = drawingTime,
                                .eventTime = loadedEvent->localTime,
                                .latitude = at.latitude,
                                .longitude = at.longitude,
                                .altAzAt = [this](CloudProfileSubject s, const DateTime& wall) {
                                  return altAzAtWallClock(s, wall);
                                }});
}

void CloudProfilePageState::bumpRevision() { revision.setValue(revision.value() + 1); }

void CloudProfilePageState::cancelDebounce() { debounceTimer_->stop(); }

bool CloudProfilePageState::reloadPending() const { return debounceTimer_->isActive(); }

void CloudProfilePageState::onProfileSliderChanged(const DateTime& time) {
  dragTime = time;
  scheduleProfileReload();
}

// dragTime must be cleared before the reload is scheduled: while it is set, scheduleProfileReload
// starts the timer instead of loading at once.
void CloudProfilePageState::onProfileSliderEnd(const DateTime& time) {
  cancelDebounce();
  dragTime.reset();
  commitProfileTime(time);
  scheduleProfileReload();
}

void CloudProfilePageState::commitProfileTime(const DateTime& time) {
  if (!hasPlanningContext()) {
    pickedTime = time;
    scheduleProfileReload();
    return;
  }
  // A leftover picked time would hide the new planning time, because selectedProfileTime looks at
  // it first.
  pickedTime.reset();
  // The card follows the new planning time through its subscription.
  services_.setPlanningTime(services_.instantOfWallClock(time), true);
}

void CloudProfilePageState::onProfileSubjectChanged(CloudProfileSubject next) {
  if (next == subject) return;
  subject = next;
  notifyChanged();
  bumpRevision();
  // Loads directly, since the hour check in scheduleProfileReload would skip a new subject at an
  // hour already loaded.
  platform::runDetached(loadCloudProfile(false));
}

void CloudProfilePageState::onProfileDatePicked(const DateTime& date) {
  const DateTime base = profileBaseTime();
  if (isSameDay(date, base)) return;
  if (!isTimeSubject(subject)) {
    pickedDay = DateTime::local(date.year(), date.month(), date.day());
    notifyChanged();
    bumpRevision();
    platform::runDetached(loadCloudProfile(false));
    return;
  }
  const DateTime selected = selectedProfileTime();
  // Just the day changes: with 14:35 selected on the 3rd, picking the 10th commits 14:35 on the
  // 10th. Seconds are dropped.
  commitProfileTime(DateTime::local(date.year(), date.month(), date.day(), selected.hour(), selected.minute()));
}

void CloudProfilePageState::scheduleProfileReload() {
  if (!shown) return;
  notifyChanged();
  bumpRevision();
  if (!isTimeSubject(subject)) return;
  const DateTime hour = wholeHourOf(selectedProfileTime());
  // Within the hour already requested the chart only moves its drawing time. A timer still running
  // is left alone, as its callback makes the same comparison.
  if (lastLoadedHour && hour == *lastLoadedHour) return;
  cancelDebounce();
  if (!dragTime) {
    platform::runDetached(loadCloudProfile(false));
  } else {
    debounceTimer_->start();
  }
}

QCoro::Task<> CloudProfilePageState::refreshCloudProfile() {
  refreshing = true;
  notifyChanged();
  co_await loadCloudProfile(true);
}

QCoro::Task<> CloudProfilePageState::loadCloudProfile(bool refresh) {
  // Each call takes a new number, which makes every earlier load outdated: if load 5 starts while
  // load 4 is waiting, load 4 finds 5 in loadGeneration and stops.
  const int generation = ++loadGeneration;
  const std::weak_ptr<const bool> alive = aliveToken();
  // The token is tested first, so that no member is read once the object is gone. This has to be
  // asked after each await, before the object is touched again.
  const auto current = [&] { return !alive.expired() && shown && generation == loadGeneration; };
  const std::optional<common::GeoPoint> at = place();
  if (!at) {
    endLoading(*this);
    co_return;
  }
  loading = true;
  notifyChanged();
  const CloudProfileSubject forSubject = subject;
  const CloudProfileServices services = services_;
  const DateTime hour = wholeHourOf(selectedProfileTime());
  // Set before the first await, so that further slider moves within this hour do not start a
  // second load.
  if (isTimeSubject(forSubject)) lastLoadedHour = hour;
  std::exception_ptr failure;
  try {
    const PointForecast forecast = co_await services.card.fetchLive(at->latitude, at->longitude, refresh);
    if (!current()) co_return;
    std::optional<HorizonEvent> event;
    std::optional<double> subjectAltitude;
    if (isTimeSubject(forSubject)) {
      const DateTime instant = services.instantOfWallClock(hour);
      const auto [altitude, azimuth] = subjectAltAz(forSubject, instant, at->latitude, at->longitude);
      // The selected hour is a display zone clock, the event's time a place clock. With the
      // display at UTC+2 and the place at UTC+9, 14:00 becomes 12:00 UTC and then 21:00.
      event = timeSubjectEvent(forecast, forSubject, placeWallClock(forecast, instant), azimuth);
      subjectAltitude = altitude;
    } else {
      const DateTime from = placeWallClock(forecast, services.instantOfWallClock(profileBaseTime()));
      event = pickProfileEvent(forSubject, horizonCrossings(forecast, from, kRiseSetEventLimit, at->latitude,
                                                            at->longitude, {SkyBody::sun}));
    }
    std::optional<PressureProfileSet> loaded;
    std::vector<double> sampled;
    std::vector<std::optional<double>> terrain;
    // Without an event the empty values below replace the previous profile, and chartData then
    // returns nothing.
    if (event) {
      sampled.push_back(0);
      for (const double d : profileForwardDistancesKm(forSubject)) sampled.push_back(d);
      for (const double d : kProfileBehindDistancesKm) sampled.push_back(-d);
      loaded = co_await services.fetchProfiles(samplePoints(*at, event->azimuth, sampled), refresh);
      if (!current()) co_return;
      std::vector<double> metres;
      for (const double d : sampled) metres.push_back(d * 1000);
      if (services.terrainAlong) {
        terrain = (co_await services.terrainAlong(metres, at->latitude, at->longitude, event->azimuth))
                      .value_or(std::vector<std::optional<double>>{});
        if (!current()) co_return;
      }
      if (!subjectAltitude) subjectAltitude = sunAltitudeAt(event->localTime);
    }
    // No await lies between these assignments, so chartData cannot meet a new event with old
    // distances.
    loadedSubject = forSubject;
    profile = std::move(loaded);
    loadedEvent = std::move(event);
    distances = std::move(sampled);
    terrainHeights = std::move(terrain);
    loadedSubjectAltitude = subjectAltitude;
    cachedAt = forecast.fromCache ? forecast.fetchedAt : std::nullopt;
    loading = false;
    refreshing = false;
    noteCardForecast(*this, services.card, forecast.fromCache);
    notifyChanged();
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  // The check holds for failures too: a load that has been overtaken reports no error and leaves
  // the loading flags to the newer one.
  if (!current()) co_return;
  // The previous profile stays: the chart still shows it for its subject.
  issueLog.addIssueError(forecastLoadErrorText(*services.card.messages(), failure));
  endLoading(*this);
}

}  // namespace orvane::weather
