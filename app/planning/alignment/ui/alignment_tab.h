#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/alignment/align_camera_candidate.h"
#include "common/alignment/ports.h"
#include "common/geo/geo_point.h"

#include "planning/alignment/alignment_state.h"
#include "planning/alignment/core/alignment_dem_area.h"
#include "planning/alignment/core/alignment_finder_core.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

class EphemerisPageContext;
class EphemerisTileRow;
class LookoutSheet;

// The view state of one alignment tab.
struct AlignmentTabState {
  bool running = false;
  std::shared_ptr<AlignmentRunToken> runToken;
  double progress = 0;
  std::optional<std::pair<int, int>> downloadProgress;  // tiles done, tiles total
  int scenePinChanges = 0;
  bool targetChooserOpen = false;
};

// The terrain loaded for one spot search: the grid, the area it covers, and
// what the finder reads (the grid, or the grid with a raised target's own
// ground at the target).
struct AlignTerrain {
  std::shared_ptr<const ElevationValueGrid> dem;
  DemAreaRequest area;
  std::shared_ptr<const common::ElevationGrid> finderDem;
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
  // The target tile: the targets sheet over the map; a picked place becomes
  // the target (and names the scene pin when it stands on it).
  void openTargetChooser();
  void openBodyPanel();
  // The find panel's camera source (alignment_camera_choice.cpp): the camera
  // pin at once; known spots and markers through the camera-spot sheet;
  // lookouts through the lookout sheet, whose exit resumes here.
  void chooseCameraSource(common::AlignCameraSource source);
  // The lookout sheet while it is shown, else null.
  LookoutSheet* lookoutSheet() const;

  // Takes a pending lookout exit: one recorded 5 s or more before `nowMicros`
  // is dropped; otherwise the camera pin becomes the "Lookouts" camera and a
  // confirm starts the date search, a back reopens the find panel.
  void resumeLookoutExit(std::int64_t nowMicros);

  // Rebuilds the header from the state (when shown).
  void rebuild();
  EphemerisTileRow* tileRow() const { return row_; }

  // What the track search needs of the finder: the user's tracks, the
  // terrain and results section of the tab shown, the track query in a
  // background worker and the map's alignment overlay.
  static common::TrackAlignmentServices trackAlignmentServices();

 private:
  // The spot search on the chosen date (alignment_date_run.cpp).
  QCoro::Task<> findAlignmentSpots();
  // The subject's height above its ground, metres: the scene pin's, 0 for a
  // remembered ground-level target, else the user's answer; none when the
  // user gives none or the tab is gone.
  QCoro::Task<std::optional<double>> resolveAlignmentTargetHeight(common::GeoPoint target);
  QCoro::Task<> runCelestialAlignment(AlignEvent event, common::GeoPoint target,
                                      std::shared_ptr<AlignmentRunToken> token, bool targetAtGround,
                                      double targetHeight);
  // The run for the chosen track: the shared track search over this tab
  // (alignment_track_run.cpp).
  QCoro::Task<> runTrackAlignment(common::GeoPoint target, std::shared_ptr<AlignmentRunToken> token,
                                  bool targetAtGround, double targetHeight);
  // The terrain of the search area, widened for a raised target that stands
  // higher over the terrain than its height says; none when refused or stopped.
  // Names the elevation tiles missing under the target and offers a way on
  // (Retry, the offline setup) once the run has ended.
  QCoro::Task<> offerElevationAroundTarget(common::GeoPoint target);
  QCoro::Task<std::optional<AlignTerrain>> loadAlignmentTerrain(common::GeoPoint target,
                                                                std::shared_ptr<AlignmentRunToken> token,
                                                                bool targetAtGround, double eyeHeight,
                                                                double targetRise, double targetHeight,
                                                                std::optional<double> maxElevation);
  // Whether the area's elevation tiles may be loaded: yes at once for two
  // tiles or fewer, an area the user allowed before in this run of the app,
  // or two missing tiles or fewer; otherwise the user is asked, and a refusal said.
  QCoro::Task<bool> confirmElevationDownload(const DemAreaRequest& area);
  // Moves the map onto the target when none of the hits is in view.
  void frameAlignmentHits(const common::GeoPoint& target, const std::vector<AlignmentHit>& hits);
  // The date search from the camera pin (alignment_date_run.cpp).
  QCoro::Task<> findAlignmentDates();
  void followScenePin();
  // Gives the target at an unnamed scene pin the name of a place there,
  // unless the pin moves, the targets sheet opens or the tab goes meanwhile.
  QCoro::Task<> autoNameAlignmentTarget(common::GeoPoint point);
  void onScenePinMoved();
  void onSceneLabelChanged();
  void onCameraPinMoved();
  void finishAlignmentRun(const std::shared_ptr<AlignmentRunToken>& token);
  bool isRunCancelled(const std::shared_ptr<AlignmentRunToken>& token) const;
  QString scenePinText() const;
  void showMessage(const QString& text) const;
  QCoro::Task<> pickCameraSpot(common::AlignCameraSource source, common::GeoPoint scenePoint);
  void showLookoutSheet(common::GeoPoint scenePoint);

  AlignmentTabState tab_;
  EphemerisPageContext* page_ = nullptr;
  EphemerisTileRow* row_ = nullptr;
  std::vector<platform::ListenerHandle> listeners_;
  QPointer<LookoutSheet> lookoutSheet_;
};

// The alignment tab shown, if any.
AlignmentTab* currentAlignmentTab();

// Records how the lookout page was left, and resumes it at once on the
// current alignment tab when there is one.
void recordAlignmentLookoutExit(AlignLookoutExit exit, std::int64_t nowMicros);

// Increments the finder's generation and clears its results; a search that
// ran or had results on the current alignment tab starts again (with the
// parameters as they are now, e.g. after the camera height was reset).
void restartAlignmentSearch();

// A search that finishes answers on the UI loop; tests wait for it here.
std::function<void()>& alignmentSearchFinishedHookForTesting();

}  // namespace orvane::planning
