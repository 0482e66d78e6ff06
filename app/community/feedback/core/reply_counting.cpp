#include "community/feedback/core/reply_counting.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"

namespace orvane::community {
namespace {

// The object of a stored record; none for anything else (no failure escapes).
std::optional<nlohmann::json> storedObject(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  nlohmann::json value = base::parseJsonOrDiscarded(*text);
  if (!value.is_object()) return std::nullopt;
  return value;
}

std::optional<int> integerOf(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

bool isOwnMessage(const FeedbackPost& post, const FeedbackMessage& message) {
  if (message.mine) return true;
  if (message.author == "admin") return false;
  return !post.isPublic;
}

bool isReadOnServer(const FeedbackPost& post, const FeedbackMessage& message) {
  return post.readAt && message.time && !message.time->isAfter(*post.readAt);
}

int countUnreadReplies(const FeedbackPost& post, int seen) {
  const std::vector<FeedbackMessage> messages = postMessages(post);
  const int n = static_cast<int>(messages.size());
  const int s = std::clamp(seen, 0, n);
  int start = s;
  for (int j = n - 1; j >= s; --j) {
    if (isOwnMessage(post, messages[j])) {
      start = j + 1;
      break;
    }
  }
  int unread = 0;
  for (int i = start; i < n; ++i) {
    if (!isOwnMessage(post, messages[i]) && !isReadOnServer(post, messages[i])) ++unread;
  }
  return unread;
}

base::DateTime latestTime(const std::optional<base::DateTime>& running, const base::DateTime& next) {
  if (!running || next.isAfter(*running)) return next;
  return *running;
}

std::map<std::string, int> readSeenCounts(const std::optional<std::string>& text) {
  std::map<std::string, int> counts;
  const auto object = storedObject(text);
  if (!object) return counts;
  for (const auto& [id, value] : object->items()) {
    const std::string valueText = feedbackValueText(&value).value_or("");
    counts[id] = integerOf(valueText).value_or(0);
  }
  return counts;
}

std::map<std::string, std::string> readLegacySeen(const std::optional<std::string>& text) {
  std::map<std::string, std::string> seen;
  const auto object = storedObject(text);
  if (!object) return seen;
  for (const auto& [id, value] : object->items()) seen[id] = feedbackValueText(&value).value_or("");
  return seen;
}

std::map<std::string, base::DateTime> readSeenAt(const std::optional<std::string>& text) {
  std::map<std::string, base::DateTime> times;
  const auto object = storedObject(text);
  if (!object) return times;
  for (const auto& [id, value] : object->items()) {
    if (auto time = feedbackValueTime(&value)) times.emplace(id, *time);
  }
  return times;
}

int legacySeenCount(std::string_view value) {
  return integerOf(value.substr(0, value.find('|'))).value_or(0);
}

std::string writeSeenCounts(const std::map<std::string, int>& counts) {
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [id, count] : counts) object[id] = count;
  return object.dump();
}

std::string writeSeenAt(const std::map<std::string, base::DateTime>& times) {
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [id, time] : times) object[id] = time.toUtc().toIso8601String();
  return object.dump();
}

}  // namespace orvane::community
