// Fuzzes the stored reminder reader: the "reminders" preference may be
// damaged or written by another build. Reading either refuses with
// ReminderEntryError or gives a reminder that writes back to an entry which
// reads as the same reminder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/finding.h"
#include "user_data/plans/core/reminder_stored_form.h"

namespace {

using orvane::fuzz::finding;
using namespace orvane::user_data;

void checkEntry(std::string_view entry) {
  TimeReminder reminder;
  try {
    reminder = readTimeReminderEntry(entry);
  } catch (const ReminderEntryError&) {
    return;
  }
  if (readTimeReminderEntry(timeReminderEntry(reminder)) != reminder) finding("an entry does not read back as written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  checkEntry(text);
  try {
    for (const std::string& entry : reminderListEntries(text)) checkEntry(entry);
  } catch (const ReminderEntryError&) {
  }
  return 0;
}
