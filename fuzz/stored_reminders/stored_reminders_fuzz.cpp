// Fuzzes the reader of the "reminders" preference: the JSON list of entry
// texts and each entry's kind prefix and object. Reading either succeeds or
// throws ReminderEntryError; an entry that reads writes back to an entry that
// reads again to the same reminder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/finding.h"
#include "user_data/reminders/core/reminder_stored_form.h"

namespace {

using orvane::fuzz::finding;
using namespace orvane::user_data;

void checkEntry(std::string_view entry) {
  StoredReminder read;
  try {
    read = decodeStoredReminder(entry);
  } catch (const ReminderEntryError&) {
    return;
  }
  const std::string written = encodeStoredReminder(read);
  try {
    if (!(decodeStoredReminder(written) == read)) finding("an entry does not read back as written: " + written);
  } catch (const ReminderEntryError& error) {
    finding(std::string("a written entry does not read: ") + error.what());
  }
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
