#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "planning/deep_sky/core/sky_target_ref.h"
#include "planning/deep_sky/core/year_visibility_cache.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

// The state of the year-visibility sheet of one target: the year shown (the
// current year at first, changed only by stepping), its loaded visibility or
// none while loading, the selected night, and whether the load failed. Loads
// are numbered; only the newest one's outcome is applied. UI loop only.
class YearVisibilitySheetState {
 public:
  // `rebuild` repaints the sheet and `close` pops it; both are called only
  // while the state lives.
  YearVisibilitySheetState(SkyTargetRef target, std::function<void()> rebuild, std::function<void()> close);
  ~YearVisibilitySheetState();
  YearVisibilitySheetState(const YearVisibilitySheetState&) = delete;
  YearVisibilitySheetState& operator=(const YearVisibilitySheetState&) = delete;

  // When shown: the current year, a listener on the ephemeris settings (a
  // change reloads, so new limits give a new computation), then the first load.
  void start();

  const SkyTargetRef& target() const { return record_->target; }
  int year() const { return record_->year; }
  const YearVisibilityPtr& visibility() const { return record_->visibility; }
  const std::optional<int>& selectedNight() const { return record_->selectedNight; }
  int loadGeneration() const { return record_->loadGeneration; }
  bool failed() const { return record_->failed; }

 private:
  friend void loadYearVisibility(YearVisibilitySheetState& state);
  friend void applyYearVisibility(YearVisibilitySheetState& state, YearVisibilityPtr visibility);
  friend void stepYear(YearVisibilitySheetState& state, int delta);
  friend void selectNight(YearVisibilitySheetState& state, int index);
  friend void goToNight(YearVisibilitySheetState& state, int night);

  struct Record {
    SkyTargetRef target;
    std::function<void()> rebuild;
    std::function<void()> close;
    int year = 0;
    YearVisibilityPtr visibility;
    std::optional<int> selectedNight;
    int loadGeneration = 0;
    bool failed = false;
  };
  static QCoro::Task<> load(std::weak_ptr<Record> sheet, int generation);
  static void apply(Record& record, YearVisibilityPtr visibility);
  static void reload(const std::shared_ptr<Record>& record);

  std::shared_ptr<Record> record_;
  std::vector<platform::ListenerHandle> listeners_;
};

// A new numbered load of the year: the stored result at once, else the
// loading state and a request whose outcome is applied while it is the newest.
void loadYearVisibility(YearVisibilitySheetState& state);

// Stores the visibility and selects the night of the planning time (now
// before start-up), else the best night of the first best week, else none.
void applyYearVisibility(YearVisibilitySheetState& state, YearVisibilityPtr visibility);

// Another year, loaded afresh.
void stepYear(YearVisibilitySheetState& state, int delta);

void selectNight(YearVisibilitySheetState& state, int index);

// Moves the planning time (once start-up has made it) to the night's best
// moment, or 12 hours after its start when it has none, and closes the sheet.
void goToNight(YearVisibilitySheetState& state, int night);

// The night of the synced current time (now before start-up).
std::optional<int> todayNightIndex(const NightTargetYear& visibility);

}  // namespace orvane::planning
