#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "astronomy/engine/eclipse_elements.h"
#include "base/date_time.h"
#include "base/message_lookup.h"
#include "common/settings/exposure_setting.h"
#include "planning/eclipse_overlay/core/eclipse_file_names.h"
#include "planning/eclipse_catalogue/core/eclipse_local_circumstances.h"
#include "planning/eclipse_planner/core/eclipse_bracket_plan.h"
#include "planning/eclipse_planner/core/eclipse_exposure_keyframe.h"
#include "planning/eclipse_planner/core/eclipse_exposure_row.h"
#include "planning/eclipse_planner/core/eclipse_exposure_table_rows.h"
#include "planning/eclipse_planner/core/eclipse_shot_timeline.h"
#include "planning/eclipse_planner/core/eclipse_sky_condition.h"
#include "planning/eclipse_planner/auto_shoot_switch.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"

namespace orvane::planning {

// What the exposure table page opens with: the eclipse and, for the
// planning place, the local circumstances of a solar eclipse or the
// contacts of a lunar one (exactly one of the two).
struct EclipseExposureTableInputs {
  planning::EclipseEntry entry;
  std::optional<astro::LocalSolarEclipseSummary> solar;
  std::optional<LunarLocalCircumstances> lunar;
};

// The state of the exposure table page of one eclipse: the schedule and the
// rows solved from the "exp." settings, the sky, the shutter limit and the
// camera's bracket; which rows show; the table clock (real or rehearsal);
// the Auto Shoot runs of its shots. UI loop only; `changed` tells the view.
class EclipseExposureTableState {
 public:
  EclipseExposureTableState(EclipseExposureTableInputs inputs, base::MessageLookup messages);
  EclipseExposureTableState(const EclipseExposureTableState&) = delete;
  EclipseExposureTableState& operator=(const EclipseExposureTableState&) = delete;
  // The page's teardown: listeners off, the run controller disposed.
  ~EclipseExposureTableState();

  // The page's set-up: restores the exposure settings, listens to them and
  // to the camera link, creates the run controller and builds the rows.
  void initExposureTable();
  // Whether the page is on screen; nothing is rebuilt while it is not.
  void setShown(bool shown) { shown_ = shown; }
  bool shown() const { return shown_; }
  // After the first frame: the schedule, then the forecast's atmosphere.
  void onFirstFrame();
  // The forecast's estimate arrived (none: no hour near the eclipse).
  void applyForecastAtmosphere(const std::optional<AtmosphereEstimate>& estimate);

  void rebuildSchedule();
  void rebuildRows();
  // One view key per row (per shown row when `visibleOnly`).
  void ensureRowKeys(bool visibleOnly);

  const EclipseExposureTableInputs& inputs() const { return inputs_; }
  std::string message(std::string_view key) const { return messages_ ? messages_(key) : std::string(key); }
  bool solar() const { return inputs_.solar.has_value(); }
  const std::optional<EclipseExposureSchedule>& schedule() const { return schedule_; }
  const std::vector<EclipseExposureRow>& rows() const { return rows_; }
  bool loading() const { return loading_; }
  const std::vector<std::uint64_t>& rowKeys() const { return rowKeys_; }

  std::vector<EclipseExposureRow> visibleRows() const;
  double bodyAltitudeAt(std::int64_t timeMs) const;
  bool bracketsInCoverageMode() const;
  std::optional<CameraBracket> cameraBracket() const;
  std::optional<double> noTrackerShutterLimit() const;
  AtmosphereEstimate effectiveAtmosphere() const;
  std::vector<RowChangeFlags> rowChangeFlags(std::span<const EclipseExposureRow> rows) const;
  // Greatest eclipse at the planning place (ms).
  std::int64_t greatestEclipseMs() const;
  // The warning that the body is below the horizon at maximum; none above it.
  std::optional<std::string> horizonWarning() const;
  base::DateTime tableClock() const;

  std::optional<SkyCondition> userSkyCondition() const { return userSkyCondition_; }
  void setUserSkyCondition(std::optional<SkyCondition> condition);
  const std::optional<AtmosphereEstimate>& forecastAtmosphere() const { return forecastAtmosphere_; }

  bool rehearsing() const { return rehearsing_; }
  std::int64_t rehearsalOffsetMs() const { return rehearsalOffsetMs_; }
  void setRehearsal(bool rehearsing, std::int64_t offsetMs);

  // The per-frame time the camera link reports, else 600 ms.
  double cameraOverheadMs() const;
  // The budget of the current shots, computed once per combination of the
  // intervals, the bracket settings and the camera overhead.
  EclipseShotBudget cachedShotBudget();
  // The longest burst and the shorter interval when the burst is longer.
  std::optional<BurstWarning> burstWarning();

  AutoShootSwitch* runController() const { return runController_.get(); }
  // Starts or stops the run through the page's toggle.
  void toggleScheduleRun();
  // The page's run toggle; until one is set the run starts when off and
  // stops when on.
  using RunToggle = std::function<void(AutoShootSwitch& controller, std::vector<common::ExposureSetting> shots,
                                       std::optional<BurstWarning> warning)>;
  void setRunToggle(RunToggle toggle) { runToggle_ = std::move(toggle); }

  // Bumped by the teardown so that open pickers close.
  platform::ValueNotifier<int>& changeCounter() { return changeCounter_; }
  // Tells the view to refresh.
  platform::ValueNotifier<int>& changed() { return changed_; }

  // Per-row caches of the row views, emptied when the schedule is rebuilt.
  std::map<int, std::any>& discCache() { return discCache_; }
  std::map<int, std::any>& shadeCache() { return shadeCache_; }

 private:
  void listenToSettings();
  QCoro::Task<> fetchForecast(std::int64_t timeMs, double latitude, double longitude);
  void onCameraLinkChanged();
  void refreshView();
  std::pair<double, double> planningPlace() const;

  EclipseExposureTableInputs inputs_;
  base::MessageLookup messages_;
  bool shown_ = true;
  std::optional<EclipseExposureSchedule> schedule_;
  std::vector<EclipseExposureRow> rows_;
  bool loading_ = true;
  std::optional<SkyCondition> userSkyCondition_;
  std::optional<AtmosphereEstimate> forecastAtmosphere_;
  bool rehearsing_ = false;
  std::int64_t rehearsalOffsetMs_ = 0;
  std::vector<std::uint64_t> rowKeys_;
  std::uint64_t nextRowKey_ = 1;
  std::optional<EclipseShotBudget> cachedBudget_;
  std::string cachedBudgetKey_;
  std::optional<CameraBracket> lastCameraBracket_;
  std::map<int, std::any> discCache_;
  std::map<int, std::any> shadeCache_;
  std::unique_ptr<AutoShootSwitch> runController_;
  RunToggle runToggle_;
  std::vector<platform::ListenerHandle> listeners_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  platform::ValueNotifier<int> changeCounter_{0};
  platform::ValueNotifier<int> changed_{0};
};

}  // namespace orvane::planning
