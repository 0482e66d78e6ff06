/*
 * Keeps the user's arrangement of an action bar and works out its button geometry.
 * uniqueActionKeys gives the bar's actions distinct keys, applyLayout turns a stored layout into
 * the visible keys, and after an edit mergeLayout builds the layout to store. A drag uses
 * sheetActionHitAt for the grabbed button and fraction, sheetActionDropIndex for the target slot,
 * and moveKey for the new order. Both geometry functions must get the same button width, or their
 * slots won't match.
 */
#include "map/selection/core/sheet_action_layout.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace orvane::map {

namespace {

bool contains(const std::vector<std::string>& keys, const std::string& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::vector<std::string> textItems(const nlohmann::json& value, const char* member) {
  std::vector<std::string> items;
  if (!value.is_object() || !value.contains(member) || !value[member].is_array()) return items;
  for (const nlohmann::json& item : value[member]) {
    if (item.is_string()) items.push_back(item.get<std::string>());
  }
  return items;
}

// Inserts `key` into `order` right after the nearest key before it in
// `reference` that `order` holds, or first when there is none.
void insertAfterNearest(std::vector<std::string>& order, const std::vector<std::string>& reference,
                        std::size_t referenceIndex, const std::string& key) {
  // The test compares before decrementing, so the unsigned index stops at 0 without wrapping, and
  // the search begins one before referenceIndex.
  for (std::size_t i = referenceIndex; i-- > 0;) {
    const auto at = std::find(order.begin(), order.end(), reference[i]);
    if (at != order.end()) {
      order.insert(at + 1, key);
      return;
    }
  }
  order.insert(order.begin(), key);
}

}  // namespace

nlohmann::json sheetActionLayoutToJson(const SheetActionLayout& layout) {
  return {{"order", layout.order}, {"hidden", std::vector<std::string>(layout.hidden.begin(), layout.hidden.end())}};
}

SheetActionLayout sheetActionLayoutFromJson(const nlohmann::json& value) {
  SheetActionLayout layout;
  layout.order = textItems(value, "order");
  for (std::string& key : textItems(value, "hidden")) layout.hidden.insert(std::move(key));
  return layout;
}

std::vector<std::string> uniqueActionKeys(const std::vector<std::string>& baseKeys) {
  std::map<std::string, int> seen;
  std::vector<std::string> keys;
  keys.reserve(baseKeys.size());
  for (const std::string& base : baseKeys) {
    // Takes the count before raising it: three times "share" gives "share", "share#1", "share#2".
    const int count = seen[base]++;
    keys.push_back(count == 0 ? base : base + "#" + std::to_string(count));
  }
  return keys;
}

std::vector<std::string> applyLayout(const SheetActionLayout& layout, const std::vector<std::string>& defaults) {
  std::vector<std::string> placed;
  for (const std::string& key : layout.order) {
    // Hidden wins over order, and a key repeated in the stored order is placed once.
    if (contains(defaults, key) && !layout.hidden.contains(key) && !contains(placed, key)) placed.push_back(key);
  }
  for (std::size_t i = 0; i < defaults.size(); ++i) {
    const std::string& key = defaults[i];
    if (contains(placed, key) || layout.hidden.contains(key) || contains(layout.order, key)) continue;
    // With order c, a and defaults a, b, c, the new key b goes after a, giving c, a, b.
    insertAfterNearest(placed, defaults, i, key);
  }
  return placed;
}

SheetActionLayout mergeLayout(const SheetActionLayout& current, const std::vector<std::string>& defaults,
                              const std::vector<std::string>& visible) {
  SheetActionLayout merged;
  merged.order = visible;
  for (std::size_t i = 0; i < current.order.size(); ++i) {
    const std::string& key = current.order[i];
    // Keys this bar offers are skipped, as visible already settles them. With stored order a, x, b
    // and visible b, a, the unoffered x follows a: b, a, x.
    if (contains(defaults, key) || contains(merged.order, key)) continue;
    insertAfterNearest(merged.order, current.order, i, key);
  }
  for (const std::string& key : current.hidden) {
    // Old hidden marks of offered keys are not copied, so an action shown again loses its mark.
    if (!contains(defaults, key)) merged.hidden.insert(key);
  }
  for (const std::string& key : defaults) {
    if (!contains(visible, key)) merged.hidden.insert(key);
  }
  return merged;
}

double sheetActionButtonWidth(int count, std::optional<double> availableWidth, double itemHeight) {
  if (!availableWidth || !std::isfinite(*availableWidth)) return itemHeight;
  // With 360 available, five buttons get 320 / 4.25, about 75.3, and three get 340 / 3, about
  // 113.3. The max keeps a count of 0 from dividing by zero.
  const double width = count > 4 ? (*availableWidth - 40) / 4.25
                                 : (*availableWidth - (count - 1) * kSheetActionGap) / std::max(count, 1);
  return std::max(width, itemHeight);
}

int sheetActionDropIndex(double dragX, double scroll, double grabFraction, double buttonWidth, int count) {
  // Must precede the clamps, whose upper bounds would fall below 0 for an empty row.
  if (count <= 0) return 0;
  const double pitch = buttonWidth + kSheetActionGap;
  const double left = std::clamp(dragX + scroll - grabFraction * buttonWidth, 0.0, (count - 1) * pitch);
  // At width 75 the pitch is 85, so a left edge of 162.5 gives 1.91 and rounds to slot 2.
  return std::clamp(static_cast<int>(std::lround(left / pitch)), 0, count - 1);
}

std::optional<SheetActionHit> sheetActionHitAt(double x, double scroll, double buttonWidth, int count) {
  const double pitch = buttonWidth + kSheetActionGap;
  const double position = x + scroll;
  if (position < 0 || pitch <= 0) return std::nullopt;
  const int index = static_cast<int>(std::floor(position / pitch));
  if (index >= count) return std::nullopt;
  const double within = position - index * pitch;
  // The rest of the pitch is the gap: at width 75, position 80 hits nothing, while 100 lies 15
  // into button 1, fraction 0.2.
  if (within >= buttonWidth) return std::nullopt;
  return SheetActionHit{index, within / buttonWidth};
}

std::vector<std::string> moveKey(const std::vector<std::string>& keys, const std::string& key, int index) {
  std::vector<std::string> moved = keys;
  const auto at = std::find(moved.begin(), moved.end(), key);
  if (at == moved.end()) return moved;
  moved.erase(at);
  // The index counts in the list without the key: moving a to 1 in a, b, c gives b, a, c.
  const int clamped = std::clamp(index, 0, static_cast<int>(moved.size()));
  moved.insert(moved.begin() + clamped, key);
  return moved;
}

}  // namespace orvane::map
