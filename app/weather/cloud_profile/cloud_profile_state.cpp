/*
 * Keeps what a cloud profile chart is drawn from: the chosen subject, time and day, and the latest
 * loaded profile with its event, distances and terrain heights. A slider move passes through
 * scheduleProfileReload, which waits for a pause; releasing the slider commits the time and loads
 * at once if the hour is new. loadCloudProfile awaits the forecast, the pressure profiles and the
 * terrain ahead and behind, and after each await gives up if a newer load has started. chartData
 * combines the stored result with the selection of the moment.
 */
#include "weather/cloud_profile/cloud_profile_state.h"

#include <QTimer>
#include <cmath>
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

// The pause in a drag that lets a load start; each further move to an hour not loaded yet starts
// the wait from zero.
constexpr int kDebounceMs = 150;
constexpr int kRiseSetEventLimit = 6;

// The place's wall clock of an instant, at the forecast's UTC offset of its
// first hour, as a device-local date-time like the forecast's hours.
DateTime placeWallClock(const PointForecast& forecast, const DateTime& instant) {
  // Zero is kept for a forecast without hours, which yields the UTC clock. Otherwise the first
  // hour decides for all instants: 07:00 local at 12:00 UTC gives -5 h, so 20:00 UTC reads 15:00.
  Duration offset{};
  if (!forecast.hours.empty()) {
    const ForecastHour& first = forecast.hours.front();
    const base::WallClock local = base::WallClock::of(first.localTime);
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

// The observer, the forward points along the bearing and the points behind
// along the back bearing.
std::vector<std::pair<double, double>> samplePoints(const common::GeoPoint& place, double bearing, double back,
                                                    const std::vector<double>& distancesKm) {
  std::vector<std::pair<double, double>> points;
  for (const double d : distancesKm) {
    // Negative distances lie behind the observer, so they take the back bearing with their
    // absolute value; kilometres become metres here.
    const common::GeoPoint p =
        d == 0 ? place
               : common::destinationOnSphere(place.latitude, place.longitude, d > 0 ? bearing : back, std::abs(d) * 1000);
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

CloudProfileState::CloudProfileState(CloudProfileServices services)
    : services_(std::move(services)), debounceTimer_(std::make_unique<QTimer>()) {
  debounceTimer_->setSingleShot(true);
  debounceTimer_->setInterval(kDebounceMs);
  // The hour is compared again because a drag can return to the loaded hour without stopping the
  // timer; the load would then only repeat what is there.
  QObject::connect(debounceTimer_.get(), &QTimer::timeout, [this] {
    if (!shown) return;
    if (lastRefreshTime && wholeHourOf(selectedProfileTime()) == *lastRefreshTime) return;
    platform::runDetached(loadCloudProfile(false));
  });
}

// Defaulted here, where QTimer is a complete type, as deleting it through the unique_ptr requires.
CloudProfileState::~CloudProfileState() = default;

bool CloudProfileState::hasPlanningContext() const {
  return services_.card.currentPlanningTime && services_.card.currentPlanningTime().has_value();
}

// The order of the tests is the order of precedence: the drag, the time committed without a
// planning context, the planning time, the current time.
DateTime CloudProfileState::selectedProfileTime() const {
  if (dragTime) return *dragTime;
  if (localTime) return *localTime;
  return hasPlanningContext() ? services_.card.planningTimeInDisplayZone() : services_.card.nowInDisplayZone();
}

DateTime CloudProfileState::todayInDisplayZone() const { return midnightOf(services_.card.nowInDisplayZone()); }

DateTime CloudProfileState::profileBaseTime() const {
  if (!isTimeSubject(subject)) return chosenDate.value_or(todayInDisplayZone());
  return midnightOf(selectedProfileTime());
}

// Returns the altitude first and the azimuth second. Without a place the coordinates of a default
// GeoPoint are used.
std::pair<double, double> CloudProfileState::altAzAtWallClock(CloudProfileSubject s,
                                                                 const DateTime& wallClock) const {
  const common::GeoPoint at = place().value_or(common::GeoPoint{});
  return subjectAltAz(s, services_.instantOfWallClock(wallClock), at.latitude, at.longitude);
}

double CloudProfileState::sunAltitudeAt(const DateTime& wallClock) const {
  return altAzAtWallClock(CloudProfileSubject::sun, wallClock).first;
}

std::optional<CloudProfileChartData> CloudProfileState::chartData() const {
  // The event is the sign of a usable load: it is empty before the first one ends and after one
  // that found nothing to draw.
  if (!event) return std::nullopt;
  const common::GeoPoint at = place().value_or(common::GeoPoint{});
  DateTime drawingTime = selectedProfileTime();
  if (!isTimeSubject(subject)) {
    const DateTime planning =
        hasPlanningContext() ? services_.card.planningTimeInDisplayZone() : services_.card.nowInDisplayZone();
    // A rise or set is drawn at the planning time only on its own day. For an event at 06:10 on
    // the 4th, planning at 09:00 on the 4th draws 09:00; planning on the 5th draws 06:10.
    drawingTime = isSameDay(planning, event->localTime) ? planning : event->localTime;
  }
  return buildProfileChartData({.subject = subject,
                                .loadedSubject = profileSubject,
                                .loadedEvent = event,
                                .profile = profile,
                                .distancesKm = distances,
                                .terrainHeights = heights,
                                .loadedSubjectAltitude = subjectAltitude,
                                .drawingTime = drawingTime,
                                .eventTime = event->localTime,
                                .latitude = at.latitude,
                                .longitude = at.longitude,
                                .altAzAt = [this](CloudProfileSubject s, const DateTime& wall) {
                                  return altAzAtWallClock(s, wall);
                                }});
}

void CloudProfileState::bumpRevision() { revision.setValue(revision.value() + 1); }

void CloudProfileState::cancelDebounce() { debounceTimer_->stop(); }

bool CloudProfileState::reloadPending() const { return debounceTimer_->isActive(); }

void CloudProfileState::onProfileSliderChanged(const DateTime& time) {
  dragTime = time;
  scheduleProfileReload();
}

// The timer is stopped and the drag ended first, so the commit and the reload see the final time.
// Without a planning context the commit schedules a reload itself; the second call then finds the
// hour already requested, provided a place is set.
void CloudProfileState::onProfileSliderEnd(const DateTime& time) {
  cancelDebounce();
  dragTime.reset();
  commitProfileTime(time);
  scheduleProfileReload();
}

void CloudProfileState::commitProfileTime(const DateTime& time) {
  if (!hasPlanningContext()) {
    localTime = time;
    scheduleProfileReload();
    return;
  }
  // Has to go, or selectedProfileTime would keep returning it instead of the planning time set
  // below.
  localTime.reset();
  // The card follows the new planning time through its subscription.
  services_.setPlanningTime(services_.instantOfWallClock(time), true);
}

void CloudProfileState::onProfileSubjectChanged(CloudProfileSubject next) {
  if (next == subject) return;
  subject = next;
  notifyChanged();
  bumpRevision();
  platform::runDetached(loadCloudProfile(false));
}

void CloudProfileState::onProfileDatePicked(const DateTime& date) {
  const DateTime base = profileBaseTime();
  if (isSameDay(date, base)) return;
  if (!isTimeSubject(subject)) {
    chosenDate = DateTime::local(date.year(), date.month(), date.day());
    notifyChanged();
    bumpRevision();
    // scheduleProfileReload returns early for subjects that follow a rise or set, so their new day
    // is loaded from here.
    platform::runDetached(loadCloudProfile(false));
    return;
  }
  const DateTime selected = selectedProfileTime();
  commitProfileTime(DateTime::local(date.year(), date.month(), date.day(), selected.hour(), selected.minute()));
}

void CloudProfileState::scheduleProfileReload() {
  if (!shown) return;
  notifyChanged();
  bumpRevision();
  if (!isTimeSubject(subject)) return;
  const DateTime hour = wholeHourOf(selectedProfileTime());
  if (lastRefreshTime && hour == *lastRefreshTime) return;
  cancelDebounce();
  // Outside a drag the time is final and loads now; during one each change restarts the wait.
  if (!dragTime) {
    platform::runDetached(loadCloudProfile(false));
  } else {
    debounceTimer_->start();
  }
}

// Passes true down to both the forecast and the profile request. A successful load clears the
// refreshing flag; an overtaken one leaves it for its successor.
QCoro::Task<> CloudProfileState::refreshCloudProfile() {
  refreshing = true;
  notifyChanged();
  co_await loadCloudProfile(true);
}

QCoro::Task<> CloudProfileState::loadCloudProfile(bool refresh) {
  const int g = ++generation;
  const std::weak_ptr<const bool> alive = aliveToken();
  // The order matters: an expired token ends the test before shown or generation is read from an
  // object that no longer exists.
  const auto current = [&] { return !alive.expired() && shown && g == generation; };
  const std::optional<common::GeoPoint> at = place();
  if (!at) {
    endLoading(*this);
    co_return;
  }
  loading = true;
  notifyChanged();
  const CloudProfileSubject forSubject = subject;
  // A copy, because the functions are still needed between awaits, when the object may already be
  // destroyed.
  const CloudProfileServices services = services_;
  const DateTime hour = wholeHourOf(selectedProfileTime());
  // Marks the hour as requested, not as loaded, so moves within it during the load start no other.
  if (isTimeSubject(forSubject)) lastRefreshTime = hour;
  std::exception_ptr failure;
  try {
    const PointForecast forecast = co_await services.card.fetchLive(at->latitude, at->longitude, refresh);
    if (!current()) co_return;
    std::optional<HorizonEvent> found;
    std::optional<double> altitudeNow;
    if (isTimeSubject(forSubject)) {
      // Without forecast hours there is no hour to draw the clouds of.
      if (!forecast.hours.empty()) {
        const DateTime instant = services.instantOfWallClock(hour);
        const auto [altitude, azimuth] = subjectAltAz(forSubject, instant, at->latitude, at->longitude);
        found = timeSubjectEvent(forecast, forSubject, placeWallClock(forecast, instant), azimuth);
        altitudeNow = altitude;
      }
    } else {
      // The search for crossings starts at midnight of the chosen day in the display zone, turned
      // into the place's clock to match the forecast hours.
      const DateTime from = placeWallClock(forecast, services.instantOfWallClock(profileBaseTime()));
      found = pickProfileEvent(forSubject, horizonCrossings(forecast, from, kRiseSetEventLimit, at->latitude,
                                                            at->longitude, {SkyBody::sun}));
    }
    std::optional<PressureProfileSet> loaded;
    std::vector<double> sampled;
    std::vector<std::optional<double>> terrain;
    if (found) {
      const double bearing = found->azimuth;
      // Keeps the back bearing below 360: a bearing of 270 gives 450 and so 90.
      const double back = std::fmod(bearing + 180, 360.0);
      const std::vector<double>& ahead = profileForwardDistancesKm(forSubject);
      sampled.push_back(0);
      for (const double d : ahead) sampled.push_back(d);
      for (const double d : kProfileBehindDistancesKm) sampled.push_back(-d);
      loaded = co_await services.fetchProfiles(samplePoints(*at, bearing, back, sampled), refresh);
      if (!current()) co_return;
      // Index 0 is the observer, whose height comes from the profiles and not from a terrain
      // lookup. The loop then adds the points ahead and behind in the order of sampled, so heights
      // and distances share their indices: 3 ahead and 2 behind make 6 entries in each.
      terrain.push_back(loaded->elevation);
      for (const auto& [distancesKm, direction] : {std::pair{ahead, bearing}, std::pair{kProfileBehindDistancesKm, back}}) {
        // Distances are positive in both rounds, as the direction already tells ahead from behind.
        std::vector<double> metres;
        for (const double d : distancesKm) metres.push_back(d * 1000);
        std::optional<std::vector<std::optional<double>>> along;
        if (services.terrainAlong) along = co_await services.terrainAlong(metres, at->latitude, at->longitude, direction);
        if (!current()) co_return;
        // The terrain fails softly: a missing height, or a failed lookup, is a gap.
        for (std::size_t i = 0; i < distancesKm.size(); ++i)
          terrain.push_back(along && i < along->size() ? (*along)[i] : std::nullopt);
      }
      // Time subjects have their altitude from above; for a rise or set it is the Sun's, at the
      // time of the event.
      if (!altitudeNow) altitudeNow = sunAltitudeAt(found->localTime);
    }
    // Everything is written after the last await and without a break, so a reader sees either the
    // old profile or the new one, never a mixture.
    profileSubject = forSubject;
    profile = std::move(loaded);
    event = std::move(found);
    distances = std::move(sampled);
    heights = std::move(terrain);
    subjectAltitude = altitudeNow;
    // Holds a time only for a forecast from the cache; a fresh one clears it.
    cachedAt = forecast.fromCache ? forecast.fetchedAt : std::nullopt;
    loading = false;
    refreshing = false;
    noteCardForecast(*this, services.card, forecast.fromCache);
    notifyChanged();
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  // An outdated load must not log its failure or end the loading state, which by now belongs to a
  // newer load.
  if (!current()) co_return;
  // The previous profile stays: the chart still shows it for its subject.
  issueLog.addIssueError(forecastLoadErrorText(*services.card.messages(), failure));
  endLoading(*this);
}

}  // namespace orvane::weather
