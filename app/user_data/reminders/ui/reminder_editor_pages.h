#pragma once

#include <QWidget>

#include <memory>
#include <vector>

#include "user_data/reminders/reminder.h"
#include "user_data/reminders/reminder_list.h"

class QPushButton;
class QVBoxLayout;

namespace orvane::user_data {

class ReminderDateRow;

// How an editor page is opened: a fresh reminder not yet in the list, or
// one already stored.
enum class ReminderEditMode { Add, Edit };

// The event types an event reminder may follow, in the editor's order.
const std::vector<EventType>& selectableReminderEventTypes();

// The frame every reminder editor shares: a back button (closes with false),
// the "Add …" title, the sections, and the confirm button ("Add" or "Done")
// over the bottom. The page edits the reminder in place; its route result is
// true after adding, false otherwise.
class ReminderEditorPage : public QWidget {
 public:
  ReminderEditorPage(ReminderList& list, std::shared_ptr<Reminder> reminder, ReminderEditMode mode,
                     const char* kindLabelKey, QWidget* parent = nullptr);

  const std::shared_ptr<Reminder>& reminder() const { return reminder_; }
  ReminderEditMode mode() const { return mode_; }
  QPushButton* confirmButton() const { return confirm_; }
  // Adds or stores, then closes; the interval page refuses a short interval.
  void confirm();

 protected:
  QVBoxLayout* sections() const { return sections_; }
  // A section header: the message upper-cased, small, bold, spaced.
  void addSectionHeader(const char* key);
  // False keeps the page open.
  virtual bool acceptsConfirm() { return true; }

 private:
  void close(bool result);

  ReminderList& list_;
  std::shared_ptr<Reminder> reminder_;
  ReminderEditMode mode_;
  QVBoxLayout* sections_ = nullptr;
  QPushButton* confirm_ = nullptr;
};

class EventReminderEditorPage : public ReminderEditorPage {
 public:
  EventReminderEditorPage(ReminderList& list, std::shared_ptr<EventReminder> reminder, ReminderEditMode mode,
                          QWidget* parent = nullptr);
  const std::vector<EventType>& eventTypes() const { return eventTypes_; }

 private:
  std::vector<EventType> eventTypes_;
};

class TimeReminderEditorPage : public ReminderEditorPage {
 public:
  TimeReminderEditorPage(ReminderList& list, std::shared_ptr<TimeReminder> reminder, ReminderEditMode mode,
                         QWidget* parent = nullptr);
  // Opens the date picker (today .. today + 366 days); a pick sets the date.
  void pickDate();
  void clearDate();

 private:
  void showDate();
  std::shared_ptr<TimeReminder> time_;
  ReminderDateRow* date_ = nullptr;
};

class IntervalReminderEditorPage : public ReminderEditorPage {
 public:
  IntervalReminderEditorPage(ReminderList& list, std::shared_ptr<IntervalReminder> reminder, ReminderEditMode mode,
                             QWidget* parent = nullptr);

 protected:
  bool acceptsConfirm() override;

 private:
  std::shared_ptr<IntervalReminder> interval_;
};

}  // namespace orvane::user_data
