#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace orvane::map {

// One stored arrangement of an action bar: the keys in the user's order and
// the keys the user removed. JSON: {"order": [...], "hidden": [...]}.
struct SheetActionLayout {
  std::vector<std::string> order;
  std::set<std::string> hidden;
  friend bool operator==(const SheetActionLayout&, const SheetActionLayout&) = default;
};

nlohmann::json sheetActionLayoutToJson(const SheetActionLayout& layout);
// Items of "order" or "hidden" that are not text are skipped; a missing or
// non-array member reads as empty.
SheetActionLayout sheetActionLayoutFromJson(const nlohmann::json& value);

// The keys of a bar's actions in order: each base key as given (the action's
// id, else its anchor id, else "icon:" and the icon's code point); a key that
// repeats gets "#1" on its second occurrence, "#2" on its third, and so on.
std::vector<std::string> uniqueActionKeys(const std::vector<std::string>& baseKeys);

// The keys a bar shows under a stored layout: the layout's order (defaults
// only, hidden ones left out), then each default new to the layout placed
// right after the nearest default before it that is placed, or first.
std::vector<std::string> applyLayout(const SheetActionLayout& layout, const std::vector<std::string>& defaults);

// The layout to store after an edit: the new visible order, with the stored
// keys this bar does not offer now put back after their nearest stored
// predecessor that is in the new order (or first); hidden keeps the stored
// hidden keys this bar does not offer and adds the defaults not shown.
SheetActionLayout mergeLayout(const SheetActionLayout& current, const std::vector<std::string>& defaults,
                              const std::vector<std::string>& visible);

// The width of one button of `count` buttons in `availableWidth` (pixels,
// none when unbounded): more than four scroll with four and a quarter in
// view, otherwise they share the width with 10 between them; never narrower
// than `itemHeight`.
double sheetActionButtonWidth(int count, std::optional<double> availableWidth, double itemHeight);

inline constexpr double kSheetActionGap = 10;

// The slot a dragged button drops into: round(left / (width + gap)) within
// 0..count-1, where left = dragX + scroll - grabFraction x width, limited to
// 0..(count-1) x (width + gap).
int sheetActionDropIndex(double dragX, double scroll, double grabFraction, double buttonWidth, int count);

// The button under x (bar coordinates) with the row scrolled by `scroll`,
// and where within it (0..1), or none in a gap or past the last button.
struct SheetActionHit {
  int index = 0;
  double fraction = 0;
  friend bool operator==(const SheetActionHit&, const SheetActionHit&) = default;
};
std::optional<SheetActionHit> sheetActionHitAt(double x, double scroll, double buttonWidth, int count);

// `keys` with `key` moved to `index` (clamped into the list).
std::vector<std::string> moveKey(const std::vector<std::string>& keys, const std::string& key, int index);

}  // namespace orvane::map
