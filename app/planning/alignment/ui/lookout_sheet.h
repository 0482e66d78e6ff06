#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <functional>
#include <vector>

#include "common/alignment/align_camera_candidate.h"
#include "common/geo/geo_point.h"
#include "planning/alignment/core/align_options.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/overlay_host.h"

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace orvane::common::inline widgets {
class ChoiceMenuButton;
}

namespace orvane::planning {

// The lookouts around a subject (centre, radius in metres, subject height in
// metres): the terrain scan unless a test gives another. It may fail.
using LookoutSearch = std::function<QCoro::Task<std::vector<common::AlignCameraCandidate>>(
    common::GeoPoint centre, double radiusMetres, double subjectHeight)>;

// The small sheet at the bottom of the alignment page that scans the terrain
// around the subject for clear vantage points once the user agrees to the
// elevation tiles it needs, shows them on the map as a green heat layer, and
// leaves with back or confirm (search dates from the camera pin). The map
// stays usable while it is shown. Each open sheet holds a share of the spot
// heat layer; the last one to go clears it and the open-sheet flag.
class LookoutSheet : public QWidget {
 public:
  LookoutSheet(common::GeoPoint centre, double subjectHeight, std::function<void(AlignLookoutExit)> onExit,
               LookoutSearch search = {}, QWidget* parent = nullptr);
  ~LookoutSheet() override;

  int radiusKm() const { return radiusKm_; }
  bool isSearching() const { return searching_; }
  bool isDeclined() const { return declined_; }
  int lookoutsFound() const { return found_; }
  int generation() const { return generation_; }
  // The status line's text (the scanning line, the retry message, the hint
  // or the nothing-found message).
  QString statusText() const;

  QToolButton* backButton() const { return back_; }
  common::ChoiceMenuButton* radiusMenu() const { return radiusMenu_; }
  QPushButton* searchDatesButton() const { return searchDates_; }
  // The retry button of the declined state, or null.
  QPushButton* retryButton() const { return retry_; }

  void chooseRadius(int km);
  // Starts a scan (with its confirmation).
  void startScan();
  // Leaves with `exit` and closes the sheet.
  void leave(AlignLookoutExit exit);
  // Closes the sheet without reporting an exit (the opener takes it as
  // dismissed), when the page it belongs to goes.
  void dismiss();
  // The overlay layer the sheet stands in; closing removes it.
  void setEntry(platform::ui::OverlayEntry entry) { entry_ = std::move(entry); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QCoro::Task<> scan();
  void rebuildRadiusMenu();
  void rebuildStatus();
  void followCameraPin();
  void relayout();
  // Gives the sheet's share of the heat layer back, once.
  void release();

  common::GeoPoint centre_;
  double subjectHeight_;
  std::function<void(AlignLookoutExit)> onExit_;
  LookoutSearch search_;
  int radiusKm_;
  bool searching_ = true;
  bool declined_ = false;
  bool scanned_ = false;
  int found_ = 0;
  int generation_ = 0;
  bool closed_ = false;
  bool released_ = false;
  platform::ui::OverlayEntry entry_;
  platform::ListenerHandle cameraPin_;

  QVBoxLayout* column_ = nullptr;
  QToolButton* back_ = nullptr;
  common::ChoiceMenuButton* radiusMenu_ = nullptr;
  QWidget* status_ = nullptr;
  QLabel* statusLabel_ = nullptr;
  QPushButton* retry_ = nullptr;
  QPushButton* searchDates_ = nullptr;
};

// Shows the lookout sheet of the subject at `scenePoint` at the bottom of the
// overlay host of `context`; the exit goes to `onExit` once. Sets the
// open-sheet flag first and clears it again when there is no host to show
// it in (then answers null). A negative subject height counts as 0.
LookoutSheet* openLookoutSheet(const QWidget* context, common::GeoPoint scenePoint, double subjectHeight,
                               std::function<void(AlignLookoutExit)> onExit, LookoutSearch search = {});

}  // namespace orvane::planning
