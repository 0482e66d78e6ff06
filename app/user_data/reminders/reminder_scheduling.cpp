/*
 * Turns reminders into pending local notifications and takes them back. A switch from the page
 * goes through applyReminderSwitch to setReminderEnabled, which asks for permission, has
 * scheduleNext work out the occurrence for the kind, and records the resulting ids and times in
 * the reminder; switching off cancels by those ids. Two process-wide values are shared along the
 * way: the id counter, saved as it moves, and a detail text saying why the last scheduling failed.
 * The work is done in coroutines, so widgets may vanish and the list may change at each co_await.
 */
#include "user_data/reminders/reminder_scheduling.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <set>
#include <utility>

#include "common/format/date_formatters.h"
#include "common/l10n/base_font_size.h"
#include "common/widgets/messages/snack_messages.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/services/local_notifications.h"
#include "user_data/reminders/notification_permission.h"
#include "user_data/reminders/reminder_list.h"
#include "user_data/reminders/reminder_texts.h"

namespace orvane::user_data {
namespace {

// next is the id handed out next, not the last one used; loaded holds back saving until the stored
// value has been read.
struct Counter {
  std::int64_t next = 0;
  bool loaded = false;
};

Counter& counter() {
  static Counter value;
  return value;
}

// Holds the reason of the last failure. A notification that is scheduled clears it, so text left
// here after an attempt can serve as its explanation.
std::string& detailSlot() {
  static std::string detail;
  return detail;
}

// Empty until setUpcomingEventFinder is called; until then event reminders fail with the NO_EVENT
// detail.
UpcomingEventFinder& upcomingEventFinder() {
  static UpcomingEventFinder finder;
  return finder;
}

// "2026-12-29 07:00:00.000", local.
std::string detailTimeText(const base::DateTime& time) {
  const base::DateTime local = time.toLocal();
  char text[64];
  std::snprintf(text, sizeof text, "%04lld-%02d-%02d %02d:%02d:%02d.%03d", static_cast<long long>(local.year()),
                local.month(), local.day(), local.hour(), local.minute(), local.second(), local.millisecond());
  return text;
}

std::string leadSecondsText(const ReminderLeadList& leads) {
  std::string out = "[";
  for (std::size_t i = 0; i < leads.leads().size(); ++i) {
    if (i > 0) out += ", ";
    out += std::to_string(leads.leads()[i]);
  }
  return out + "]";
}

// Leads run upwards, so their fire times come out downwards: leads 0 and 600 for 07:00 give 07:00,
// then 06:50. Sorting restores the ascending order that Reminder::times promises. An entry without
// dateTime sorts as 0, to the front.
void sortByDateTime(nlohmann::ordered_json& times) {
  std::stable_sort(times.begin(), times.end(), [](const auto& a, const auto& b) {
    return a.value("dateTime", std::int64_t{0}) < b.value("dateTime", std::int64_t{0});
  });
}

// Saves first, so listeners that react to the notification find the new state already handed to
// the store. The list's own listeners are told too, since a change within one reminder does not
// reach them by itself.
void storeAndNotify(Reminder& reminder) {
  saveRemindersIfLoaded();
  reminder.notifyChanged();
  ReminderList::instance().notifyChanged();
}

QCoro::Task<bool> scheduleEvent(EventReminder& reminder, const QWidget* context) {
  // The view may close while the event is searched for.
  const QPointer<const QWidget> view(context);
  // Texts and name are taken before the first co_await, while the widget is still there.
  const ReminderTexts texts = reminderTextsOf(context);
  const std::string name = eventReminderName(texts, reminder.type);
  std::optional<base::DateTime> occurrence;
  if (upcomingEventFinder()) {
    QCoro::Task<std::optional<base::DateTime>> finding = upcomingEventFinder()(reminder.type);
    occurrence = co_await finding;
  }
  if (!occurrence) {
    setLastSchedulingDetail("NO_EVENT: no upcoming \"" + name + "\" event found within the next two days.");
    co_return false;
  }
  // The guarded pointer is read again after the search and gives null if the view has closed
  // meanwhile; scheduling then continues without a widget.
  QCoro::Task<nlohmann::ordered_json> scheduling =
      scheduleAtLeadTimes(view.data(), reminder.durations, name, *occurrence);
  reminder.times = co_await scheduling;
  // The general message is written only where no detail stands, so the platform's own error text
  // is not replaced by a vaguer one.
  if (reminder.times.empty() && !schedulingDetailPresent()) {
    setLastSchedulingDetail("NO_TIMES: \"" + name + "\" next at " + detailTimeText(*occurrence) +
                            " but no reminder times were scheduled (durations=" + leadSecondsText(reminder.durations) +
                            ").");
  }
  co_return !reminder.times.empty();
}

// A reminder with a full date occurs exactly then, even if that moment has passed. Without one it
// means the next time the clock shows that hour, minute and second.
QCoro::Task<bool> scheduleTime(TimeReminder& reminder, const QWidget* context) {
  const ReminderTexts texts = reminderTextsOf(context);
  const std::string name = reminderTitle(texts, reminder);
  base::DateTime occurrence;
  if (reminder.hasDate()) {
    occurrence = base::DateTime::local(*reminder.dateYear, *reminder.dateMonth, *reminder.dateDay, reminder.hour,
                                       reminder.minute, reminder.second);
  } else {
    const base::DateTime now = reminderNow().toLocal();
    occurrence = base::DateTime::local(now.year(), now.month(), now.day(), reminder.hour, reminder.minute,
                                       reminder.second);
    // At 08:30 a reminder for 07:00 moves to tomorrow, while one for exactly now stays today.
    // Raising the day number instead of adding 24 hours keeps the clock time at 07:00 on days when
    // daylight saving begins or ends.
    if (occurrence.isBefore(now)) {
      occurrence = base::DateTime::local(now.year(), now.month(), now.day() + 1, reminder.hour, reminder.minute,
                                         reminder.second);
    }
  }
  QCoro::Task<nlohmann::ordered_json> scheduling = scheduleAtLeadTimes(context, reminder.durations, name, occurrence);
  reminder.times = co_await scheduling;
  if (reminder.times.empty() && !schedulingDetailPresent()) {
    setLastSchedulingDetail("NO_TIMES: time reminder \"" + name + "\" next at " + detailTimeText(occurrence) +
                            " produced no scheduled reminders (durations=" + leadSecondsText(reminder.durations) +
                            ").");
  }
  co_return !reminder.times.empty();
}

// Schedules all repetitions in advance as separate notifications, so nothing has to run between
// them. The leads in durations play no part here.
QCoro::Task<bool> scheduleInterval(IntervalReminder& reminder, const QWidget* context) {
  const std::int64_t interval = reminder.intervalSeconds();
  // The lower limit also catches an interval of zero, which would put every repetition at the same
  // moment.
  if (interval < 5) {
    setLastSchedulingDetail(
        "INVALID_INTERVAL: interval reminder duration must be at least 5 seconds (got " + std::to_string(interval) +
        "s).");
    co_return false;
  }
  const ReminderTexts texts = reminderTextsOf(context);
  const std::string intervalText = formatLeadDuration(texts, interval);
  const std::string title = reminder.note.empty() ? texts.message("label_interval_reminder") : reminder.note;
  nlohmann::ordered_json times = nlohmann::ordered_json::array();
  base::DateTime t = reminderNow();
  for (int k = 1; k <= reminder.count; ++k) {
    const std::string body = capitalizeFirst(texts.message(
        "message_remind_interval_index",
        {{"index", std::int64_t{k}}, {"total", std::int64_t{reminder.count}}, {"interval", intervalText}}));
    // The 5 seconds are added to each fire time but not to t, so they do not accumulate. An hourly
    // reminder started at 10:00:00 fires at 10:00:05, 11:00:05, 12:00:05 and so on, count times in
    // all.
    const base::DateTime fire = t.add(base::Duration::seconds(5));
    QCoro::Task<std::optional<std::int64_t>> scheduling =
        scheduleReminderNotification(nextNotificationId(), title, body, fire, {}, title);
    const std::optional<std::int64_t> id = co_await scheduling;
    // The first failure ends the series but keeps what was scheduled before it. The reminder still
    // counts as scheduled if at least one repetition got through.
    if (!id) break;
    times.push_back(reminderTimeEntry(fire.millisecondsSinceEpoch(), *id));
    t = t.add(base::Duration::seconds(interval));
  }
  sortByDateTime(times);
  reminder.times = std::move(times);
  co_return !reminder.times.empty();
}

QCoro::Task<bool> scheduleTide(TideReminder& reminder, const QWidget* context) {
  const base::DateTime fire = tideFireTime(reminder);
  // The fire time decides, not the tide itself: with low tide at 14:00 and a lead of 30 minutes,
  // switching on at 13:45 is refused although the tide is still to come.
  if (fire.isBefore(reminderNow())) {
    setLastSchedulingDetail("TIDE_PAST: low tide " + detailTimeText(tideTime(reminder)) +
                            " is within the lead window, nothing to schedule.");
    co_return false;
  }
  const ReminderTexts texts = reminderTextsOf(context);
  const std::string body = texts.message(
      "tide_reminder_body",
      {{"time", common::formatClockTime(texts.format, tideTime(reminder))}, {"height", tideHeightText(reminder)}});
  QCoro::Task<std::optional<std::int64_t>> scheduling = scheduleReminderNotification(
      nextNotificationId(), texts.message("tide_reminder_title"), body, fire, {}, "tides");
  const std::optional<std::int64_t> id = co_await scheduling;
  if (!id) co_return false;
  // A tide reminder has a single notification, so times is replaced by a one-entry array. The
  // entry holds the fire time, not the time of the tide.
  reminder.times = nlohmann::ordered_json::array({reminderTimeEntry(fire.millisecondsSinceEpoch(), *id)});
  co_return true;
}

// The box is returned without a parent, so the caller must pass it to an owner; its labels belong
// to it through the layout. An empty heading selects the form with one text only.
QWidget* confirmationView(const EnabledConfirmation& confirmation) {
  auto* box = new QWidget;
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(5);
  const double body = common::BaseFontSize{}.size;
  auto styled = [&](const std::string& text, double scale, int weight, double spacing) {
    auto* label = new QLabel(QString::fromStdString(text));
    QFont font = label->font();
    // The scaled size is cut to whole pixels: a base of 14 with scale 1.3 is 18.2 and becomes 18.
    font.setPixelSize(static_cast<int>(body * scale));
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    label->setFont(font);
    label->setWordWrap(true);
    layout->addWidget(label);
    return label;
  };
  if (confirmation.heading.empty()) {
    styled(confirmation.text, 1.15, QFont::DemiBold, 0);
  } else {
    // The upper-casing goes through QString because it handles letters outside ASCII, which a
    // conversion byte by byte would miss in UTF-8 text.
    styled(QString::fromStdString(confirmation.heading).toUpper().toStdString(), 0.72, QFont::Bold, 1.4);
    QLabel* times = styled(confirmation.text, 1.3, QFont::DemiBold, 0);
    // At most four lines of times.
    times->setMaximumHeight(times->fontMetrics().lineSpacing() * 4);
  }
  return box;
}

}  // namespace

// A stored value outside 0 to kMaxNotificationId restarts the count at 0. Only after this call
// does the counter get saved.
void loadNotificationIdCounter(std::int64_t next) {
  counter().next = next < 0 || next > kMaxNotificationId ? 0 : next;
  counter().loaded = true;
}

std::int64_t notificationIdCounter() { return counter().next; }

// The advanced counter is saved before the id is used, so a restart does not hand out the same id
// straight away. An id is used up even if its scheduling then fails. After kMaxNotificationId the
// count begins again at 0.
std::int64_t nextNotificationId() {
  const std::int64_t id = counter().next;
  counter().next = id >= kMaxNotificationId ? 0 : id + 1;
  saveLastNotificationIdIfLoaded();
  return id;
}

void saveLastNotificationIdIfLoaded() {
  // Without this check an id drawn before the load would overwrite the stored counter with one
  // that started from 0.
  if (!counter().loaded) return;
  try {
    platform::Preferences::instance().setInt(kLastNotificationIdKey, counter().next);
  } catch (const std::exception& error) {
    platform::logLine(std::string("Failed to save notification id: ") + error.what());
  }
}

void resetNotificationIdCounterForTesting() { counter() = {}; }

const std::string& lastSchedulingDetail() { return detailSlot(); }

void setLastSchedulingDetail(std::string detail) { detailSlot() = std::move(detail); }

// Text made up only of blanks, tabs or line ends counts as no detail, for instance when an
// exception carries an empty message.
bool schedulingDetailPresent() {
  return detailSlot().find_first_not_of(" \t\r\n") != std::string::npos;
}

// Returns the text and empties the slot in one step, so the same reason is not reported twice.
std::string takeSchedulingDetail() { return std::exchange(detailSlot(), {}); }

// Every notification goes through here. Failures derived from std::exception become nullopt plus a
// detail text, so callers need to test only the result. The strings are taken by value because the
// coroutine may outlive the expressions they were passed from.
QCoro::Task<std::optional<std::int64_t>> scheduleReminderNotification(std::int64_t id, std::string title,
                                                                      std::string body, base::DateTime time,
                                                                      std::string payload, std::string /*groupKey*/) {
  std::string failure;
  try {
    platform::services::PendingLocalNotification notification{id, std::move(title), std::move(body),
                                                              base::ZonedDateTime(time.toLocal()),
                                                              std::move(payload)};
    QCoro::Task<> scheduling = platform::services::localNotifications().zonedSchedule(std::move(notification));
    co_await scheduling;
    detailSlot().clear();
    co_return id;
  } catch (const std::exception& error) {
    // The text is copied because the exception object is gone once the handler ends.
    failure = error.what();
  }
  detailSlot() = failure;
  platform::logLine("Failed to schedule android reminder: " + failure);
  co_return std::nullopt;
}

// Unlike scheduling, this lets errors through; setReminderEnabled catches them for each
// notification.
QCoro::Task<> cancelNotification(std::int64_t id) {
  QCoro::Task<> cancelling = platform::services::localNotifications().cancel(id);
  co_await cancelling;
}

void setUpcomingEventFinder(UpcomingEventFinder finder) { upcomingEventFinder() = std::move(finder); }

// Schedules one notification per lead and returns an entry for each that was accepted. For an
// occurrence at 07:00 with leads 0, 600 and 3600, seen at 06:30, lead 0 gives 07:00, 600 gives
// 06:50, and 3600 would be 06:00 and is skipped. The result is 06:50, 07:00.
QCoro::Task<nlohmann::ordered_json> scheduleAtLeadTimes(const QWidget* context, ReminderLeadList& leads,
                                                        std::string name, base::DateTime occurrence) {
  // This changes the reminder's own list, so the lead 0 is stored with it at the next save. assign
  // tells no listener.
  if (leads.empty()) leads.assign({0});
  const ReminderTexts texts = reminderTextsOf(context);
  // A copy, because the leads can be edited while the loop is suspended at a co_await, and that
  // would invalidate an iteration over the original.
  const std::vector<std::int64_t> list = leads.leads();
  nlohmann::ordered_json times = nlohmann::ordered_json::array();
  for (const std::int64_t lead : list) {
    // Lead 0 has its own wording, says that the event is happening, and is passed on without
    // comparing its time with now.
    if (lead == 0) {
      const std::string body = capitalizeFirst(texts.message("message_event_happening", {{"name", name}}));
      QCoro::Task<std::optional<std::int64_t>> scheduling =
          scheduleReminderNotification(nextNotificationId(), name, body, occurrence, {}, name);
      const std::optional<std::int64_t> id = co_await scheduling;
      if (!id) break;
      times.push_back(reminderTimeEntry(occurrence.millisecondsSinceEpoch(), *id));
      continue;
    }
    const base::DateTime fire = occurrence.subtract(base::Duration::seconds(lead));
    // A heads-up whose moment is now or already past is left out, and the remaining leads are
    // still tried. A failed scheduling, in contrast, ends the loop.
    if (!fire.isAfter(reminderNow())) continue;
    const std::string body = capitalizeFirst(texts.message(
        "message_time_difference_till_event", {{"time", formatLeadDuration(texts, lead)}, {"event", name}}));
    QCoro::Task<std::optional<std::int64_t>> scheduling = scheduleReminderNotification(
        nextNotificationId(), texts.message("text_reminder", {{"name", name}}), body, fire, {}, name);
    const std::optional<std::int64_t> id = co_await scheduling;
    if (!id) break;
    times.push_back(reminderTimeEntry(fire.millisecondsSinceEpoch(), *id));
  }
  sortByDateTime(times);
  co_return times;
}

// The shared pointer is taken by value to keep the reminder alive until the end: the functions
// called below hold only references across their suspensions, and the list may drop the reminder
// in between.
QCoro::Task<bool> scheduleNext(std::shared_ptr<Reminder> reminder, const QWidget* context) {
  switch (reminder->kind()) {
    case ReminderKind::event: co_return co_await scheduleEvent(static_cast<EventReminder&>(*reminder), context);
    case ReminderKind::time: co_return co_await scheduleTime(static_cast<TimeReminder&>(*reminder), context);
    case ReminderKind::interval:
      co_return co_await scheduleInterval(static_cast<IntervalReminder&>(*reminder), context);
    case ReminderKind::tide: co_return co_await scheduleTide(static_cast<TideReminder&>(*reminder), context);
    // Flare reminders have no time known in advance. setReminderEnabled deals with them itself and
    // does not come here for them.
    case ReminderKind::flare: co_return false;
  }
  co_return false;
}

// Returns whether the switch took effect, and stores and notifies on each normal way out, refusals
// included. Switching on overwrites times without cancelling the notifications listed there, so a
// reminder that is already on must be switched off before it is scheduled anew.
QCoro::Task<bool> setReminderEnabled(std::shared_ptr<Reminder> reminder, const QWidget* context, bool enable) {
  const QPointer<const QWidget> view(context);
  if (reminder->kind() == ReminderKind::flare) {
    auto& flare = static_cast<FlareReminder&>(*reminder);
    if (enable) {
      QCoro::Task<bool> asking = ensureReminderPermission();
      if (!co_await asking) {
        flare.enabled = false;
        storeAndNotify(flare);
        co_return false;
      }
      // Switching on stamps the current system time as the last notification, although none was
      // shown.
      flare.lastNotified = base::DateTime::now().millisecondsSinceEpoch();
      flare.enabled = true;
    } else {
      flare.enabled = false;
    }
    storeAndNotify(flare);
    co_return true;
  }
  if (enable) {
    QCoro::Task<bool> asking = ensureReminderPermission();
    if (!co_await asking) {
      reminder->enabled = false;
      storeAndNotify(*reminder);
      co_return false;
    }
    QCoro::Task<bool> scheduling = scheduleNext(reminder, view.data());
    // The reminder is on only if something was scheduled; otherwise it stays off, and the caller
    // gets the same false.
    reminder->enabled = co_await scheduling;
    storeAndNotify(*reminder);
    co_return std::as_const(reminder->enabled);
  }
  // times is emptied before the first co_await, so the loop runs over a private copy and nobody
  // meets ids that are just being cancelled.
  const nlohmann::ordered_json times = std::exchange(reminder->times, nlohmann::ordered_json::array());
  for (const auto& entry : times) {
    const auto id = entry.find("id");
    // An entry without a numeric id cannot be cancelled and is passed over.
    if (id == entry.end() || !id->is_number()) continue;
    try {
      QCoro::Task<> cancelling = cancelNotification(static_cast<std::int64_t>(id->get<double>()));
      co_await cancelling;
    } catch (const std::exception& error) {
      // The others are still cancelled.
      platform::logLine(std::string("[reminders] a notification was not cancelled: ") + error.what());
    }
  }
  reminder->enabled = false;
  storeAndNotify(*reminder);
  co_return true;
}

// The matches are collected first, because remove changes the list and other code may change it
// during the co_await. The collected pointers also keep each reminder alive after its removal.
// Switching off has to come first, as the ids of the pending notifications are known only to the
// reminder.
QCoro::Task<> deleteRemindersOfPlans(std::vector<std::string> planSids) {
  const std::set<std::string> sids(planSids.begin(), planSids.end());
  std::vector<std::shared_ptr<Reminder>> linked;
  for (const auto& reminder : ReminderList::instance().reminders()) {
    if (ReminderList::isLinkedToAnyOf(sids, *reminder)) linked.push_back(reminder);
  }
  for (const auto& reminder : linked) {
    // No widget is needed, since the context is used only when switching on.
    QCoro::Task<bool> switching = setReminderEnabled(reminder, nullptr, false);
    co_await switching;
    ReminderList::instance().remove(reminder.get());
  }
}

// For the scheduled kinds a reminder has lapsed once all its times lie before now. With times
// 06:50 and 07:00 it is still running at 06:55 and lapsed at 07:01.
bool reminderHasLapsed(const Reminder& reminder) {
  if (!reminder.enabled) return false;
  switch (reminder.kind()) {
    case ReminderKind::flare: return false;
    case ReminderKind::tide: return isTidePast(static_cast<const TideReminder&>(reminder));
    case ReminderKind::time:
    case ReminderKind::interval:
    case ReminderKind::event: break;
  }
  // Switched on with nothing scheduled means that it can no longer fire, so it counts as lapsed.
  if (reminder.times.empty()) return true;
  const std::int64_t now = reminderNow().millisecondsSinceEpoch();
  for (const auto& entry : reminder.times) {
    const auto at = entry.find("dateTime");
    // An entry whose time cannot be read counts as still to come, so in doubt the reminder stays
    // on.
    if (at == entry.end() || !at->is_number() || at->get<double>() >= double(now)) return false;
  }
  return true;
}

// Collects before switching for the same reason as deleteRemindersOfPlans. The closing save and
// notification happen even when nothing had lapsed.
QCoro::Task<> switchOffLapsedReminders() {
  std::vector<std::shared_ptr<Reminder>> lapsed;
  for (const auto& reminder : ReminderList::instance().reminders()) {
    if (reminderHasLapsed(*reminder)) lapsed.push_back(reminder);
  }
  for (const auto& reminder : lapsed) {
    QCoro::Task<bool> switching = setReminderEnabled(reminder, nullptr, false);
    co_await switching;
  }
  saveRemindersIfLoaded();
  ReminderList::instance().notifyChanged();
}

EnabledConfirmation enabledConfirmation(const QWidget* context, const Reminder& reminder) {
  const ReminderTexts texts = reminderTextsOf(context);
  switch (reminder.kind()) {
    case ReminderKind::event:
    case ReminderKind::time:
    case ReminderKind::interval: {
      if (!reminder.times.empty()) {
        std::string times = scheduledTimesText(texts, reminder);
        // The new separator is 4 bytes long in UTF-8, so the search resumes at its last byte, the
        // blank. "06:50, 07:00" becomes "06:50 · 07:00".
        for (std::size_t at = times.find(", "); at != std::string::npos; at = times.find(", ", at + 3)) {
          times.replace(at, 2, " · ");
        }
        return {texts.message(reminder.times.size() > 1 ? "label_next_reminders" : "label_next_reminder"), times};
      }
      return {{}, texts.message("message_remind_interval", {{"event", reminderTitle(texts, reminder)}})};
    }
    case ReminderKind::flare:
      return {{},
              texts.message("flare_reminder_enabled",
                            {{"flareClass",
                              std::string(flareClassLetter(static_cast<const FlareReminder&>(reminder).threshold))}})};
    // The empty result is a signal: applyReminderSwitch shows the reminder's title instead.
    case ReminderKind::tide: return {};
  }
  return {};
}

QCoro::Task<> applyReminderSwitch(std::shared_ptr<Reminder> reminder, QWidget* context, bool enable) {
  const QPointer<QWidget> view(context);
  QCoro::Task<bool> switching = setReminderEnabled(reminder, context, enable);
  const bool result = co_await switching;
  // The switch itself is complete and stored by now; only the message is dropped when the page has
  // closed.
  if (view.isNull()) co_return;
  // Both conditions are needed, because switching off also answers true. A successful switch-off
  // shows no message.
  if (reminder->enabled && result) {
    const EnabledConfirmation confirmation = enabledConfirmation(view, *reminder);
    // A tide reminder says that it started with its own title.
    if (confirmation.text.empty() && confirmation.heading.empty()) {
      common::showSnackMessage(view, QString::fromStdString(reminderTitle(reminderTextsOf(view), *reminder)));
    } else {
      common::showSnackBarOn(view, confirmationView(confirmation));
    }
    co_return;
  }
  if (!result) {
    // The detail is cleared unread. Left in place, it would keep the next attempt from recording
    // its own NO_TIMES message. A refused permission and a failed scheduling lead to the same text
    // for the user.
    takeSchedulingDetail();
    const ReminderTexts texts = reminderTextsOf(view);
    auto* label = new QLabel(QString::fromStdString(
        texts.message("message_remind_failed_not_found", {{"event", reminderTitle(texts, *reminder)}})));
    QFont font = label->font();
    font.setPixelSize(static_cast<int>(common::BaseFontSize{}.size * 1.3));
    label->setFont(font);
    label->setWordWrap(true);
    common::showSnackBarOn(view, label, std::nullopt, std::chrono::seconds(4));
  }
}

}  // namespace orvane::user_data
