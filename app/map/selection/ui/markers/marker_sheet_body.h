#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "platform/core/listener_handle.h"
#include "user_data/markers/core/marker_record.h"

namespace orvane::map {

class SelectionPanel;
class SheetActionBar;
struct SheetAction;

// The common body of a single marker's sheet: the selection panel with the
// marker's title and point (and "Enter coordinates" where the position may
// be edited), the author note of an online marker, and the action bar
// (layout "marker") with the pin, review, override, edit, model, move, copy,
// select-all, publish and delete actions the marker offers. While shown it
// is one of the open marker sheet bodies.
class MarkerSheetBody : public QWidget {
 public:
  using RecordAction = std::function<QCoro::Task<>(user_data::MarkerRecord record)>;
  struct Options {
    std::shared_ptr<user_data::MarkerRecord> record;
    // Closes the sheet; a saved marker's name is announced.
    std::function<void(std::optional<std::string> savedName)> onDismiss;
    // "um_" + sid or "pm_" + object id.
    std::string mapMarkerId;
    std::optional<QString> authorNote{};
    std::function<QCoro::Task<>()> pendingLoad{};
    std::function<void()> onOverride{};
    std::function<void()> onReview{};
    RecordAction onSave{};
    RecordAction onDelete{};
    RecordAction onDeactivate{};
    bool positionEditable = false;
    bool isOnlineMarker = false;
  };

  explicit MarkerSheetBody(Options options, QWidget* parent = nullptr);
  ~MarkerSheetBody() override;

  const Options& options() const { return options_; }
  bool busy() const { return busy_; }
  SheetActionBar* actionBar() const { return bar_; }
  SelectionPanel* panel() const { return panel_; }
  // The actions offered now, in bar order.
  std::vector<SheetAction> currentActions();
  // Rebuilds the panel and actions from the record.
  void rebuild();
  // For facts that arrive after the body is shown (the author of an online
  // marker, whether it still waits for review); each rebuilds the body.
  void setAuthorNote(std::optional<QString> note);
  void setOnReview(std::function<void()> onReview);

  // The flows of the actions.
  QCoro::Task<bool> ensureEditableCopy();
  QCoro::Task<> editMarkerCoordinates();
  QCoro::Task<> applyCoordinates(common::GeoPoint point);
  QCoro::Task<> deleteMarkerFromSheet(bool cut);
  QCoro::Task<> runMarkerSelectAll();
  QCoro::Task<> copyMarkerFromSheet();
  QCoro::Task<> openMarkerQuickEdit();
  QCoro::Task<> openMarkerMovePanel();
  QCoro::Task<> openMarkerEditorPage(std::string entry);

 private:
  void showError(const std::string& key, const std::string& error);

  Options options_;
  bool busy_ = false;
  QWidget* content_ = nullptr;
  SelectionPanel* panel_ = nullptr;
  SheetActionBar* bar_ = nullptr;
  platform::ListenerHandle listening_;
};

// The badge of a camera-spot marker's camera-position action: its base
// height in the display unit, with "+" in front when it is measured up from
// the ground; none for no height or a height of 0.
std::optional<std::string> cameraBaseHeightBadgeText(std::optional<double> baseHeightM, bool fromSeaLevel);

// The marker sheet bodies shown now (the app's delete, cut and select-all
// commands act on the body of the selected marker).
const std::set<MarkerSheetBody*>& openMarkerSheetBodies();

// Makes the sids the multi-selection of the home map: the single marker and
// online marker selections, the marker drag, the capture zone and the
// override-origin marks cleared first.
void selectMarkerSids(const std::vector<std::string>& sids);

// After a coordinate edit: nothing when the point is unchanged; else the
// selected location (when there is one) takes the new point, keeping its
// title and flags but not its place, and the map moves there.
void applyMovedMarkerPoint(const common::GeoPoint& oldPoint, const common::GeoPoint& newPoint);

// The user's markers among `items` inside the visible map box that match the
// scope of the select-all menu (all, the same category as `iconId`, the same
// icon id): their sids.
struct MarkerSelectionCandidate {
  std::string sid;
  int iconId = 0;
};
enum class MarkerSelectionScope;
std::vector<std::string> markersMatchingScope(const std::vector<MarkerSelectionCandidate>& items,
                                              MarkerSelectionScope scope, int iconId);

}  // namespace orvane::map
