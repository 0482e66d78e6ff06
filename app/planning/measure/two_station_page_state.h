#pragma once

#include <QObject>
#include <QPointer>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "base/date_time.h"
#include "common/geo/geo_point.h"
#include "common/settings/prefixed_prefs.h"
#include "planning/measure/core/bearing_intersection.h"
#include "planning/measure/core/measure_session.h"
#include "planning/measure/measure_history.h"
#include "planning/measure/core/measure_station.h"

class QWidget;

namespace orvane::planning {

// Where the two-station measurement reaches the rest of the app. The
// defaults (defaultTwoStationServices) are the home map's pins, the
// elevation providers, the location service and the clock; tests swap any.
struct TwoStationServices {
  std::function<std::optional<common::GeoPoint>()> cameraPin;
  std::function<std::optional<common::GeoPoint>()> scenePin;
  std::function<QCoro::Task<std::optional<double>>(common::GeoPoint point)> lookupElevation;
  // Locates the device once; the results stay in the location service.
  std::function<QCoro::Task<>()> locateDevice;
  // The device position as the location service holds it ((0, 0) for none).
  std::function<common::GeoPoint()> deviceLocation;
  std::function<bool()> locationPermissionRefused;
  // Opens the system's location privacy settings; empty where there are none.
  std::function<void()> openLocationSettings;
  std::function<void()> retainLocationUpdates;
  std::function<void()> releaseLocationUpdates;
  // The eye height above the ground (metres), none when unknown.
  std::function<std::optional<double>()> eyeHeight;
  std::function<base::DateTime()> now;
  // Asks for a session name; none when cancelled.
  std::function<QCoro::Task<std::optional<std::string>>(QWidget* context, std::string initial)> askName;
  std::function<void(common::GeoPoint point, QWidget* context)> placeScenePin;
  std::function<void(double metres)> saveSceneHeight;
  std::function<void(const std::string& text)> copyText;
  // Opens the marker editor on a new marker (nothing stored until it saves);
  // empty: the marker editor is not available.
  std::function<QCoro::Task<>(QWidget* context, common::GeoPoint point, double height, double width)> openNewMarker;
};
TwoStationServices defaultTwoStationServices();

// The preference prefix of the two-station history.
inline constexpr const char* kTwoStationPrefsPrefix = "measure.twostation.";
// Heights that reach the scene pin or a marker are kept within this, metres.
inline constexpr double kSubjectHeightLimit = 10000;
// The width of a marker saved from a fix, metres.
inline constexpr double kFixMarkerWidth = 5;

// What the result block shows once both stations are complete.
struct TwoStationResult {
  std::optional<BearingIntersection> crossing;  // none: the lines never cross ahead
  double uncertainty = 0;                       // metres, infinite for a flat cut
  MeasureQuality quality = MeasureQuality::poor;
  std::optional<double> firstHeight;
  std::optional<double> secondHeight;
  std::optional<MeasuredValue> height;  // the mean of the stations, their range when both give one
};

// A notice for the user: a cards message key and its arguments.
struct TwoStationNotice {
  std::string key;
  std::vector<std::pair<std::string, std::string>> arguments;
};

// The two-station card's state and actions. Every asynchronous step checks
// that the card is still shown before it changes anything; the refresh
// generation drops elevation answers a newer refresh has overtaken. UI thread.
class TwoStationPageState : public QObject {
 public:
  explicit TwoStationPageState(TwoStationServices services = defaultTwoStationServices(), QObject* parent = nullptr);

  const std::array<MeasureStation, 2>& stations() const { return stations_; }
  const std::vector<MeasureSession>& history() const { return history_.sessions(); }
  const std::optional<MeasureSession>& currentSession() const { return session_; }
  std::optional<int> locatingIndex() const { return locating_; }
  std::optional<double> targetGroundElevation() const { return targetGround_; }
  int generation() const { return generation_; }
  const TwoStationServices& services() const { return services_; }

  // Runs on every change the card shows.
  std::function<void()> onChanged;
  // Shows a notice (a snack message).
  std::function<void(const TwoStationNotice& notice)> onNotice;

  // The card shows (true) or has gone (false). The first show loads the history.
  void setShown(bool shown);
  bool shown() const { return shown_; }

  // Station actions (index 0 or 1).
  void useCameraPinForStation(int index);
  void usePinsForStation(int index);
  QCoro::Task<> locateStation(int index);
  void setBearing(int index, std::optional<double> bearing);
  void setElevationAngle(int index, std::optional<double> angle);

  // The Vincenty bearing from the camera pin to the scene pin; none unless both are placed.
  std::optional<double> pinsBearing() const;
  // The device position, none when it is exactly (0, 0).
  std::optional<common::GeoPoint> deviceLocationOrNone() const;
  // Both stations complete.
  bool bothComplete() const;
  // The crossing of the two bearing lines; none unless both stations have a position and a bearing.
  std::optional<BearingIntersection> stationIntersection() const;
  // The subject's height above its ground seen from `station` at `distance`
  // metres (top angle only): none without an elevation angle. The ground
  // difference counts when both ground elevations are known; the eye height
  // is the setting's, else kDefaultEyeHeightMetres.
  std::optional<double> stationHeightEstimate(const MeasureStation& station, double distance) const;
  // The result block's numbers; none unless both stations are complete.
  std::optional<TwoStationResult> result() const;

  // Looks up the stations' and the crossing's ground elevations.
  QCoro::Task<> refreshStationElevations();

  QCoro::Task<> saveTwoStationSession(QWidget* context);
  // Takes a session's stations in one change, makes it the current session
  // and refreshes the ground elevations; a session without a "stations" list
  // is ignored.
  void restoreStations(const MeasureSession& session);
  void deleteHistoryEntry(const std::string& id);

  // Result actions.
  void applySubject(QWidget* context);
  QCoro::Task<> saveAsMarker(QWidget* context);
  void copyPosition();

 private:
  void changed();
  void notice(TwoStationNotice notice);
  bool valid(int index) const { return index == 0 || index == 1; }
  void startRefresh();

  TwoStationServices services_;
  std::array<MeasureStation, 2> stations_{};
  MeasureHistory history_{kTwoStationPrefsPrefix};
  std::optional<MeasureSession> session_;
  std::optional<int> locating_;
  std::optional<double> targetGround_;
  int generation_ = 0;
  bool shown_ = false;
  bool historyLoaded_ = false;
};

// The crossing point as the user's coordinate text with 6 decimals.
std::string fixPositionText(const BearingIntersection& crossing);

}  // namespace orvane::planning
