/*
 * Turns reminders into the text users read: titles, descriptions, lead lists and scheduled clock
 * times. The texts are built from a ReminderTexts, which reminderTextsOf takes from the
 * localization scope nearest a view or, failing that, from an installed fallback. The functions
 * look messages up by key through ReminderTexts::message, and larger texts are put together from
 * smaller ones, as reminderDescription uses leadListText, leadText and formatLeadDuration. The
 * fallback is the only state held here, so it has to be set before texts are asked for without a
 * view.
 */
#include "user_data/reminders/reminder_texts.h"

#include <QString>

#include <cstdio>
#include <stdexcept>
#include <vector>

#include "common/format/date_formatters.h"
#include "common/format/length_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/legacy_language_codes.h"
#include "common/l10n/message_lookup.h"
#include "common/sky/core/event_type_labels.h"

namespace orvane::user_data {
namespace {

// A function-local static is constructed on first use, so the slot can be set during start-up
// whatever the order of static initialisation. The reference lets the setter assign to it.
std::function<ReminderTexts()>& fallbackSlot() {
  static std::function<ReminderTexts()> fallback;
  return fallback;
}

std::string twoDecimals(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

std::string timeOfDayText(const ReminderTexts& texts, const TimeReminder& reminder) {
  // Today's date carries the fields; only the time of day is shown.
  const base::DateTime now = base::DateTime::now();
  const base::DateTime at = base::DateTime::local(now.year(), now.month(), now.day(), reminder.hour, reminder.minute,
                                                  reminder.second);
  // Seconds appear only when they are set: 7:30:00 takes the plain clock form, 7:30:15 the one
  // with seconds.
  return reminder.second != 0 ? common::formatTimeWithSeconds(texts.format, at)
                              : common::formatClockTime(texts.format, at);
}

}  // namespace

std::string ReminderTexts::message(std::string_view key, const common::MessageArguments& arguments) const {
  // The order decides which text wins when both catalogues have the key. A null catalogue is
  // skipped, and only std::out_of_range moves the search on; other exceptions reach the caller.
  for (const auto* messages : {viviz.get(), cards.get()}) {
    if (messages == nullptr) continue;
    try {
      return arguments.empty() ? messages->message(key) : messages->formatMessage(key, arguments);
    } catch (const std::out_of_range&) {
      // Looked up in the other catalogue next.
    }
  }
  throw std::out_of_range("no message \"" + std::string(key) + "\" for the reminders");
}

bool ReminderTexts::cjk() const {
  // Without the first catalogue the language is taken from the format's locale.
  const std::string locale = viviz ? viviz->localeName() : format.localeName;
  return isCjkDisplayLanguage(locale);
}

ReminderTexts reminderTextsOf(const QObject* view) {
  if (view != nullptr && common::LocalizationScope::nearest(view) != nullptr) {
    const common::LocalizationScope* scope = common::LocalizationScope::nearest(view);
    return {scope->viviz(), scope->cards(), common::formatContextOf(view)};
  }
  if (fallbackSlot()) return fallbackSlot()();
  // Reached when no scope lies above the view and no fallback is installed, which breaks the
  // precondition of this function.
  throw std::logic_error("no messages for the reminders");
}

void setReminderTextsFallback(std::function<ReminderTexts()> fallback) { fallbackSlot() = std::move(fallback); }

bool isCjkDisplayLanguage(std::string_view localeName) {
  // Keeps the part before the first separator, so "zh_Hant_TW" gives "zh". With no separator the
  // search returns npos and the whole name is kept.
  const std::string_view language = localeName.substr(0, localeName.find_first_of("_-"));
  const std::string code = common::canonicalLanguageCode(language);
  return code == "zh" || code == "ja" || code == "ko";
}

std::string capitalizeFirst(std::string_view text) {
  // Decoded before upper-casing, because a first letter such as "é" takes several bytes in UTF-8
  // and cannot be changed bytewise.
  QString value = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  if (!value.isEmpty()) value.replace(0, 1, value.at(0).toUpper());
  return value.toStdString();
}

std::string formatLeadDuration(const ReminderTexts& texts, std::int64_t seconds) {
  // Each unit is what remains after the larger ones. For 93784 seconds: 1 day, 26 - 24 = 2 hours,
  // 1563 - 1560 = 3 minutes and 93784 - 93780 = 4 seconds.
  const std::int64_t days = seconds / 86400;
  const std::int64_t hours = seconds / 3600 - 24 * days;
  const std::int64_t minutes = seconds / 60 - 60 * (seconds / 3600);
  const std::int64_t rest = seconds - 60 * (seconds / 60);
  struct Part {
    std::int64_t value;
    const char* one;
    const char* many;
    const char* argument;
  };
  // Largest unit first, as this is the order of the output. Exactly 1 takes the message without a
  // number, other values the one with an argument.
  const Part parts[] = {{days, "message_a_day", "message_days", "days"},
                        {hours, "message_an_hour", "message_hours", "hours"},
                        {minutes, "message_a_minute", "message_minutes", "minutes"},
                        {rest, "message_a_second", "message_seconds", "seconds"}};
  const std::string separator = texts.cjk() ? "" : " ";
  std::string out;
  for (const Part& part : parts) {
    if (part.value == 0) continue;
    const std::string text =
        part.value == 1 ? texts.message(part.one) : texts.message(part.many, {{part.argument, part.value}});
    if (!out.empty()) out += separator;
    out += text;
  }
  return out;
}

std::string leadText(const ReminderTexts& texts, std::int64_t seconds) {
  // Zero has to be caught here: formatLeadDuration leaves out zero parts and would return an empty
  // text.
  if (seconds == 0) return texts.message("text_at_the_time");
  return texts.message("text_before", {{"time", formatLeadDuration(texts, seconds)}});
}

std::string leadListText(const ReminderTexts& texts, const ReminderLeadList& leads) {
  std::string out;
  for (const std::int64_t lead : leads.leads()) {
    if (!out.empty()) out += ", ";
    out += leadText(texts, lead);
  }
  return out;
}

std::string eventReminderName(const ReminderTexts& texts, EventType type) {
  // The lookup passed along is ReminderTexts::message, so a label may come from either catalogue.
  return capitalizeFirst(common::eventTypeLabel(type, [&](std::string_view key) { return texts.message(key); }));
}

std::string tideHeightText(const TideReminder& reminder) {
  // Only heights in "m" follow the display units: 2 m becomes 2 * 3.28084 = 6.56168, shown as
  // "6.56 ft". Other units are printed unchanged, even under imperial display.
  if (reminder.unit == "m") {
    return common::usesImperialUnits() ? twoDecimals(reminder.height * 3.28084) + " ft"
                                       : twoDecimals(reminder.height) + " m";
  }
  return twoDecimals(reminder.height) + " " + reminder.unit;
}

std::string reminderTitle(const ReminderTexts& texts, const Reminder& reminder) {
  // The casts below are unchecked, so kind() must agree with the object's real type.
  switch (reminder.kind()) {
    case ReminderKind::event: return eventReminderName(texts, static_cast<const EventReminder&>(reminder).type);
    case ReminderKind::interval:
      return reminder.note.empty() ? texts.message("label_interval_reminder") : reminder.note;
    case ReminderKind::flare: return texts.message("flare_reminder_title");
    case ReminderKind::tide:
      return texts.message("tide_reminder_name",
                           {{"time", common::formatClockTime(texts.format,
                                                             tideTime(static_cast<const TideReminder&>(reminder)))}});
    case ReminderKind::time: {
      const auto& time = static_cast<const TimeReminder&>(reminder);
      const std::string clock = timeOfDayText(texts, time);
      // The three date fields are dereferenced below, so hasDate() must hold only when all of them
      // are set.
      if (!time.hasDate()) return clock;
      const base::DateTime date = base::DateTime::local(*time.dateYear, *time.dateMonth, *time.dateDay);
      return common::formatMonthDay(texts.format, date) + " " + clock;
    }
  }
  return {};
}

std::string reminderDescription(const ReminderTexts& texts, const Reminder& reminder) {
  switch (reminder.kind()) {
    case ReminderKind::event:
    case ReminderKind::time: return leadListText(texts, reminder.durations);
    case ReminderKind::interval: {
      const auto& interval = static_cast<const IntervalReminder&>(reminder);
      return texts.message("text_time_interval", {{"time", formatLeadDuration(texts, interval.intervalSeconds())},
                                                  {"times", std::int64_t{interval.count}}});
    }
    case ReminderKind::flare:
      return texts.message("flare_reminder_desc",
                           {{"flareClass", std::string(flareClassLetter(
                                               static_cast<const FlareReminder&>(reminder).threshold))}});
    case ReminderKind::tide: {
      const auto& tide = static_cast<const TideReminder&>(reminder);
      return texts.message("tide_reminder_desc", {{"date", common::formatDateWithWeekday(texts.format, tideTime(tide))},
                                                  {"height", tideHeightText(tide)}});
    }
  }
  return {};
}

std::string scheduledTimesText(const ReminderTexts& texts, const Reminder& reminder) {
  std::string out;
  for (const auto& entry : reminder.times) {
    const auto at = entry.find("dateTime");
    // Passed over before the comma is added, so an entry without an integer "dateTime" leaves no
    // stray separator. The number is milliseconds since the epoch.
    if (at == entry.end() || !at->is_number_integer()) continue;
    if (!out.empty()) out += ", ";
    out += common::formatClockTime(texts.format, base::DateTime::fromMillisecondsSinceEpoch(at->get<std::int64_t>()));
  }
  return out;
}

}  // namespace orvane::user_data
