#pragma once

#include <QDate>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "aerospace/corridors/core/corridor_transit_windows.h"
#include "base/calendar_date.h"
#include "base/date_time.h"
#include "common/geo/geo_point.h"
#include "common/l10n/app_localizations.h"
#include "platform/core/listener_handle.h"

class QScrollArea;
class QVBoxLayout;

namespace orvane::aerospace {

class AircraftCorridorController;

// What the transit windows page reads and calls outside the controller
// (defaultCorridorTransitWindowsSources: the application's; tests give their own).
struct CorridorTransitWindowsSources {
  std::function<bool()> staffToolsEnabled;
  // Calls its argument whenever the signed-in account changes, until the handle goes.
  std::function<platform::ListenerHandle(std::function<void()>)> listenToAccount;
  std::function<base::DateTime()> now;
  // The zone of the controller's stored observer (corridorTimeZone; null: UTC).
  std::function<std::shared_ptr<const base::IanaZone>()> timeZone;
  // computeTransitWindows off the UI loop.
  std::function<QCoro::Task<std::vector<CorridorTransitWindow>>(TransitWindowRequest request)> compute;
  // The date picker over 1900-01-01 to 2100-12-31; none when dismissed.
  std::function<QCoro::Task<std::optional<QDate>>(const QWidget* context, QDate initial)> pickDate;
  // The site finder page opened with the date: the chosen place and the
  // date-time to shoot it, or none. Empty while the app has no site finder,
  // which hides the page's find-spot button.
  std::function<QCoro::Task<std::optional<std::pair<common::GeoPoint, base::DateTime>>>(const QWidget* context,
                                                                                         base::CalendarDate date)>
      findSpot;
  // Puts the camera pin at the point, sets the planning time (no feedback)
  // and moves the home map there.
  std::function<void(const common::GeoPoint& point, const base::DateTime& time)> useSpot;
  // The message of a controller status word (corridorStatusMessage); empty:
  // every status reads as "no summary".
  std::function<std::string(const common::AppLocalizations& messages, const std::string& status)> statusMessage;
};

CorridorTransitWindowsSources defaultCorridorTransitWindowsSources(AircraftCorridorController& controller);

// The page of the Sun and Moon transit windows of the displayed corridors on
// a chosen day, for staff: the windows are computed off the UI loop, once
// per key (site, corridor list, observer, elevation, bands, settings, day)
// and kept in transitWindowsCache; stale results are dropped by the
// generation. While shown it holds the controller's open-view count (polls
// of a pending analysis). It empties when staff tools end.
class CorridorTransitWindowsPage : public QWidget {
 public:
  CorridorTransitWindowsPage(AircraftCorridorController& controller, CorridorTransitWindowsSources sources,
                             QWidget* parent = nullptr);
  ~CorridorTransitWindowsPage() override;

  // State.
  const std::optional<base::CalendarDate>& selectedDate() const { return selectedDate_; }
  const std::optional<std::string>& lastKey() const { return lastKey_; }
  const std::vector<CorridorTransitWindow>& windows() const { return windows_; }
  bool loading() const { return loading_; }
  bool failed() const { return failed_; }
  bool sortByTime() const { return sortByTime_; }
  std::int64_t generation() const { return generation_; }
  // The windows in the order shown: by start when sorting by time, else by flow.
  std::vector<CorridorTransitWindow> shownWindows() const;

  // Starts the computation for the current key, or shows its cached windows.
  void recomputeTransitWindows();
  // The date picker; a picked date recomputes.
  QCoro::Task<> pickTransitDate();
  // Staff only: the site finder for the selected date; a chosen spot moves
  // the camera pin, the planning time and the map there and closes the page.
  QCoro::Task<> openCorridorSpotFinder();
  void onCorridorControllerChanged();
  void setSortByTime(bool byTime);

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QCoro::Task<> open();
  QCoro::Task<> compute(std::string key, std::int64_t generation, TransitWindowRequest request);
  void rebuild();
  void fillBody(QVBoxLayout* column);

  AircraftCorridorController& controller_;
  CorridorTransitWindowsSources sources_;
  std::optional<base::CalendarDate> selectedDate_;
  std::optional<std::string> lastKey_;
  std::vector<CorridorTransitWindow> windows_;
  bool loading_ = false;
  bool failed_ = false;
  bool sortByTime_ = false;
  std::int64_t generation_ = 0;
  bool closed_ = false;
  std::shared_ptr<const base::IanaZone> shownZone_;
  platform::ListenerHandle controllerListener_;
  platform::ListenerHandle accountListener_;
  QScrollArea* scroll_ = nullptr;
  QWidget* content_ = nullptr;
  // Guards the coroutines that outlive the page.
  std::shared_ptr<CorridorTransitWindowsPage*> self_;
};

// "aerospace.corridor_transit_windows": the page on the application's
// controller (its frame titled "Aircraft Photo Opportunities").
inline constexpr const char* kCorridorTransitWindowsRoute = "aerospace.corridor_transit_windows";

// Pushes the transit windows page when staff tools are enabled; otherwise nothing.
void openTransitWindowsPage(const QWidget* context);

}  // namespace orvane::aerospace
