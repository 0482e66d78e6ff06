/*
 * Keeps the hidden tags in three places: a published set for listeners, a list that remembers the
 * order of hiding, and the preference written from that list. readHiddenMarkerTags fills the first
 * two from the third. It has to run before the first setMarkerTagHidden, which would otherwise
 * write a list without the tags already stored.
 */
#include "common/markers/hidden_marker_tags.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"

#include "common/settings/preference_readers.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::common::inline markers {
namespace {

// Set before the read, so a later call cannot replace changes made since then.
bool readOnce = false;
// The stored order: tags in the order they were first hidden.
std::vector<std::string> storedOrder;

std::vector<std::string> storedTags(const platform::Preferences& store) {
  if (const auto list = store.getStringList(kHiddenMarkerTagsPref)) return *list;
  const auto text = store.getString(kHiddenMarkerTagsPref);
  if (!text) return {};
  // Text that is not JSON gives a discarded value, which is no array either, so the check below
  // covers both cases.
  const nlohmann::json parsed = base::parseJsonOrDiscarded(*text);
  if (!parsed.is_array()) {
    platform::logLine(std::string("[markers] ") + kHiddenMarkerTagsPref + " is not a list of tags; none are hidden");
    return {};
  }
  std::vector<std::string> tags;
  for (const nlohmann::json& entry : parsed) {
    if (entry.is_string()) tags.push_back(entry.get<std::string>());
  }
  return tags;
}

}  // namespace

platform::ValueNotifier<std::set<std::string>>& hiddenMarkerTags() {
  static platform::ValueNotifier<std::set<std::string>> tags;
  return tags;
}

QCoro::Task<> readHiddenMarkerTags() {
  if (readOnce) co_return;
  readOnce = true;
  storedOrder = storedTags(platform::Preferences::instance());
  std::set<std::string> tags(storedOrder.begin(), storedOrder.end());
  if (!tags.empty()) hiddenMarkerTags().setValue(std::move(tags));
}

QCoro::Task<> setMarkerTagHidden(std::string tag, bool hide) {
  std::set<std::string> tags = hiddenMarkerTags().value();
  // insert and erase themselves tell whether the set changed.
  const bool changed = hide ? tags.insert(tag).second : tags.erase(tag) > 0;
  if (!changed) co_return;
  // Listeners hear of the change before it is written; the set is passed without a move because it
  // is still needed below.
  hiddenMarkerTags().setValue(tags);
  // Keep the order of first hiding for the tags still hidden.
  std::erase_if(storedOrder, [&tags](const std::string& kept) { return !tags.contains(kept); });
  // The set iterates sorted, so only tags not yet listed are appended: with b, a stored, hiding c
  // gives b, a, c.
  for (const std::string& hidden : tags) {
    if (std::find(storedOrder.begin(), storedOrder.end(), hidden) == storedOrder.end()) storedOrder.push_back(hidden);
  }
  std::vector<nlohmann::json> list(storedOrder.begin(), storedOrder.end());
  saveJsonListPreference(platform::Preferences::instance(), kHiddenMarkerTagsPref, list);
}

}  // namespace orvane::common::markers
