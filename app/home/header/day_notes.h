#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "common/l10n/app_localizations.h"

namespace orvane::home {

// The short notes of a day that the home date header shows above the month,
// each none when it does not apply.
struct CalendarDayNotes {
  std::optional<std::string> holiday{};
  std::optional<std::string> eastAsianCalendar{};  // Chinese, Japanese and Korean only
  std::optional<std::string> solarTerm{};          // Chinese, Japanese and Korean only
  std::optional<std::string> englishOnly{};
  std::optional<std::string> place{};  // depends on the planning place
  friend bool operator==(const CalendarDayNotes&, const CalendarDayNotes&) = default;
};

// The notes of the date (a calendar date in the planning zone) at the place
// (degrees) for the locale: the calendar functions' notes as the locale's
// language admits them, and the crescent note of the place from `cards`.
CalendarDayNotes calendarDayNotes(const base::DateTime& date, const std::string& localeName, double latitude,
                                  double longitude, const common::AppLocalizations& cards);

// The notes present, in their fixed order; empty texts are left out too.
std::vector<std::string> dayNotesInOrder(const CalendarDayNotes& notes);

// What joins the notes in the locale's language (its legacy code mapped to
// the current one): the full-width comma "，" for Chinese and Japanese,
// ", " for every other language.
std::string dayNotesSeparator(std::string_view localeName);

// The notes joined with the locale's separator; empty without notes.
std::string joinDayNotes(const std::vector<std::string>& notes, std::string_view localeName);

}  // namespace orvane::home
