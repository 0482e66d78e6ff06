#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "platform/core/listener_handle.h"
#include "user_data/reminders/reminder_list.h"

class QVBoxLayout;

namespace orvane::user_data {

// The reminders page: a row per reminder with its switch (a tap opens its
// editor, a swipe reveals delete), or, for an empty list, the overview and
// three kind cards; the header's add button opens the add sheet. Rebuilds
// when the list notifies; each row when its reminder does.
class ReminderListPanel : public QWidget {
 public:
  explicit ReminderListPanel(ReminderList& list, std::function<void()> back = {}, QWidget* parent = nullptr);

  ReminderList& list() const { return list_; }
  // The add sheet; a choice closes it, then opens that kind's editor.
  void openAddReminderSheet();
  void rebuild();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();

  ReminderList& list_;
  std::function<void()> back_;
  QVBoxLayout* body_ = nullptr;
  platform::ListenerHandle listening_;
};

// The reminder kinds of the add sheet and the empty state.
enum class ReminderChoice { event, time, interval };
// Opens the editor of a new reminder of the kind (an interval of 10 minutes).
void openNewReminder(QWidget* context, ReminderList& list, ReminderChoice choice);

}  // namespace orvane::user_data
