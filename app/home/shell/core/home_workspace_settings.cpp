/*
 * Ties the workspace enums to the names they are stored under, and repairs a map fraction that is
 * out of range. Each enum has one table of value and name pairs, and both directions search that
 * same table, so a name produced for a value is read back as that value. The public functions only
 * choose the table to search.
 */
#include "home/shell/core/home_workspace_settings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace orvane::home {

namespace {

// These strings are what saved settings hold: with one changed here, a setting stored under the
// old name no longer reads back.
constexpr std::array kPresentations{std::pair{WorkspacePresentation::map, std::string_view("map")},
                                    std::pair{WorkspacePresentation::vr, std::string_view("vr")},
                                    std::pair{WorkspacePresentation::split, std::string_view("split")}};
constexpr std::array kArrangements{std::pair{WorkspaceArrangement::automatic, std::string_view("auto")},
                                   std::pair{WorkspaceArrangement::sideBySide, std::string_view("sideBySide")},
                                   std::pair{WorkspaceArrangement::stacked, std::string_view("stacked")}};
constexpr std::array kOrders{std::pair{WorkspacePaneOrder::mapFirst, std::string_view("mapFirst")},
                             std::pair{WorkspacePaneOrder::vrFirst, std::string_view("vrFirst")}};
constexpr std::array kPanes{std::pair{WorkspacePane::map, std::string_view("map")},
                            std::pair{WorkspacePane::vr, std::string_view("vr")}};

template <typename Table, typename Value>
std::string_view nameIn(const Table& table, Value value) {
  for (const auto& [candidate, name] : table) {
    if (candidate == value) return name;
  }
  // A value without a row gives an empty view, so a new enumerator needs a row in its table. The
  // views point at string literals and stay valid as long as the program runs.
  return {};
}

// The result type comes from the table's own pairs. Names match exactly, case included, so "Map"
// gives none.
template <typename Table>
auto valueIn(const Table& table, std::string_view name) -> std::optional<typename Table::value_type::first_type> {
  for (const auto& [value, candidate] : table) {
    if (candidate == name) return value;
  }
  return std::nullopt;
}

}  // namespace

double normalizeMapFraction(std::optional<double> fraction) {
  // Tested before the clamp, which would let a NaN through and turn an infinity into 0 or 1
  // instead of 0.5.
  if (!fraction || !std::isfinite(*fraction)) return 0.5;
  return std::clamp(*fraction, 0.0, 1.0);
}

std::string_view workspacePresentationName(WorkspacePresentation presentation) {
  return nameIn(kPresentations, presentation);
}
std::string_view workspaceArrangementName(WorkspaceArrangement arrangement) {
  return nameIn(kArrangements, arrangement);
}
std::string_view workspacePaneOrderName(WorkspacePaneOrder order) { return nameIn(kOrders, order); }
std::string_view workspacePaneName(WorkspacePane pane) { return nameIn(kPanes, pane); }

std::optional<WorkspacePresentation> workspacePresentationNamed(std::string_view name) {
  return valueIn(kPresentations, name);
}
std::optional<WorkspaceArrangement> workspaceArrangementNamed(std::string_view name) {
  return valueIn(kArrangements, name);
}
std::optional<WorkspacePaneOrder> workspacePaneOrderNamed(std::string_view name) { return valueIn(kOrders, name); }
std::optional<WorkspacePane> workspacePaneNamed(std::string_view name) { return valueIn(kPanes, name); }

}  // namespace orvane::home
