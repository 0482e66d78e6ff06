#pragma once

// How a sheet registers for its kind of selection: a sheet family provides
// one function in its own folder, for example
//
//   // app/map/selection/ui/tracks/track_sheets.cpp
//   void registerTrackSheets(SelectionSheetRegistry& registry) {
//     registry.add(SelectionSheetKind::track, [](const SelectionSheetContext& context) -> QWidget* {
//       return new TrackSheet(*context.request.itemId, context.dismiss);
//     });
//   }
//
// and adds one call of it to registerSelectionSheets in
// selection_sheets_registration.cpp. The sheet host at the foot of
// the home map then shows that sheet whenever the selection asks for that
// kind. A kind without a registered sheet shows nothing (the host logs it
// once). Tests register the sheets they need on SelectionSheetRegistry::instance()
// and call clearForTesting afterwards.

#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "map/selection/selection_sheet_request.h"

namespace orvane::map {

// What the host hands a sheet it builds.
struct SelectionSheetContext {
  // The selection's data for this sheet (kind, key, ids, point, title).
  SelectionSheetRequest request;
  // Closes the sheet and the selection; a marker sheet passes the name of a
  // marker it just saved, which the host then announces.
  std::function<void(std::optional<std::string> savedMarkerName)> dismiss;
  // Whether the sheet is still the one shown (after an await).
  std::function<bool()> stillShown;
  // Tells the host that the sheet itself is placing a pin, so that the pin's
  // move does not reset the sheet (true while placing, false after).
  std::function<void(bool placing)> setPlacingPin;
};

// A sheet that takes a new selection of its key in place (the public marker
// sheet receiving another marker, the location sheet another point). The host
// calls selectionChanged instead of building the sheet anew when the key is
// unchanged but the request differs; a sheet without it is built anew.
class SelectionSheetUpdates {
 public:
  virtual ~SelectionSheetUpdates() = default;
  virtual void selectionChanged(const SelectionSheetRequest& request) = 0;
};

// Builds the sheet view for a selection (the host takes ownership).
using SelectionSheetBuilder = std::function<QWidget*(const SelectionSheetContext& context)>;

class SelectionSheetRegistry {
 public:
  static SelectionSheetRegistry& instance();

  // Registers the builder of a kind, replacing an earlier one.
  void add(SelectionSheetKind kind, SelectionSheetBuilder builder);
  bool has(SelectionSheetKind kind) const { return builders_.contains(kind); }
  // The sheet of the context's kind, or nullptr when none is registered.
  QWidget* build(const SelectionSheetContext& context) const;

  void clearForTesting() { builders_.clear(); }

 private:
  std::map<SelectionSheetKind, SelectionSheetBuilder> builders_;
};

}  // namespace orvane::map
