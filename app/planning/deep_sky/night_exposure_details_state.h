#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "astronomy/sky/crescent_dates.h"
#include "common/sky/core/deep_sky_object.h"
#include "planning/deep_sky/core/night_exposure_request.h"

namespace orvane::planning {

// What one build of the night exposure details reads: the planning moment and
// place, the object and the night settings.
struct NightExposureInputs {
  std::int64_t timeMs = 0;
  double latitude = 0;
  double longitude = 0;
  common::DeepSkyObject object;
  double minTargetAltitude = 20;
  bool moonTimeCounts = true;
  std::int64_t settingsRevision = 0;  // of the ephemeris settings
  double nightSunAltitude = -18;
};

// The terrain horizon of a place: 360 altitudes, one per degree of azimuth.
using HorizonProfileSource = std::function<QCoro::Task<std::vector<double>>(double latitude, double longitude)>;

// The minute-precise night of one object behind the exposure details: on each
// build the inputs give a key; a new key starts a new job in a background
// worker once the place's terrain horizon is known (fetched again only when
// the place changes). Results of older keys complete but are not shown.
// UI thread only.
class NightExposureDetailsState {
 public:
  enum class Phase { loading, failed, ready };

  NightExposureDetailsState(HorizonProfileSource horizon, astro::sky::LocalClock clock,
                            std::function<void()> changed);
  ~NightExposureDetailsState();
  NightExposureDetailsState(const NightExposureDetailsState&) = delete;
  NightExposureDetailsState& operator=(const NightExposureDetailsState&) = delete;

  // Called on every build.
  void update(const NightExposureInputs& inputs);

  Phase phase() const;
  // The newest job's result while ready, else null.
  const NightExposureResult* result() const;
  // The start of the night the newest key is for (its noon-to-noon bounds).
  std::int64_t nightStartMs() const;
  const std::optional<std::string>& lastKey() const;

 private:
  struct Shared;
  struct Horizon;
  static QCoro::Task<> fetchHorizon(std::shared_ptr<Horizon> horizon, QCoro::Task<std::vector<double>> fetch);
  static QCoro::Task<> runJob(std::shared_ptr<Shared> shared, int generation, std::shared_ptr<Horizon> horizon,
                              NightExposureRequest job);

  std::shared_ptr<Shared> shared_;
};

// The key of one build: the place, the night's start, the object and the limits.
std::string nightExposureKey(const NightExposureInputs& inputs, std::int64_t nightStartMs);

}  // namespace orvane::planning
