/*
 * Turns the exposure table of one eclipse into timed shots and measures whether they fit the time
 * they have. buildShotTimeline gathers contacts, sorted rows and settings into one input struct
 * for generateShotTimeline. The shots then become plain exposure settings, which groupShotsByTime
 * cuts into bursts for shotBudget. Those last two rely on settings in time order.
 */
#include "planning/eclipse_planner/eclipse_shot_list.h"

#include <algorithm>
#include <cmath>

#include "common/settings/exposure_settings.h"
#include "planning/eclipse_planner/eclipse_exposure_table_state.h"

namespace orvane::planning {
namespace {

std::int64_t ms(const base::ZonedDateTime& t) { return t.millisecondsSinceEpoch(); }

}  // namespace

std::vector<EclipseShot> buildShotTimeline(const EclipseExposureTableState& table) {
  ShotTimelineInputs in;
  const auto& inputs = table.inputs();
  // Solar inputs win when both kinds are set. A lunar eclipse uses the same fields, with the
  // penumbral phase as start and end and totality as second and third contact; an absent inner
  // contact leaves its field at the default.
  if (inputs.solar) {
    in.solar = true;
    in.startMs = ms(inputs.solar->firstContact.time);
    in.endMs = ms(inputs.solar->fourthContact.time);
    if (inputs.solar->secondContact) in.secondContactMs = ms(inputs.solar->secondContact->time);
    if (inputs.solar->thirdContact) in.thirdContactMs = ms(inputs.solar->thirdContact->time);
  } else if (inputs.lunar) {
    in.solar = false;
    in.startMs = ms(inputs.lunar->penumbralBegin.time);
    in.endMs = ms(inputs.lunar->penumbralEnd.time);
    if (inputs.lunar->totalBegin) in.secondContactMs = ms(inputs.lunar->totalBegin->time);
    if (inputs.lunar->totalEnd) in.thirdContactMs = ms(inputs.lunar->totalEnd->time);
  } else {
    return {};
  }
  in.rows = table.rows();
  // The copy is sorted, not the table; a stable sort keeps rows of equal time in table order.
  std::stable_sort(in.rows.begin(), in.rows.end(),
                   [](const EclipseExposureRow& a, const EclipseExposureRow& b) { return a.time < b.time; });
  const auto& settings = common::exposureSettings();
  in.partialIntervalSeconds = settings.partialInterval.value();
  in.totalityIntervalSeconds = settings.totalityInterval.value();
  in.bracketShots = settings.bracketShots.value();
  in.bracketsOn = settings.bracketsOn.value();
  in.referenceSingle = in.bracketsOn && settings.referenceSingle.value();
  in.referenceLabel = table.message("eclipse_exposure_reference_single_shot");
  in.cameraOverheadMs = table.cameraOverheadMs();
  // An altitude of 0 or NaN counts as below the horizon. The lambda holds the table by reference,
  // so it must not be kept past this call.
  in.belowHorizon = [&table](std::int64_t t) { return !(table.bodyAltitudeAt(t) > 0); };
  return generateShotTimeline(in);
}

std::vector<common::ExposureSetting> shotsAsExposureSettings(std::span<const EclipseShot> shots) {
  std::vector<common::ExposureSetting> settings;
  settings.reserve(shots.size());
  for (const auto& shot : shots) {
    common::ExposureSetting s;
    s.time = shot.time;
    s.iso = shot.exposure.iso;
    s.fNumber = shot.exposure.fNumber;
    s.shutterSeconds = shot.exposure.shutterSeconds;
    s.label = shot.label;
    if (shot.bracketStep) s.extra = *shot.bracketStep;
    settings.push_back(std::move(s));
  }
  return settings;
}

std::vector<common::ExposureSetting> shotsAsExposureSettings(const EclipseExposureTableState& table) {
  const auto shots = buildShotTimeline(table);
  return shotsAsExposureSettings(shots);
}

std::vector<std::vector<common::ExposureSetting>> groupShotsByTime(std::span<const common::ExposureSetting> settings) {
  std::vector<std::vector<common::ExposureSetting>> bursts;
  for (const auto& setting : settings) {
    // Only the last burst is compared, so times 10, 10, 20, 10 give three bursts. A burst is
    // created with one setting, which makes its back() valid.
    if (!bursts.empty() && bursts.back().back().time == setting.time) {
      bursts.back().push_back(setting);
    } else {
      bursts.push_back({setting});
    }
  }
  return bursts;
}

EclipseShotBudget shotBudget(std::span<const common::ExposureSetting> settings, double settingsChangeMs,
                             double perShotMs) {
  const auto bursts = groupShotsByTime(settings);
  if (bursts.empty()) return {};
  EclipseShotBudget budget;
  double longest = 0;
  for (std::size_t i = 0; i < bursts.size(); ++i) {
    double duration = 0;
    const common::ExposureSetting* previous = nullptr;
    for (const auto& s : bursts[i]) {
      // The first frame of a burst pays for a change even if the previous burst ended on the same
      // settings. With the defaults, frames of 0.5 s and 1 s last 250 + 500 + 400 + 250 + 1000 +
      // 400 = 2800 ms.
      const bool changed = !previous || previous->iso != s.iso || previous->fNumber != s.fNumber ||
                           previous->shutterSeconds != s.shutterSeconds;
      duration += (changed ? settingsChangeMs : 0) + s.shutterSeconds * 1000 + perShotMs;
      previous = &s;
    }
    longest = std::max(longest, duration);
    if (i + 1 < bursts.size()) {
      const auto gap = bursts[i + 1].front().time.millisecondsSinceEpoch() - bursts[i].front().time.millisecondsSinceEpoch();
      // The gap runs from start to start, so 2800 ms overruns a gap of 2000 ms but exactly fills
      // one of 2800 ms. The last burst has no gap and cannot overrun.
      if (duration > static_cast<double>(gap)) ++budget.overruns;
    }
  }
  budget.longestBurstMs = static_cast<std::int64_t>(std::llround(longest));
  // The span ends at the start of the last burst; that burst's own duration is left out.
  budget.spanSeconds =
      static_cast<double>(bursts.back().front().time.millisecondsSinceEpoch() -
                          bursts.front().front().time.millisecondsSinceEpoch()) / 1000.0;
  return budget;
}

}  // namespace orvane::planning
