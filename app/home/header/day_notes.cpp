/*
 * Gathers a day's notes and turns them into one line of text. calendarDayNotes asks the port's
 * functions that suit the language, dayNotesInOrder drops what is missing, and joinDayNotes puts
 * the separator between the rest. The choice of notes and of separator both rest on languageOf, so
 * an old language code is treated alike in each.
 */
#include "home/header/day_notes.h"

#include "common/format/date_labels.h"
#include "common/l10n/legacy_language_codes.h"
#include "common/l10n/message_lookup.h"
#include "home/header/ports.h"

namespace orvane::home {
namespace {

std::string languageOf(std::string_view localeName) {
  return common::canonicalLanguageCode(common::parseLocaleName(localeName).language);
}

}  // namespace

CalendarDayNotes calendarDayNotes(const base::DateTime& date, const std::string& localeName, double latitude,
                                  double longitude, const common::AppLocalizations& cards) {
  const DateHeaderCalendarPort calendar = dateHeaderCalendarPort.get();
  const std::string language = languageOf(localeName);
  const bool eastAsian = language == "zh" || language == "ja" || language == "ko";
  CalendarDayNotes notes;
  if (calendar.holidayNote) notes.holiday = calendar.holidayNote(date, localeName);
  if (eastAsian && calendar.eastAsianCalendarNote) {
    notes.eastAsianCalendar = calendar.eastAsianCalendarNote(date, localeName);
  }
  if (eastAsian && calendar.solarTermNote) notes.solarTerm = calendar.solarTermNote(date, localeName);
  if (language == "en" && calendar.englishCalendarNote) notes.englishOnly = calendar.englishCalendarNote(date);
  // The place note depends on neither the port nor the language.
  notes.place = common::hilalLabel(cards, date, latitude, longitude);
  return notes;
}

std::vector<std::string> dayNotesInOrder(const CalendarDayNotes& notes) {
  std::vector<std::string> texts;
  for (const auto* note :
       {&notes.holiday, &notes.eastAsianCalendar, &notes.solarTerm, &notes.englishOnly, &notes.place}) {
    // The first test is for a note being present, the second for its text; an empty text would
    // leave a stray separator.
    if (*note && !(*note)->empty()) texts.push_back(**note);
  }
  return texts;
}

std::string dayNotesSeparator(std::string_view localeName) {
  const std::string language = languageOf(localeName);
  // Korean gets the East Asian notes above but is joined with ", ".
  return language == "zh" || language == "ja" ? "\xEF\xBC\x8C" : ", ";
}

std::string joinDayNotes(const std::vector<std::string>& notes, std::string_view localeName) {
  const std::string separator = dayNotesSeparator(localeName);
  std::string joined;
  for (const std::string& note : notes) {
    // Notes "A" and "B" in English give "A, B".
    if (!joined.empty()) joined += separator;
    joined += note;
  }
  return joined;
}

}  // namespace orvane::home
