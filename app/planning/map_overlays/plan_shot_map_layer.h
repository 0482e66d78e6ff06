#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/date_time.h"
#include "common/settings/display_setting_types.h"
#include "map/state/map_layer.h"
#include "planning/map_overlays/core/plan_shot_pins.h"
#include "platform/core/listener_handle.h"
#include "user_data/plans/core/plan_shot_row.h"
#include "user_data/plans/zoned_time_formatter.h"

class QWidget;

namespace orvane::platform {
class Listenable;
}

namespace orvane::map {
class HomeMapCamera;
class HomeMapItems;
}

namespace orvane::planning {

// The shots the map shows: with `all`, every live shot of every plan (read
// in a background worker); else the live shots of the plan `planSid`; each
// through planShotRowFromItem, ordered by time, oldest first. A row carries
// its item's sid and parent only.
QCoro::Task<std::vector<user_data::PlanShotRow>> loadPlanShotRows(std::optional<std::string> planSid, bool all);

// The action of a shot chosen on the map: its camera point becomes the
// selected location with its title, its sid the selected plan shot (which
// opens the plan-shot sheet), and the generic selection marker is hidden so
// that the shot's own pin stands for the selection.
void selectPlanShot(const user_data::PlanShotRow& row);

// selectPlanShot for the stored shot of that sid; nothing (logged) when it
// is no longer a shot with a camera point.
QCoro::Task<> selectPlanShotBySid(std::string sid);

// A tap on a pin: one candidate per shot of the group, oldest first, plus the
// map centre when it is near; one candidate is selected at once, several go
// to the chooser titled "Choose a plan".
void openPlanShotGroup(const PlanShotGroup& group, const QWidget* context);

// The layer of the user's saved shots on the home map: markers "plan_shot:" +
// sid in the map's items, one per group of cards that would overlap at
// the zoom, and their labels in planShotLabelTargets. It reloads (300 ms
// after the last cause) on the on/off switch, the scope, the active plan and
// plan changes in the store, and rebuilds the pins on the range, the selected
// shot, the map source, a zoom change, the clock and date formats, the pixel
// ratio and every 5 minutes. Built once with each home map host; UI thread.
class PlanShotMapLayerState : public map::MapLayer {
 public:
  // `changes` notifies for every write of the map's items and change of its
  // zoom; `view` gives the pixel ratio, messages, formats and text scale.
  PlanShotMapLayerState(map::HomeMapItems& items, map::HomeMapCamera& camera, platform::Listenable& changes,
                        const QWidget* view);
  ~PlanShotMapLayerState() override;
  PlanShotMapLayerState(const PlanShotMapLayerState&) = delete;
  PlanShotMapLayerState& operator=(const PlanShotMapLayerState&) = delete;

  // The view's pixel ratio is read again; a new one rebuilds the pins.
  void update() override;

  // A debounced reload of the rows.
  void requestPlanShotReload();
  // Loads the rows unless a newer request came, and rebuilds the pins when
  // they changed or none were built yet.
  QCoro::Task<> reloadPlanShots(std::int64_t generation);
  // Rebuilds the pins from the loaded rows; with no zoom yet the pins shown stay.
  QCoro::Task<> refreshPlanShotMarkers();
  // Removes the pins and their labels.
  void clearPlanShotMarkers();

  // One card: the date (month and day in the shot's year, else with the
  // year) and the clock time, both in the zone of the shot's camera point.
  PlanShotLabelEntry makePlanShotLabelEntry(const user_data::PlanShotRow& row, const base::DateTime& now,
                                            double textScale);

  const std::vector<user_data::PlanShotRow>& loadedRows() const { return rows_; }
  double pixelRatio() const { return pixelRatio_; }
  std::optional<double> lastBuiltZoom() const { return lastBuiltZoom_; }

 private:
  void refreshIfMounted();
  void onCameraChanged();
  void onFormatsChanged();
  double readPixelRatio() const;
  // makePlanShotLabelEntry, kept per shot while its inputs stay the same.
  PlanShotLabelEntry labelEntryFor(const user_data::PlanShotRow& row, const base::DateTime& now, double textScale);

  struct LabelContext {
    std::string localeName;
    bool alwaysUse24HourFormat = false;
    common::ClockFormat clockFormat{};
    common::AppDateFormat dateFormat{};
    double textScale = 0;
    std::int64_t day = 0;
    friend bool operator==(const LabelContext&, const LabelContext&) = default;
  };

  map::HomeMapItems& items_;
  map::HomeMapCamera& camera_;
  QPointer<const QWidget> view_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::int64_t debounceGeneration_ = 0;
  std::vector<user_data::PlanShotRow> rows_;
  std::unordered_map<std::string, user_data::ZonedTimeFormatter> zones_;
  LabelContext labelContext_;
  std::unordered_map<std::string, PlanShotLabelEntry> labels_;
  double pixelRatio_ = 3.0;
  std::optional<double> lastBuiltZoom_;
  common::ClockFormat clockFormat_;
  common::AppDateFormat dateFormat_;
  QTimer debounce_;
  QTimer periodic_;
  std::vector<platform::ListenerHandle> listeners_;
};

}  // namespace orvane::planning
