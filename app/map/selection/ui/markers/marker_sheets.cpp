/*
 * Ties four selection sheet kinds to factories that build the matching widget from a selection
 * context, adapting the context's dismiss callback to the shape each sheet expects.
 */
#include "map/selection/ui/markers/marker_sheets.h"

#include "map/selection/ui/markers/marker_sheet.h"
#include "map/selection/ui/markers/multi_marker_sheet.h"
#include "map/selection/ui/markers/online_marker_staff_sheet.h"
#include "map/selection/ui/markers/paste_sheet.h"
#include "map/selection/ui/selection_sheet_registry.h"

namespace orvane::map {

void registerMarkerSheets(SelectionSheetRegistry& registry) {
  registry.add(SelectionSheetKind::marker, [](const SelectionSheetContext& context) -> QWidget* {
    // A request without an item id still yields a sheet, with an empty sid.
    return new MarkerSheet({.sid = context.request.itemId.value_or(""),
                            .point = context.request.point,
                            .title = context.request.title,
                            .onDismiss = context.dismiss});
  });
  registry.add(SelectionSheetKind::onlineMarkerStaff, [](const SelectionSheetContext& context) -> QWidget* {
    return new OnlineMarkerStaffSheet(context);
  });
  registry.add(SelectionSheetKind::multiMarker, [](const SelectionSheetContext& context) -> QWidget* {
    // The context is a reference passed to this call, while the sheet keeps its callback for
    // later, so the callback holds its own copy of dismiss. Several markers have no single name to
    // hand back, hence nullopt.
    const auto dismiss = context.dismiss;
    return new MultiMarkerSheet(context.request.markerSids, [dismiss] {
      if (dismiss) dismiss(std::nullopt);
    });
  });
  registry.add(SelectionSheetKind::paste, [](const SelectionSheetContext& context) -> QWidget* {
    const auto dismiss = context.dismiss;
    return new PasteSheet([dismiss](const std::string& name) {
      if (dismiss) dismiss(name);
    });
  });
}

}  // namespace orvane::map
