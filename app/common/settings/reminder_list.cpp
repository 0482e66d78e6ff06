#include "common/settings/reminder_list.h"

#include <string_view>
#include <utility>

#include "base/json_parse.h"

namespace orvane::common::inline settings {
namespace {

std::string_view prefixOf(ReminderKind kind) {
  switch (kind) {
    case ReminderKind::time: return "T:";
    case ReminderKind::interval: return "I:";
    case ReminderKind::event: return "E:";
    case ReminderKind::tide: return "D:";
    case ReminderKind::flare: return "F:";
  }
  return "T:";
}

ReminderKind kindOf(std::string_view prefix) {
  if (prefix == "F:") return ReminderKind::flare;
  if (prefix == "D:") return ReminderKind::tide;
  if (prefix == "E:") return ReminderKind::event;
  if (prefix == "I:") return ReminderKind::interval;
  return ReminderKind::time;
}

}  // namespace

std::vector<std::string> encodeReminderList(const std::vector<StoredReminder>& reminders) {
  std::vector<std::string> texts;
  texts.reserve(reminders.size());
  for (const auto& reminder : reminders) {
    std::string text(prefixOf(reminder.kind));
    text += reminder.object.dump();
    texts.push_back(std::move(text));
  }
  return texts;
}

StoredReminder decodeReminderEntry(const std::vector<std::string>& entries, std::size_t index) {
  const std::string& text = entries.at(index);
  const std::string_view view(text);
  const std::string_view object = view.size() >= 2 ? view.substr(2) : std::string_view();
  return {kindOf(view.substr(0, 2)), base::parseJson(object)};
}

}  // namespace orvane::common::settings
