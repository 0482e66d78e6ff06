/*
 * Turns the inputs of a build into a key and, when the key differs from the last one, computes the
 * object's night in a background worker. update() picks the place's horizon and starts runJob(),
 * which waits for that horizon, runs the job and publishes phase and result only while its
 * generation is still the newest. The coroutines share ownership of the state they use, so they
 * can outlive the object; its destructor just sets a flag that makes them drop their answer.
 */
#include "planning/deep_sky/night_exposure_details_state.h"

#include <charconv>
#include <exception>
#include <utility>

#include "base/date_time.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/log.h"
#include "planning/deep_sky/core/deep_sky_night_window.h"

namespace orvane::planning {

namespace {

// Without a precision argument to_chars writes the shortest text that reads back as the same
// double, so different values give different key parts; 20.0 becomes "20".
std::string numberText(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

std::string placeKeyOf(double latitude, double longitude) { return numberText(latitude) + "|" + numberText(longitude); }

}  // namespace

// One place's terrain horizon, shared by every job at that place.
struct NightExposureDetailsState::Horizon {
  // Set after a failed fetch too, so a job must also look at failure.
  bool done = false;
  std::vector<double> profile;
  // Stays for as long as the place does: later jobs there fail without another fetch.
  std::exception_ptr failure;
  std::vector<platform::Completer<void>> waiting;
};

struct NightExposureDetailsState::Shared {
  HorizonProfileSource horizonSource;
  astro::sky::LocalClock clock;
  std::function<void()> changed;
  bool disposed = false;
  int generation = 0;
  std::optional<std::string> lastKey;
  std::shared_ptr<Horizon> horizon;
  std::int64_t nightStartMs = 0;
  Phase phase = Phase::loading;
  std::optional<NightExposureResult> result;
};

NightExposureDetailsState::NightExposureDetailsState(HorizonProfileSource horizon, astro::sky::LocalClock clock,
                                                     std::function<void()> changed)
    : shared_(std::make_shared<Shared>()) {
  shared_->horizonSource = std::move(horizon);
  shared_->clock = std::move(clock);
  shared_->changed = std::move(changed);
}

NightExposureDetailsState::~NightExposureDetailsState() { shared_->disposed = true; }

// The planning time enters only through the night's start, so moving it within one night keeps the
// key. nightSunAltitude is not a part; a new value takes effect only when another part, such as
// settingsRevision, changes too.
std::string nightExposureKey(const NightExposureInputs& inputs, std::int64_t nightStartMs) {
  return placeKeyOf(inputs.latitude, inputs.longitude) + "|" +
         base::DateTime::fromMillisecondsSinceEpoch(nightStartMs, true).toIso8601String() + "|" + inputs.object.id +
         "|" + numberText(inputs.minTargetAltitude) + "|" + (inputs.moonTimeCounts ? "true" : "false") + "|" +
         std::to_string(inputs.settingsRevision);
}

void NightExposureDetailsState::update(const NightExposureInputs& inputs) {
  Shared& shared = *shared_;
  const NoonToNoonBounds bounds = noonToNoonBounds(inputs.timeMs, shared.clock);
  const std::string key = nightExposureKey(inputs, bounds.startMs);
  if (key == shared.lastKey) return;
  // The closing "|" keeps longitude 8.2 from matching a key for 8.25.
  const std::string placePrefix = placeKeyOf(inputs.latitude, inputs.longitude) + "|";
  // A new place gets a new Horizon object, so a fetch still running for the old place fills one
  // that only older jobs hold.
  if (!shared.lastKey || !shared.lastKey->starts_with(placePrefix) || !shared.horizon) {
    shared.horizon = std::make_shared<Horizon>();
    if (shared.horizonSource) {
      platform::runDetached(fetchHorizon(shared.horizon, shared.horizonSource(inputs.latitude, inputs.longitude)));
    } else {
      // Without a terrain source the horizon is flat.
      shared.horizon->done = true;
    }
  }
  // The changed callback is not called for this reset; the build that called update() can read the
  // loading phase itself.
  shared.lastKey = key;
  shared.nightStartMs = bounds.startMs;
  shared.phase = Phase::loading;
  shared.result.reset();
  NightExposureRequest job{.object = inputs.object,
                       .dayStartMs = bounds.startMs,
                       .dayEndMs = bounds.endMs,
                       .latitude = inputs.latitude,
                       .longitude = inputs.longitude,
                       .minAltitude = inputs.minTargetAltitude,
                       .horizonProfile = {},
                       .nightSunAltitude = inputs.nightSunAltitude,
                       .includeMoonlit = inputs.moonTimeCounts};
  // With a second key the job numbered 1 finds the generation at 2 and is dropped when it ends.
  platform::runDetached(runJob(shared_, ++shared.generation, shared.horizon, std::move(job)));
}

QCoro::Task<> NightExposureDetailsState::fetchHorizon(std::shared_ptr<Horizon> horizon,
                                                      QCoro::Task<std::vector<double>> fetch) {
  try {
    horizon->profile = co_await std::move(fetch);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[deep_sky] the terrain horizon for the night exposure details failed: ") +
                      error.what());
    horizon->failure = std::current_exception();
  }
  // Both the flag and the emptied list come before the wake-up: a job started from a waiter then
  // goes straight on instead of joining a list that nobody completes again.
  horizon->done = true;
  for (platform::Completer<void>& waiter : std::exchange(horizon->waiting, {})) waiter.complete();
}

QCoro::Task<> NightExposureDetailsState::runJob(std::shared_ptr<Shared> shared, int generation,
                                                std::shared_ptr<Horizon> horizon, NightExposureRequest job) {
  if (!horizon->done) {
    platform::Completer<void> ready;
    horizon->waiting.push_back(ready);
    co_await ready;
  }
  std::optional<NightExposureResult> result;
  bool failed = static_cast<bool>(horizon->failure);
  if (!failed) {
    // Copied, not moved, because other jobs at this place read the same profile.
    job.horizonProfile = horizon->profile;
    try {
      // The worker owns its job through the lambda and touches no state of the UI thread.
      QCoro::Task<NightExposureResult> running =
          platform::runInBackground([job = std::move(job)] { return runNightExposureJob(job); });
      result = co_await std::move(running);
    } catch (const std::exception& error) {
      platform::logLine(std::string("[deep_sky] night exposure details failed: ") + error.what());
      failed = true;
    }
  }
  // Checked after the last suspension, since a newer key or the destructor may have come during
  // either wait.
  if (shared->disposed || generation != shared->generation) co_return;
  shared->phase = failed ? Phase::failed : Phase::ready;
  shared->result = std::move(result);
  if (shared->changed) shared->changed();
}

NightExposureDetailsState::Phase NightExposureDetailsState::phase() const { return shared_->phase; }

const NightExposureResult* NightExposureDetailsState::result() const {
  // The pointer leads into the shared state and ends with the next update() that brings a new key.
  return shared_->phase == Phase::ready && shared_->result ? &*shared_->result : nullptr;
}

std::int64_t NightExposureDetailsState::nightStartMs() const { return shared_->nightStartMs; }

const std::optional<std::string>& NightExposureDetailsState::lastKey() const { return shared_->lastKey; }

}  // namespace orvane::planning
