#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "planning/alignment/ui/align_target_sheet_state.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"
#include "platform/ui/overlay_host.h"

class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace orvane::planning {

class AlignTargetFilterBar;
class AlignTargetRow;
class SheetDragHandle;

// The subjects around a centre: (radius in metres, centre) → targets; a
// failure reaches the sheet.
using AlignTargetQuery =
    std::function<QCoro::Task<std::vector<AlignTargetCandidate>>(double radiusMetres, common::GeoPoint centre)>;

struct AlignTargetSheetInputs {
  std::optional<common::GeoPoint> cameraPin;
  std::optional<common::GeoPoint> scenePin;
  double initialExtent = 0.45;  // of the host's height, 0.4..0.95
  std::function<void(const AlignTargetCandidate&)> onPick;
  AlignTargetQuery query;
};

// The target sheet of the alignment finder: a bottom sheet over the map,
// dragged between 0.25 and 0.95 of its host's height, that lists the targets
// around the map's centre (searched again when the map moves by a fifth of
// the radius), filtered by text and type and sorted as chosen. A tap on a
// row shows the target on the map; its pin button moves the scene pin there,
// sets the scene height and ground and picks it; the row on top picks the
// target under the scene pin as it is. The sheet removes itself when a
// target is picked, when its handle is pulled well below its lowest extent,
// on Escape or when close() is called, storing the last extent of 0.4 or more.
class AlignTargetSheet : public QWidget {
 public:
  explicit AlignTargetSheet(AlignTargetSheetInputs inputs, QWidget* parent = nullptr);
  ~AlignTargetSheet() override;

  // Shows the sheet as a layer of `host` (its parent), at the bottom.
  void showIn(platform::ui::OverlayHost& host);
  // Runs once when the sheet closes (after the pick, when there is one).
  void setOnClosed(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }
  void close();
  bool isClosed() const { return closed_; }

  // The state as the view shows it.
  bool isLoading() const { return loading_; }
  const std::vector<AlignTargetCandidate>& targets() const { return targets_; }
  std::vector<AlignTargetCandidate> visibleTargets() const;
  int radiusKm() const { return choices_.radiusKm; }
  const std::set<AlignTargetSource>& types() const { return choices_.types; }
  AlignTargetSort sort() const { return choices_.sort; }
  double currentExtent() const { return extent_; }
  double extentToStore() const { return extentToStore_; }
  const std::optional<std::string>& selectedId() const { return selectedId_; }
  const std::optional<common::GeoPoint>& lastSearchCentre() const { return lastCentre_; }
  int searchesStarted() const { return generation_; }
  // The target the scene-pin row picks; none without a scene pin.
  std::optional<AlignTargetCandidate> targetUnderScenePin() const;

  QLineEdit* searchField() const { return search_; }
  AlignTargetFilterBar* filterBar() const { return filters_; }
  SheetDragHandle* dragHandle() const { return handle_; }
  // The rows shown: the scene-pin row first when there is one.
  const std::vector<AlignTargetRow*>& rows() const { return rows_; }
  AlignTargetRow* scenePinRow() const { return scenePinRow_; }
  QWidget* noTargetsNote() const { return note_; }
  QLabel* titleLabel() const { return title_; }
  // "Sign in to include known landmarks.", shown while no user is signed in.
  QLabel* signInNote() const { return signInNote_; }
  QWidget* progress() const { return progress_; }

  // The handlers of the controls and rows.
  void toggleType(AlignTargetSource source);
  void chooseSort(AlignTargetSort sort);
  void chooseRadius(int radiusKm);
  void setSearchText(const QString& text);
  void showTargetOnMap(const AlignTargetCandidate& target);
  void chooseTarget(const AlignTargetCandidate& target);
  void chooseScenePinTarget();
  // A drag of the sheet to `extent` (clamped to 0.25..0.95).
  void dragToExtent(double extent);

  QSize sizeHint() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // Escape closes the sheet.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void start();
  QCoro::Task<> search(bool silent);
  void onMapMoved();
  common::GeoPoint searchCentre() const;
  void setExtent(double extent);
  void placeInHost();
  void rebuildFilters();
  void rebuildList();
  void updateSignInNote();

  AlignTargetSheetInputs inputs_;
  std::function<void()> onClosed_;
  AlignTargetSheetChoices choices_;
  std::string searchText_;
  bool loading_ = true;
  std::vector<AlignTargetCandidate> targets_;
  int generation_ = 0;
  std::optional<common::GeoPoint> centre_;
  std::optional<common::GeoPoint> lastCentre_;
  double extent_;
  double extentToStore_;
  std::optional<std::string> selectedId_;
  std::optional<common::GeoPoint> scenePin_;
  bool closed_ = false;
  double dragStartY_ = 0;
  double dragStartExtent_ = 0;
  double draggedTo_ = 0;  // the extent the drag asks for, unclamped
  bool dragging_ = false;
  platform::ui::Animation lowering_;
  double loweringFrom_ = 0;
  platform::ListenerHandle loweringListener_;

  SheetDragHandle* handle_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* signInNote_ = nullptr;
  QLineEdit* search_ = nullptr;
  QVBoxLayout* filterHost_ = nullptr;
  AlignTargetFilterBar* filters_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QVBoxLayout* list_ = nullptr;
  std::vector<AlignTargetRow*> rows_;
  AlignTargetRow* scenePinRow_ = nullptr;
  QWidget* note_ = nullptr;
  QWidget* progress_ = nullptr;
  std::vector<platform::ListenerHandle> listeners_;
  platform::ui::OverlayEntry entry_;
};

// Shows the target sheet over the window's overlay host above `context`,
// from the camera pin, the scene pin and the stored extent, searching with
// `query`, and completes with the picked target once it closes (none when it
// closed without one). Without an overlay host it logs and answers none.
QCoro::Task<std::optional<AlignTargetCandidate>> showAlignTargetsSheet(const QWidget* context,
                                                                       AlignTargetQuery query);

// The sheet shown by showAlignTargetsSheet, while one is (tests).
AlignTargetSheet* openAlignTargetSheetForTesting();

}  // namespace orvane::planning
