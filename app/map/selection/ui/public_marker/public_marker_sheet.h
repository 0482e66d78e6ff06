#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "map/selection/public_marker/public_marker_sheet_state.h"
#include "map/selection/ui/selection_sheet_registry.h"
#include "map/selection/ui/sheet_action.h"
#include "platform/core/listener_handle.h"

class QLabel;
class QVBoxLayout;

namespace orvane::map {

class SheetActionBar;

// The sheet of a published marker selected on the home map: the selection
// panel of its point, the action bar "publicMarker" (pin chips for a camera
// spot or a scene, Approve for staff while the marker waits for review,
// Info, Override) and the line naming who submitted it.
class PublicMarkerSheet : public QWidget, public SelectionSheetUpdates {
 public:
  explicit PublicMarkerSheet(const SelectionSheetContext& context, PublicMarkerServices services = {},
                             QWidget* parent = nullptr);
  ~PublicMarkerSheet() override;

  void selectionChanged(const SelectionSheetRequest& request) override;

  const PublicMarkerSheetState& state() const { return *state_; }
  SheetActionBar* actionBar() const { return bar_; }
  QLabel* authorNote() const { return authorNote_; }
  // The actions of the bar as built now (for the Info and Override taps).
  std::vector<SheetAction> sheetActions();

 protected:
  bool event(QEvent* event) override;

 private:
  void start(const SelectionSheetRequest& request);
  void rebuild();
  void openInfo();
  void openOverride();
  QCoro::Task<> approveSharedMarker();

  PublicMarkerServices services_;
  // The sheet is built once it has a parent that provides its messages.
  std::optional<SelectionSheetRequest> pending_;
  std::shared_ptr<PublicMarkerSheetState> state_;
  platform::ListenerHandle stateListener_;
  std::vector<platform::ListenerHandle> contextListeners_;
  QVBoxLayout* column_ = nullptr;
  QWidget* panel_ = nullptr;
  SheetActionBar* bar_ = nullptr;
  QLabel* authorNote_ = nullptr;
};

// The information popup of a published marker: a progress ring while the
// marker loads, "Marker details unavailable" without one, else its name,
// author, category and tags, its size, notes and ratings.
class PublicMarkerDetails : public QWidget {
 public:
  using Loader = std::function<QCoro::Task<std::optional<common::OnlineMarkerDetails>>()>;
  explicit PublicMarkerDetails(Loader loader, QWidget* parent = nullptr);

  bool loading() const { return loading_; }

 private:
  void showDetails(const std::optional<common::OnlineMarkerDetails>& details);

  bool loading_ = true;
  QVBoxLayout* column_ = nullptr;
};

// Registers the public marker sheet for its selection kind.
void registerPublicMarkerSheets(SelectionSheetRegistry& registry);

}  // namespace orvane::map
