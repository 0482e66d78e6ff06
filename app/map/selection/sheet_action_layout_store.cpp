/*
 * Holds the action-bar layouts in memory by layout id and mirrors the whole map to a single
 * preference entry. Loading merges the stored entry into the map once; a change updates the map
 * first, then notifies the listeners, then writes every layout out again, so listeners already
 * read the new state through layoutFor.
 */
#include "map/selection/sheet_action_layout_store.h"

#include <exception>

#include "base/json_parse.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::map {

SheetActionLayoutStore& SheetActionLayoutStore::instance() {
  static auto* store = new SheetActionLayoutStore();
  return *store;
}

void SheetActionLayoutStore::ensureLoaded() {
  if (loaded_) return;
  // Set before the read, so a failed load is not tried again and a listener that calls
  // ensureLoaded during the notification returns at once.
  loaded_ = true;
  try {
    const std::optional<std::string> text = platform::Preferences::instance().getString(kPreferenceKey);
    if (text) {
      const nlohmann::json stored = base::parseJson(*text);
      if (!stored.is_object()) throw std::runtime_error("the stored layouts are not a JSON object");
      // Thrown to reach the catch below. Parsed layouts gather in a local map first, so an error
      // halfway leaves layouts_ untouched.
      std::map<std::string, SheetActionLayout> layouts;
      for (const auto& [layoutId, value] : stored.items()) {
        if (value.is_object()) layouts[layoutId] = sheetActionLayoutFromJson(value);
      }
      // Arrangements made before the load finished win over stored ones.
      for (auto& [layoutId, layout] : layouts) layouts_.try_emplace(layoutId, std::move(layout));
    }
  } catch (const std::exception& error) {
    platform::logLine(std::string("SheetActionLayoutStore load failed: ") + error.what());
    return;
  }
  listeners_.notify();
}

std::optional<SheetActionLayout> SheetActionLayoutStore::layoutFor(const std::string& layoutId) const {
  const auto found = layouts_.find(layoutId);
  if (found == layouts_.end()) return std::nullopt;
  return found->second;
}

void SheetActionLayoutStore::setLayout(const std::string& layoutId, SheetActionLayout layout) {
  layouts_[layoutId] = std::move(layout);
  listeners_.notify();
  save();
}

void SheetActionLayoutStore::resetLayout(const std::string& layoutId) {
  // Resetting an id without a layout changes nothing, so it causes neither a notification nor a
  // write.
  if (layouts_.erase(layoutId) == 0) return;
  listeners_.notify();
  save();
}

void SheetActionLayoutStore::save() {
  // The preference store writes in call order, so the last arrangement made
  // is the one kept; a failed write is logged and later saves still run.
  try {
    nlohmann::json all = nlohmann::json::object();
    for (const auto& [layoutId, layout] : layouts_) all[layoutId] = sheetActionLayoutToJson(layout);
    platform::Preferences::instance().setString(kPreferenceKey, all.dump());
  } catch (const std::exception& error) {
    platform::logLine(std::string("SheetActionLayoutStore save failed: ") + error.what());
  }
}

void SheetActionLayoutStore::resetForTesting() {
  layouts_.clear();
  loaded_ = false;
}

}  // namespace orvane::map
