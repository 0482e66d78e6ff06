#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/geo/geo_point.h"

#include "planning/alignment/alignment_state.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

class EphemerisPageContext;
class EphemerisTileRow;

// The view state of one alignment tab.
struct AlignmentTabState {
  bool running = false;
  std::shared_ptr<AlignmentRunToken> runToken;
  double progress = 0;
  std::optional<std::pair<int, int>> downloadProgress;  // tiles done, tiles total
  int scenePinChanges = 0;
  bool targetChooserOpen = false;
};

// One of the header's four tiles, as its texts and action.
struct AlignmentHeaderTile {
  QString key;  // "ephemeris.alignment.target", ... find, body, search
  QString title;
  QString value;
  QString hint;
  std::function<void()> tap;
  std::optional<double> progress;  // the search tile while running: none without a fraction
  bool busy = false;
};

// The alignment tab of the ephemeris page: the row of the target, find, body
// and search tiles over the finder's shared state, the finder's searches and
// the tab's reactions to the pins.
class AlignmentTab : public QWidget {
 public:
  // `page`, when given, supplies the highlighted section, the panel level and
  // the embedded tool to close before spots are cleared.
  explicit AlignmentTab(EphemerisPageContext* page = nullptr, QWidget* parent = nullptr);
  ~AlignmentTab() override;

  const AlignmentTabState& tabState() const { return tab_; }
  // The four tiles as the header shows them now.
  std::vector<AlignmentHeaderTile> headerTiles() const;
  bool isRunning() const;
  double progressFraction() const;

  // Answers whether a target is ready, taking the scene pin as the target
  // when it is not yet.
  bool adoptScenePinAsTarget();
  // The header's run action.
  void runAlignmentSearchAction();
  void stopAlignmentSearch();
  void clearAlignmentSpots();
  void openFindPanel();
  void openBodyPanel();

  // Takes a pending lookout exit: one recorded 5 s or more before `nowMicros`
  // is dropped; otherwise the camera pin becomes the "Lookouts" camera and a
  // confirm starts the date search, a back reopens the find panel.
  void resumeLookoutExit(std::int64_t nowMicros);

  // Rebuilds the header from the state (when shown).
  void rebuild();
  EphemerisTileRow* tileRow() const { return row_; }

 private:
  QCoro::Task<> findAlignmentSpots();
  // Whether the elevation tiles around `target` may be loaded: yes at once
  // when that downloads two tiles or fewer, or the same tiles the user let
  // download before in this run of the app; otherwise the user is asked.
  QCoro::Task<bool> confirmElevationDownload(common::GeoPoint target);
  void findAlignmentDates();
  void followScenePin();
  void onScenePinMoved();
  void onSceneLabelChanged();
  void onCameraPinMoved();
  void finishAlignmentRun(const std::shared_ptr<AlignmentRunToken>& token);
  bool isRunCancelled(const std::shared_ptr<AlignmentRunToken>& token) const;
  QString scenePinText() const;
  void showMessage(const QString& text) const;

  AlignmentTabState tab_;
  EphemerisPageContext* page_ = nullptr;
  EphemerisTileRow* row_ = nullptr;
  std::vector<platform::ListenerHandle> listeners_;
};

// Records how the lookout page was left, and resumes it at once on the
// current alignment tab when there is one.
void recordAlignmentLookoutExit(AlignLookoutExit exit, std::int64_t nowMicros);

// A search that finishes answers on the UI loop; tests wait for it here.
std::function<void()>& alignmentSearchFinishedHookForTesting();

}  // namespace orvane::planning
