/*
 * Keeps a marker's base height and the ground elevation under it in step. A refresh collects
 * readings and hands them to applyRefreshResult, which stores the ground and may apply the waiting
 * starting base; a reading picked by the user goes through applyPickedReading instead. The
 * coroutines can outlive the object, so after a wait they check the shared alive flag before
 * touching members, and a refresh also checks its generation number. The record belongs to the
 * caller and is edited in place.
 */
#include "user_data/marker_editor/marker_dimensions_state.h"

#include <cmath>
#include <exception>
#include <utility>

#include "common/terrain/core/elevation_source_choice.h"
#include "common/terrain/point_elevation_lookup.h"
#include "common/terrain/ports.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/core/uncaught_error.h"
#include "user_data/marker_editor/core/length_input.h"
#include "user_data/marker_editor/core/marker_field_texts.h"
#include "user_data/marker_editor/model_attachment_ports.h"

namespace orvane::user_data {
namespace {

// Empty means the preference hasn't been read or set yet in this process, which is different from
// a remembered false.
std::optional<bool>& rememberedBaseAboveSeaLevel() {
  static std::optional<bool> remembered;
  return remembered;
}

}  // namespace

bool readBaseAboveSeaLevel() {
  auto& remembered = rememberedBaseAboveSeaLevel();
  if (!remembered) remembered = platform::Preferences::instance().getBool(kPrefMarkerBaseAboveSeaLevel).value_or(false);
  return *remembered;
}

void rememberBaseAboveSeaLevel(bool aboveSeaLevel) {
  auto& remembered = rememberedBaseAboveSeaLevel();
  // An empty optional never equals a bool, so the first call writes the preference even when the
  // value is false.
  if (remembered == aboveSeaLevel) return;
  remembered = aboveSeaLevel;
  platform::Preferences::instance().setBool(kPrefMarkerBaseAboveSeaLevel, aboveSeaLevel);
}

void forgetBaseAboveSeaLevelForTesting() { rememberedBaseAboveSeaLevel().reset(); }

MarkerDimensionsState::MarkerDimensionsState(MarkerRecord& record, Hooks hooks)
    : record_(record), hooks_(std::move(hooks)) {
  // The seen values and the text are set before the refresh, because the coroutine runs up to its
  // first wait inside this constructor and calls the rebuild hook on the way.
  baseModeSeen_ = record_.fromSeaLevel;
  positionSeen_ = record_.position;
  baseText_ = formatLengthInput(record_.bottomHeight, imperial());
  platform::runDetached(refreshGroundElevation(false));
}

// Running coroutines hold their own copy of the pointer, so they can still read the flag after the
// object is gone.
MarkerDimensionsState::~MarkerDimensionsState() { *alive_ = false; }

bool MarkerDimensionsState::imperial() const { return hooks_.imperial && hooks_.imperial(); }

void MarkerDimensionsState::rebuild() const {
  if (hooks_.rebuild) hooks_.rebuild();
}

void MarkerDimensionsState::toggleModelDetails() {
  modelDetailsOpen_ = !modelDetailsOpen_;
  rebuild();
}

QCoro::Task<> MarkerDimensionsState::refreshGroundElevation(bool allSources) {
  // Each load takes a new number, which makes older ones stale: if load 3 is waiting when load 4
  // starts, the result of 3 is dropped and 4 is left to clear loading_.
  const int generation = ++generation_;
  loading_ = true;
  // This load is the pending one until it ends; a refresh of all sources waits for it.
  const platform::Completer<void> done;
  // The local copy lets this load complete its own completer even after a newer load has replaced
  // pendingLoad_ or the object has gone.
  pendingLoad_ = done;
  rebuild();
  // Everything needed after the wait is copied first; the point also stays the one this load was
  // started for if the marker moves meanwhile.
  const std::shared_ptr<bool> alive = alive_;
  const common::GeoPoint point = record_.position;
  const std::optional<common::ElevationSource> source = groundSource_;
  std::string sourceId = "auto";
  if (source) {
    sourceId = std::string(common::elevationSourceId(*source));
  } else if (const auto& choice = common::providerCredentialAccessPort.get().providerChoice) {
    sourceId = choice("elevation");
  }
  std::vector<common::ElevationReading> readings;
  try {
    if (allSources) {
      const auto candidates = markerEditorModelPort.get().elevationCandidatesAt;
      if (!candidates) throw std::runtime_error("the elevation sources are not available");
      readings = co_await candidates(point);
    } else {
      auto lookup = common::lookupPointElevation(
          point, source ? std::optional<std::string>(sourceId) : std::optional<std::string>());
      if (auto reading = co_await std::move(lookup)) readings.push_back(std::move(*reading));
    }
  } catch (...) {
    // A failed read is only logged. The readings stay empty and the code goes on, so that loading
    // still ends and a waiting chooseGroundElevation is released.
    platform::logLine("[marker editor] ground elevation not read: " +
                      platform::describeError(std::current_exception()));
  }
  // The section may have gone, or a newer refresh started, while this one ran.
  if (!*alive || generation != generation_) {
    // A dropped load must complete too, or a coroutine waiting on it would never resume.
    done.complete();
    co_return;
  }
  const std::optional<common::ElevationReading> chosen = common::pickElevationReading(readings, sourceId);
  applyRefreshResult(std::move(readings), chosen);
  done.complete();
}

void MarkerDimensionsState::applyRefreshResult(std::vector<common::ElevationReading> readings,
                                               std::optional<common::ElevationReading> chosen) {
  readings_ = std::move(readings);
  loading_ = false;
  // A result without a height keeps the former ground and source, so one failed refresh doesn't
  // take away the ability to switch the base.
  if (chosen && chosen->height) {
    groundElevation_ = chosen->height;
    groundSource_ = chosen->source;
  }
  // Only the first ground reading decides the starting base.
  if (std::optional<StartingBase> start = std::exchange(startingBase_, std::nullopt);
      start && groundElevation_ && std::isfinite(*groundElevation_) && !record_.fromSeaLevel && record_.position == start->position &&
      record_.bottomHeight == start->bottomHeight && (!start->stillApplicable || start->stillApplicable())) {
    // A base of 2 over a ground of 430.5 becomes 432.5 above sea level; an absent base counts as
    // 0. The request was emptied before the checks, so a result that fails them uses it up as
    // well.
    record_.bottomHeight = roundToCentimetres(record_.bottomHeight.value_or(0) + *groundElevation_);
    record_.fromSeaLevel = true;
    // Marked as seen so that the next onInputsChanged doesn't take this for a switch made
    // elsewhere.
    baseModeSeen_ = true;
    baseText_ = formatLengthInput(record_.bottomHeight, imperial());
    if (start->applied) start->applied();
  }
  rebuild();
}

void MarkerDimensionsState::applyStartingBaseHeight(std::function<bool()> stillApplicable,
                                                    std::function<void()> applied) {
  if (record_.fromSeaLevel || !readBaseAboveSeaLevel()) return;
  // Position and base are kept as they are now; if either differs when a ground arrives, the
  // marker has been edited and the base is left alone.
  startingBase_ = StartingBase{record_.position, record_.bottomHeight, std::move(stillApplicable), std::move(applied)};
  // A ground already read decides at once.
  if (groundElevation_ && !loading_) applyRefreshResult(readings_, std::nullopt);
}

QCoro::Task<> MarkerDimensionsState::chooseGroundElevation() {
  // One choice at a time: a second tap while the sheet's readings load adds nothing.
  if (choosing_) co_return;
  choosing_ = true;
  const std::shared_ptr<bool> alive = alive_;
  // Works as a scope guard: the deleter clears choosing_ on every way out, exceptions included,
  // but only while the object lives. The pointer doesn't own the flag.
  const std::shared_ptr<bool> choosing(&choosing_, [alive](bool* flag) {
    if (*alive) *flag = false;
  });
  // A load still running ends first, so that its source choice counts.
  if (loading_ && pendingLoad_) {
    // Copied because pendingLoad_ can be replaced, or destroyed with the object, during the wait.
    const platform::Completer<void> pending = *pendingLoad_;
    co_await pending;
    if (!*alive) co_return;
  }
  co_await refreshGroundElevation(true);
  if (!*alive || !hooks_.showSourcesSheet) co_return;
  const std::optional<common::ElevationReading> picked = co_await hooks_.showSourcesSheet(*this);
  if (!*alive || !picked || !picked->height) co_return;
  applyPickedReading(*picked);
  // A base measured from the ground isn't changed by a new reading, so there is nothing to
  // announce.
  if (record_.fromSeaLevel && hooks_.dimensionsChanged) hooks_.dimensionsChanged();
}

void MarkerDimensionsState::applyPickedReading(const common::ElevationReading& reading) {
  if (!reading.height) return;
  groundElevation_ = reading.height;
  groundSource_ = reading.source;
  // The former base is replaced, not shifted: a base at 433 with a picked ground of 428.5 becomes
  // 428.5.
  if (record_.fromSeaLevel) {
    // The base goes onto the ground that was picked.
    record_.bottomHeight = roundToCentimetres(*reading.height);
    baseText_ = formatLengthInput(record_.bottomHeight, imperial());
  }
  rebuild();
}

void MarkerDimensionsState::toggleBaseReference(bool toSeaLevel) {
  if (toSeaLevel == record_.fromSeaLevel) return;
  // Without a ground the two references can't be converted. Record and preference stay as they
  // are, and picking a ground doesn't finish the switch; it has to be asked for again.
  if (!groundElevation_) {
    if (hooks_.showGroundRequired) hooks_.showGroundRequired();
    platform::runDetached(chooseGroundElevation());
    return;
  }
  // Over a ground of 430, a base 2 above the ground and one 432 above sea level are the same
  // place.
  const double base = switchedBaseHeight(record_.bottomHeight, *groundElevation_, toSeaLevel);
  record_.fromSeaLevel = toSeaLevel;
  record_.bottomHeight = base;
  baseModeSeen_ = toSeaLevel;
  baseText_ = formatLengthInput(base, imperial());
  rebuild();
  rememberBaseAboveSeaLevel(toSeaLevel);
  if (hooks_.dimensionsChanged) hooks_.dimensionsChanged();
}

void MarkerDimensionsState::setBaseHeight(std::optional<double> metres) {
  // baseText_ isn't formatted again here, so what the user is typing isn't rewritten under the
  // cursor.
  record_.bottomHeight = metres;
  rebuild();
  if (hooks_.dimensionsChanged) hooks_.dimensionsChanged();
}

void MarkerDimensionsState::clearBaseHeight() {
  record_.bottomHeight.reset();
  baseText_.clear();
  rebuild();
  if (hooks_.dimensionsChanged) hooks_.dimensionsChanged();
}

void MarkerDimensionsState::onInputsChanged() {
  // The text is refilled only when the reference has switched; doing it on each rebuild would
  // overwrite half-typed input.
  if (record_.fromSeaLevel != baseModeSeen_) {
    baseModeSeen_ = record_.fromSeaLevel;
    baseText_ = formatLengthInput(record_.bottomHeight, imperial());
  }
  if (record_.position.latitude != positionSeen_.latitude || record_.position.longitude != positionSeen_.longitude) {
    // Stored before the refresh starts, because the refresh calls the rebuild hook at once; if
    // that leads back here, the old position would start another load.
    positionSeen_ = record_.position;
    platform::runDetached(refreshGroundElevation(false));
  }
}

}  // namespace orvane::user_data
