#pragma once

#include <QWidget>

#include <memory>

#include "platform/core/listener_handle.h"
#include "user_data/reminders/reminder.h"

namespace orvane::user_data {

// The heads-up leads a reminder fires with, in seconds (at the time; 1, 2, 5,
// 10, 15 and 30 minutes; 1, 2, 3, 5, 8 and 12 hours; 1, 2, 3, 5 and 7 days).
inline constexpr std::int64_t kHeadsUpChoices[] = {0,     60,    120,   300,   600,    900,    1800,   3600,   7200,
                                                   10800, 18000, 28800, 43200, 86400, 172800, 259200, 432000, 604800};

// The "Notify me" chips of a reminder's leads, each with a close button, and
// the "Add a heads-up" chip that opens the list of choices; rebuilt whenever
// the lead list notifies.
class HeadsUpEditor : public QWidget {
 public:
  explicit HeadsUpEditor(std::shared_ptr<Reminder> reminder, QWidget* parent = nullptr);

  // Opens the sheet of heads-up choices; a pick adds its lead.
  void openHeadsUpSheet();

 private:
  void rebuild();

  std::shared_ptr<Reminder> reminder_;
  platform::ListenerHandle listening_;
};

// The stored height of the heads-up sheet as a fraction of the screen:
// "pref_heads_up_sheet_size", 0.5 when missing, clamped to 0.5..0.9.
inline constexpr const char* kHeadsUpSheetSizeKey = "pref_heads_up_sheet_size";
double headsUpSheetSize();

}  // namespace orvane::user_data
