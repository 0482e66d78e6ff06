#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "common/format/format_context.h"
#include "common/l10n/app_localizations.h"
#include "user_data/reminders/reminder.h"

class QObject;

namespace orvane::user_data {

// The messages and formats reminder texts are written in: the application's
// own messages, then the cards messages (event names live there).
struct ReminderTexts {
  std::shared_ptr<const common::AppLocalizations> viviz{};
  std::shared_ptr<const common::AppLocalizations> cards{};
  common::FormatContext format{};

  // The message; throws std::out_of_range when neither catalogue has it.
  std::string message(std::string_view key, const common::MessageArguments& arguments = {}) const;
  // The display language is Chinese, Japanese or Korean.
  bool cjk() const;
};

// The texts of the view's place; away from a view (or above none that
// provides messages) those of the interface language that start-up installs.
ReminderTexts reminderTextsOf(const QObject* view);
void setReminderTextsFallback(std::function<ReminderTexts()> fallback);

// True for the languages "zh", "ja" and "ko" (deprecated codes canonicalised).
bool isCjkDisplayLanguage(std::string_view localeName);

// The text with its first character upper-cased.
std::string capitalizeFirst(std::string_view text);

// "2 hrs 1 sec": days, hours, minutes and seconds of the whole seconds, the
// zero parts left out, joined by a blank (by nothing in CJK languages).
std::string formatLeadDuration(const ReminderTexts& texts, std::int64_t seconds);
// "At time of event" for 0, else the duration followed by " before".
std::string leadText(const ReminderTexts& texts, std::int64_t seconds);
// The lead texts of the list joined by ", ".
std::string leadListText(const ReminderTexts& texts, const ReminderLeadList& leads);

// The row title and notification name; the row subtitle.
std::string reminderTitle(const ReminderTexts& texts, const Reminder& reminder);
std::string reminderDescription(const ReminderTexts& texts, const Reminder& reminder);
// The event's full name, first letter upper-cased.
std::string eventReminderName(const ReminderTexts& texts, EventType type);
// The tide's height: through the display units for "m", else as stored.
std::string tideHeightText(const TideReminder& reminder);
// The clock times of times, joined by ", ".
std::string scheduledTimesText(const ReminderTexts& texts, const Reminder& reminder);

}  // namespace orvane::user_data
