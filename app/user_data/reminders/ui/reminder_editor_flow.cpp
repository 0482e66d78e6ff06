/*
 * Opens the reminder editors and finishes what they leave to do. The openers prepare a new or
 * stored reminder, build the matching page around it and hand both to confirmReminderEditor, which
 * shows the page, waits for its result and switches the reminder on after an addition. Page and
 * flow share one reminder through shared_ptr, so what is switched on holds the values edited on
 * the page. Removal takes a separate path without a page.
 */
#include "user_data/reminders/ui/reminder_editor_flow.h"

#include <QPointer>
#include <QWidget>

#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "user_data/reminders/reminder_scheduling.h"
#include "user_data/reminders/ui/reminder_editor_pages.h"

namespace orvane::user_data {

QCoro::Task<> confirmReminderEditor(QWidget* context, std::shared_ptr<Reminder> reminder, QWidget* page) {
  // The wait below can outlast the widget, so a QPointer watches it and is tested again
  // afterwards.
  const QPointer<QWidget> view(context);
  platform::ui::Navigator* navigator = platform::ui::Navigator::of(context);
  if (navigator == nullptr) {
    // No route takes the page over on this path, so it is deleted before the throw. The exception
    // reaches the caller when it awaits the task.
    delete page;
    throw std::logic_error("the reminder editor has no navigator to open on");
  }
  platform::ui::PageRoute::Options options;
  options.enter.duration = std::chrono::milliseconds(200);
  options.exit.duration = std::chrono::milliseconds(200);
  QCoro::Task<nlohmann::json> pushing =
      navigator->push(std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{}, options));
  const nlohmann::json added = co_await pushing;
  // is_boolean() comes first because get<bool>() throws on another JSON type. A page closed
  // without an addition gives false, and the switch is left alone.
  if (added.is_boolean() && added.get<bool>() && !view.isNull()) {
    QCoro::Task<> switching = applyReminderSwitch(reminder, view, true);
    co_await switching;
  }
}

QCoro::Task<> openEventReminderEditor(QWidget* context, ReminderList& list, std::optional<EventType> type) {
  auto reminder = std::make_shared<EventReminder>(type.value_or(EventType::Sunset));
  auto* page = new EventReminderEditorPage(list, reminder, ReminderEditMode::Add, context);
  co_await confirmReminderEditor(context, reminder, page);
}

QCoro::Task<> openTimeReminderEditor(QWidget* context, ReminderList& list) {
  std::shared_ptr<TimeReminder> reminder = newTimeReminderAt(reminderNow());
  auto* page = new TimeReminderEditorPage(list, reminder, ReminderEditMode::Add, context);
  co_await confirmReminderEditor(context, reminder, page);
}

QCoro::Task<> openIntervalReminderEditor(QWidget* context, ReminderList& list, base::Duration interval) {
  std::shared_ptr<IntervalReminder> reminder = newIntervalReminderFrom(interval);
  auto* page = new IntervalReminderEditorPage(list, reminder, ReminderEditMode::Add, context);
  co_await confirmReminderEditor(context, reminder, page);
}

QCoro::Task<> openReminderEditor(QWidget* context, ReminderList& list, std::shared_ptr<Reminder> reminder) {
  QWidget* page = nullptr;
  // The unchecked static_pointer_cast relies on kind() naming the concrete type. The cast pointer
  // shares ownership with the one passed in, so the page edits that very object.
  switch (reminder->kind()) {
    case ReminderKind::event:
      page = new EventReminderEditorPage(list, std::static_pointer_cast<EventReminder>(reminder), ReminderEditMode::Edit, context);
      break;
    case ReminderKind::interval:
      page = new IntervalReminderEditorPage(list, std::static_pointer_cast<IntervalReminder>(reminder),
                                            ReminderEditMode::Edit, context);
      break;
    case ReminderKind::time:
      page = new TimeReminderEditorPage(list, std::static_pointer_cast<TimeReminder>(reminder), ReminderEditMode::Edit, context);
      break;
    case ReminderKind::flare:
    case ReminderKind::tide: co_return;
  }
  co_await confirmReminderEditor(context, reminder, page);
}

void removeReminder(QWidget* context, ReminderList& list, std::shared_ptr<Reminder> reminder) {
  // A QCoro task starts running at the call, so switching off has begun before the list lets go of
  // the reminder.
  platform::runDetached(setReminderEnabled(reminder, context, false));
  list.remove(reminder.get());
}

QCoro::Task<> openPlanTimeReminderEditor(QWidget* context, std::string sid, base::DateTime time, std::string title) {
  ReminderList& list = ReminderList::instance();
  // Looking up the sid first keeps a plan with a stored reminder from getting a second one; the
  // given time and title are then not used.
  if (std::shared_ptr<TimeReminder> stored = list.findPlanTimeReminder(sid)) {
    co_await openReminderEditor(context, list, stored);
    co_return;
  }
  std::shared_ptr<TimeReminder> reminder =
      newShotTimeReminder(title, time.millisecondsSinceEpoch(), sid, base::Duration::seconds(0));
  auto* page = new TimeReminderEditorPage(list, reminder, ReminderEditMode::Add, context);
  co_await confirmReminderEditor(context, reminder, page);
}

}  // namespace orvane::user_data
