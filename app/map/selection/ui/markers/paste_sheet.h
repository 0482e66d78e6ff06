#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "map/selection/ui/markers/copied_marker_row.h"
#include "map/selection/ui/markers/deferred_sheet.h"
#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::map {

// The sheet of paste mode: the header with the map centre, the hint and one
// row per copied marker (newest first), each pasting at the map centre as
// it was when the sheet was built; "No copied markers yet." without any.
// With no map view attached it keeps only its reserved 56 of height. It
// rebuilds when the map camera or the copied markers change. A pasted
// marker's name goes to `onSaved` (the host's dismiss, which announces it).
class PasteSheet : public DeferredSheet {
 public:
  explicit PasteSheet(std::function<void(const std::string& name)> onSaved,
                      CopiedMarkerRow::SaveNew saveNew = {}, QWidget* parent = nullptr);

  // The rows as shown now.
  const std::vector<CopiedMarkerRow*>& rows() const { return rows_; }
  // The target of the rows: the map centre at the last rebuild.
  std::optional<common::GeoPoint> target() const { return target_; }
  void rebuild();

 protected:
  void build() override { rebuild(); }

 private:
  std::function<void(const std::string&)> onSaved_;
  CopiedMarkerRow::SaveNew saveNew_;
  QVBoxLayout* column_ = nullptr;
  QWidget* content_ = nullptr;
  std::vector<CopiedMarkerRow*> rows_;
  std::optional<common::GeoPoint> target_;
  unsigned builtRevision_ = 0;
  platform::ListenerHandle listening_;
};

// Saves a pasted marker as a new marker of the user.
QCoro::Task<> saveNewUserMarker(user_data::MarkerRecord record);

}  // namespace orvane::map
