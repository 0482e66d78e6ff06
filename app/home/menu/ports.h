#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "base/date_time.h"
#include "common/geo/geo_point.h"
#include "common/state/core/port_registry.h"
#include "viewfinder/page/core/viewfinder_background.h"

namespace orvane::home {

// One plan of a day of the astronomy calendar.
struct AstroCalendarPlanRow {
  std::string planId;
  std::string title;
  // The plan's time (its planning time, else when it was last changed).
  base::DateTime time{};
  // The shots saved inside the plan.
  int count = 0;
};

// One entry of the astronomy calendar's legend: a marker of a size
// (logical pixels) and colour, and what it stands for.
struct AstroCalendarLegendEntry {
  QString label;
  QColor colour;
  double size = 0;
};

// What the astronomy calendar page is opened with.
struct AstroCalendarRequest {
  base::DateTime planningTime;
  std::optional<common::GeoPoint> planningPlace;
  // The user's plans by day key (year x 10000 + month x 100 + day), each
  // day's rows sorted.
  std::map<int, std::vector<AstroCalendarPlanRow>> planDays;
  std::vector<AstroCalendarLegendEntry> legend;
  // Makes a chosen day the planning time; opens a plan of a day.
  std::function<void(base::DateTime day)> onDayChosen;
  std::function<void(const std::string& planId)> openPlan;
  // Adds a plan's shot to the app's own reminders (its row's bell), over
  // the view that asked.
  std::function<void(const QWidget* context, const AstroCalendarPlanRow& plan)> addPlanReminder;
  // true: open on the events view; false: on the calendar view; none: as
  // the user left it.
  std::optional<bool> startInDayView;
};

// What the home menu's tool group sheet shows.
struct ToolGroupRequest {
  std::vector<std::string> cardIds;  // the group's available cards, in order
  std::string groupId;
  std::optional<std::string> initialCard;
  std::string title;
};

// The pages and services of other areas that the home menu's actions open.
// Start-up fills those whose feature exists; an action whose member is empty
// tells the user that the feature is not part of this version yet.
struct HomeMenuPort {
  // The user's plan and marker lists (given the planning place) and tracks.
  std::function<QWidget*(std::optional<common::GeoPoint> planningPlace)> userPlanListPage{};
  std::function<QWidget*(std::optional<common::GeoPoint> planningPlace)> userMarkerListPage{};
  std::function<QWidget*()> userTrackListPage{};
  // Opens the landmark plans near the device position from the view.
  std::function<void(const QWidget* context)> openServerPlans{};
  std::function<QWidget*(AstroCalendarRequest request)> astronomyCalendarPage{};
  // The augmented-reality page, and the reset of its state once it closed.
  std::function<QWidget*()> arPage{};
  std::function<void()> resetArView{};
  // The provider credentials page, focused on a provider and a section.
  std::function<QWidget*(std::optional<std::string> providerId, std::optional<std::string> section)>
      providerCredentialsPage{};
  // Whether the credentials store holds a key for a provider, and an active one.
  std::function<bool(const std::string& providerId)> hasProviderKey{};
  std::function<bool(const std::string& providerId)> isProviderKeyActive{};
  // The settings page that lists only the appearance section.
  std::function<QWidget*()> appearanceSettingsPage{};
  // Whether a tool card can be offered now; its group's sheet.
  std::function<bool(const std::string& cardId)> isToolCardAvailable{};
  std::function<void(const QWidget* context, ToolGroupRequest request)> showToolGroupSheet{};
  // Opens the viewfinder from the home page with a scene background.
  std::function<void(const QWidget* context, viewfinder::ViewfinderBackground background)> openViewfinderMode{};
  // Sets the date-time panel's slider position and scale step to 0.
  std::function<void()> resetDateTimeSlider{};
  // The privacy policy on the legal document page, in the interface language.
  std::function<void(QWidget* context)> openPrivacyDocument{};
  // An explicit update check; completes with the outcome to show under the
  // version, none when an offered update shows its own prompt.
  std::function<QCoro::Task<std::optional<QString>>(const QWidget* context)> checkForAppUpdate{};
  // The offline flow over the home map: framing an area to keep offline.
  std::function<void(const QWidget* context)> enterOfflineFlow{};
};
inline common::Port<HomeMenuPort> homeMenuPort{"home/menu/HomeMenuPort", common::PortNeed::optional};

}  // namespace orvane::home
