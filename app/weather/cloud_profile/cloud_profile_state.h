#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "platform/core/value_notifier.h"
#include "weather/cloud_profile/core/cloud_profile_selection.h"
#include "weather/forecast/forecast_card_state.h"

class QObject;
class QTimer;

namespace orvane::weather {

// Where the cloud profile reads the app: the forecast card's place, clocks,
// forecast and messages, the profile request, the terrain along a bearing,
// the display zone and the planning time.
struct CloudProfileServices {
  ForecastCardServices card;
  // The cloud columns of the points (observer first); force bypasses reuse.
  std::function<QCoro::Task<PressureProfileSet>(std::vector<std::pair<double, double>> points, bool force)>
      fetchProfiles;
  // Ground heights at signed distances (metres) along the azimuth; none when unknown.
  std::function<QCoro::Task<std::optional<std::vector<std::optional<double>>>>(
      std::vector<double> distancesMetres, double latitude, double longitude, double azimuth)>
      terrainAlong;
  // The instant at which the display zone's clocks show the wall-clock reading.
  std::function<base::DateTime(const base::DateTime& wallClock)> instantOfWallClock;
  // Sets the app's planning instant, with or without haptic feedback.
  std::function<void(base::DateTime instant, bool feedback)> setPlanningTime;

  static CloudProfileServices standard(const QObject* messageContext);
};

// The in-page cloud profile: which subject and time the profile is for,
// when it is reloaded, and what the chart is given. The request status is
// the card's issue log and the forecast's cache time its `cachedAt`. Only
// the newest load lands, and only while the card is shown. UI thread only.
class CloudProfileState : public ForecastCardStatus {
 public:
  explicit CloudProfileState(CloudProfileServices services);
  ~CloudProfileState() override;

  CloudProfileSubject subject = CloudProfileSubject::sunset;
  std::optional<base::DateTime> chosenDate{};   // a sunrise or sunset date (midnight)
  std::optional<base::DateTime> localTime{};  // picked on the card without a planning context
  std::optional<base::DateTime> dragTime{};    // the slider's time while dragged
  std::optional<base::DateTime> lastRefreshTime{};
  std::optional<CloudProfileSubject> profileSubject{};
  int generation = 0;
  // Bumped on every time or subject change; the full-screen page follows it.
  platform::ValueNotifier<int> revision{0};
  std::optional<HorizonEvent> event{};
  std::optional<PressureProfileSet> profile{};
  std::vector<double> distances{};  // km: 0, forward, then behind (negative)
  std::vector<std::optional<double>> heights{};
  std::optional<double> subjectAltitude{};
  // False once the card is gone: nothing is scheduled or applied then.
  bool shown = true;

  const CloudProfileServices& services() const { return services_; }
  bool hasPlanningContext() const;

  // All times below are display-zone wall clocks.
  base::DateTime selectedProfileTime() const;
  base::DateTime profileBaseTime() const;
  base::DateTime todayInDisplayZone() const;
  // The planning place, none without one.
  std::optional<common::GeoPoint> place() const { return services_.card.currentPlace(); }

  // What the chart draws, or none.
  std::optional<CloudProfileChartData> chartData() const;
  // True when the loaded profile does not reach the event's day.
  bool beyondForecast() const { return profileBeyondForecast(profile, event); }
  // The sunrise or sunset forecast hour within an hour of the event.
  std::optional<ForecastHour> eventHour() const { return eventForecastHour(subject, profileSubject, event); }
  // The Sun's altitude (degrees) at a display-zone wall-clock time here.
  double sunAltitudeAt(const base::DateTime& wallClock) const;

  void onProfileSliderChanged(const base::DateTime& time);
  void onProfileSliderEnd(const base::DateTime& time);
  void commitProfileTime(const base::DateTime& time);
  void onProfileSubjectChanged(CloudProfileSubject next);
  // A date from the date picker (its year, month and day count).
  void onProfileDatePicked(const base::DateTime& date);
  // After any time change: a rebuild and, for a time subject in another
  // hour, a reload now or, while dragging, 150 ms after the last step.
  void scheduleProfileReload();
  bool reloadPending() const;

  // The load of the profile for the current subject and time.
  QCoro::Task<> loadCloudProfile(bool refresh);
  // The refresh button: the spinner, then a forced load.
  QCoro::Task<> refreshCloudProfile();

 private:
  void bumpRevision();
  void cancelDebounce();
  std::pair<double, double> altAzAtWallClock(CloudProfileSubject s, const base::DateTime& wallClock) const;

  CloudProfileServices services_;
  std::unique_ptr<QTimer> debounceTimer_;
};

}  // namespace orvane::weather
