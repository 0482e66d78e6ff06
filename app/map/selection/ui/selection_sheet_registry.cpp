/*
 * Keeps one builder for each selection kind in a shared registry, where the host looks up the
 * context's kind; a missing or empty builder gives nullptr.
 */
#include "map/selection/ui/selection_sheet_registry.h"

namespace orvane::map {

SelectionSheetRegistry& SelectionSheetRegistry::instance() {
  // Never deleted, so it stays usable while other statics are destroyed at exit.
  static auto* registry = new SelectionSheetRegistry();
  return *registry;
}

void SelectionSheetRegistry::add(SelectionSheetKind kind, SelectionSheetBuilder builder) {
  builders_[kind] = std::move(builder);
}

QWidget* SelectionSheetRegistry::build(const SelectionSheetContext& context) const {
  const auto found = builders_.find(context.request.kind);
  if (found == builders_.end() || !found->second) return nullptr;
  return found->second(context);
}

}  // namespace orvane::map
