#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "common/geo/geo_point.h"
#include "home/shot_calendar/core/shot_calendar_texts.h"
#include "home/shot_calendar/ui/shot_calendar_target_sheet.h"
#include "home/shot_calendar/ui/shot_reminder_lead_picker.h"

class QWidget;

namespace orvane::home {

// The web services the calendar links open and the domain in event UIDs.
struct ShotCalendarSettings {
  std::string googleCalendarHost = "calendar.google.com";
  std::string outlookWebHost = "outlook.live.com";
  std::string webDomain = "orvane.app";
};
ShotCalendarSettings& shotCalendarSettings();

// The place as the user reads it: GCJ-02 in mainland China, else WGS-84.
ShotCalendarPlace shotCalendarPlace(const common::GeoPoint& wgs84);
// "lat, lon" with 6 decimals of that place.
std::string formatShotLocation(const common::GeoPoint& wgs84);

// The app's own reminder of the shot: asks for the leads (the plan's
// existing reminder's, else the given ones, preselected), then schedules
// them, or removes the plan's reminder when none is chosen. True when done.
QCoro::Task<bool> addLocalShotReminders(const QWidget* context, std::vector<std::chrono::seconds> leadTimes,
                                        std::optional<std::string> planId, ShotReminderLeadChooser leadChooser,
                                        base::DateTime start, std::string title);

// Puts the shot where the target says; a failure is logged and told with
// "share_failed" while `context` is shown. Never throws.
QCoro::Task<> addShotToCalendar(const QWidget* context, ShotCalendarTarget target, std::optional<std::string> planId,
                                base::DateTime start, std::string title,
                                std::optional<common::GeoPoint> location = std::nullopt,
                                std::chrono::seconds leadTime = std::chrono::hours(1),
                                std::optional<std::vector<std::chrono::seconds>> leadTimes = std::nullopt,
                                ShotReminderLeadChooser leadChooser = {});

// Offers the shot's .ics file in the save panel; true also when the user cancels.
QCoro::Task<bool> saveShotIcs(const QWidget* context, std::chrono::seconds leadTime,
                              std::optional<common::GeoPoint> location, base::DateTime start, std::string title);

// Opens the event in the Outlook application, else in Outlook on the web.
bool openOutlookEvent(base::DateTime end, const std::optional<std::string>& locationText, base::DateTime start,
                      const std::string& title);

}  // namespace orvane::home
