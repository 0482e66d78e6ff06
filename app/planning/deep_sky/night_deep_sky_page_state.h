#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "astronomy/sky/crescent_dates.h"
#include "planning/deep_sky/core/deep_sky_catalogue.h"
#include "planning/deep_sky/core/deep_sky_night_window.h"
#include "planning/deep_sky/core/night_target_ranking.h"
#include "planning/deep_sky/night_exposure_details_state.h"
#include "planning/deep_sky/night_exposure_settings.h"

namespace orvane::planning {

// The preference that keeps the page's faintest magnitude.
inline constexpr const char* kFaintestMagnitudePreference = "night_deep_sky.faintest_mag";

// One ranking request of the page.
struct NightTargetRequest {
  int generation = 0;
  std::string key;
  DeepSkyNightWindow window;
  NightTargetJob job;
};

// An applied ranking: the request's key, its window with the Moon's up-time
// filled in, and at most seven targets, best first (none after a failure).
struct NightTargetsAnswer {
  std::string key;
  DeepSkyNightWindow window;
  std::vector<NightTargetResult> targets;
};

// Runs one ranking job; the page's runs it in a background worker.
using NightTargetRunner = std::function<QCoro::Task<NightTargetJobResult>(NightTargetJob job)>;
NightTargetRunner backgroundNightTargetRunner();

// The moment and place the page ranks for.
struct NightPlanningInputs {
  std::int64_t timeMs = 0;
  double latitude = 0;
  double longitude = 0;
};

// What the page state reads from outside; tests give their own.
struct NightDeepSkyPageServices {
  NightTargetRunner runJob = backgroundNightTargetRunner();
  HorizonProfileSource horizon{};  // empty: the flat horizon
  std::function<QCoro::Task<std::shared_ptr<const DeepSkyCatalogue>>()> loadCatalogue{};
  astro::sky::LocalClock clock{};
  // The planning time and place, or now at (0, 0) without a planning context.
  std::function<NightPlanningInputs()> planning{};
  // Whether start-up has set up the planning context; only then does the
  // page listen to the planning clock and place and set the planning time.
  std::function<bool()> planningReady{};
  // Whether the desktop home workspace is active: only there does a tap
  // publish the target as the selection, and only there is it shown alone.
  std::function<bool()> workspaceActive{};
};

// The services of the running app: the packaged catalogue, the terrain
// horizon, the display zone's clock, the planning context and the ephemeris
// page's deep-sky flag.
NightDeepSkyPageServices appNightDeepSkyPageServices();

// What the list view lays out on one build: the night's dark window (none:
// no astronomical darkness) and the applied answer (none while the first
// ranking runs or without a window).
struct NightDeepSkyListFrame {
  std::optional<DeepSkyNightWindow> window;
  const NightTargetsAnswer* answer = nullptr;
};

// The state of the night deep-sky page: the catalogue load, the faintest
// magnitude and its preference, the dark-window cache, the ranking requests
// (one running, the newest waiting, answers applied only while their
// generation is current), the terrain horizon of the planning place, the
// expanded row and the page's exposure settings. `rebuild` is called whenever
// the page should lay out again. UI thread only.
class NightDeepSkyPageState {
 public:
  enum class CataloguePhase { loading, failed, ready };

  NightDeepSkyPageState(NightDeepSkyPageServices services, std::function<void()> rebuild);
  ~NightDeepSkyPageState();
  NightDeepSkyPageState(const NightDeepSkyPageState&) = delete;
  NightDeepSkyPageState& operator=(const NightDeepSkyPageState&) = delete;

  // Synchronises the settings, starts listening, restores the faintest
  // magnitude, refreshes the terrain horizon, takes the selected-target mode
  // from a night selection and starts the catalogue load.
  void start();
  // Stops listening; an answer still being computed is dropped and the
  // waiting request forgotten. The destructor disposes too.
  void dispose();

  CataloguePhase cataloguePhase() const;
  std::shared_ptr<const DeepSkyCatalogue> catalogue() const;

  // Steps 1 to 3 of every build of the list: the dark window (cached by key)
  // and the current answer, submitting a ranking when the request key moved.
  NightDeepSkyListFrame listFrame();

  double faintestMagnitude() const;
  // A pick of the sheet: set, rebuild, saved to the preference.
  void chooseFaintestMagnitude(double magnitude);
  // A pick of the minimum-altitude sheet, written to the ephemeris settings.
  static void chooseMinTargetAltitude(double degrees);

  // The chevron of a row: collapses it when expanded, else expands it alone.
  void toggleExpanded(const std::string& objectId);
  const std::optional<std::string>& expandedObjectId() const;

  // A tap on a row: the planning time moves to the target's best moment
  // (only while the planning context is set up); on the desktop home
  // workspace the target's object then becomes the selection from "night".
  void selectTarget(const NightTargetResult& target);

  bool showSelectedTarget() const;
  // The object the page shows alone: in selected-target mode, on the desktop
  // home workspace, the selected object; none otherwise (the list shows).
  std::optional<common::DeepSkyObject> selectedTarget() const;

  // The place's terrain horizon, fetched once per place; a fetch for an
  // earlier place is ignored when it comes back.
  void refreshHorizon();

  NightExposureSettings& settings();
  const std::optional<std::string>& darkWindowCacheKey() const;
  const std::optional<std::string>& lastRequestKey() const;
  int generation() const;
  bool running() const;
  bool hasQueuedRequest() const;
  const std::optional<std::string>& horizonKey() const;
  const std::vector<double>& horizonProfile() const;
  int horizonRevision() const;

 private:
  struct Shared;
  static void submit(const std::shared_ptr<Shared>& shared, NightTargetRequest request);
  static QCoro::Task<> run(std::shared_ptr<Shared> shared, NightTargetRequest request);
  static QCoro::Task<> fetchHorizon(std::shared_ptr<Shared> shared, std::string key,
                                    QCoro::Task<std::vector<double>> fetch);
  static QCoro::Task<> loadCatalogue(std::shared_ptr<Shared> shared);
  void synchroniseSettings();
  void restoreFaintestMagnitude();

  std::shared_ptr<Shared> shared_;
};

}  // namespace orvane::planning
