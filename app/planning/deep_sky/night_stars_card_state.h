#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "base/date_time.h"
#include "planning/deep_sky/constellations_tonight_panel_state.h"
#include "planning/deep_sky/core/embedded_star.h"
#include "planning/deep_sky/core/night_star_ranking.h"
#include "planning/deep_sky/core/night_window.h"

namespace orvane::planning {

// What the stars card reads from outside; tests give their own.
struct NightStarsCardServices {
  // Waits for the packaged sky catalogue; throws when it cannot be loaded.
  std::function<QCoro::Task<>()> catalogueReady{};
  // The bright-star list moved to the epoch of an instant; empty while the
  // catalogue is not loaded.
  std::function<std::vector<NightStarCandidate>(const base::DateTime& epoch)> starsAt{};
  std::function<ConstellationPlanning()> planning{};
  // Whether start-up has set up the planning context; only then does the card
  // listen to the planning clock and place and set the planning time.
  std::function<bool()> planningReady{};
  // Whether the ephemeris page has started in this run; only then does a tap
  // embed the star.
  std::function<bool()> ephemerisOpened{};
  std::function<std::optional<double>()> readFaintestMagnitude{};
  std::function<void(double)> storeFaintestMagnitude{};
};

// The services of the running app: the sky catalogue, the planning context,
// the ephemeris page's flag and the "stars.faintest_mag" preference.
NightStarsCardServices appNightStarsCardServices();

// What one build of the card lays out.
struct NightStarsCardFrame {
  enum class Content {
    embedded,    // the embedded star's details
    loading,     // the catalogue is loading
    noPlanning,  // loaded, but no planning context
    list,        // the header, the filter, and the chart and rows when there are any
  };
  Content content = Content::loading;
  std::optional<EmbeddedStar> embedded;
  std::optional<NightWindow> window;  // none: no astronomical darkness
  std::vector<RankedNightStar> rows;  // best first
  std::int64_t planningTimeMs = 0;
  double moonIlluminatedFraction = 0;  // at the planning time
  double latitude = 0;
  double longitude = 0;
};

// The state of the night stars card: the catalogue wait (started once), the
// faintest magnitude, whether the card shows the embedded star (decided once,
// at start) and the expanded row. `rebuild` is called whenever the card should
// lay out again. UI thread only.
class NightStarsCardState {
 public:
  static constexpr double kDefaultFaintestMagnitude = 2.0;

  NightStarsCardState(NightStarsCardServices services, std::function<void()> rebuild);
  ~NightStarsCardState();
  NightStarsCardState(const NightStarsCardState&) = delete;
  NightStarsCardState& operator=(const NightStarsCardState&) = delete;

  // The card is shown: reads the stored faintest magnitude, decides whether it
  // shows the embedded star, listens to the planning time and place and starts
  // waiting for the catalogue.
  void start();
  // The card is removed: stops listening; a wait still running is ignored.
  void dispose();

  // Every build: the night window and the ranking, computed again.
  NightStarsCardFrame frame();

  double faintestMagnitude() const;
  // A chosen filter value: kept and stored.
  void chooseFaintestMagnitude(double magnitude);

  // The chevron of a row: collapses it when expanded, else expands it alone.
  void toggleStarRow(const std::string& name);
  const std::optional<std::string>& expandedStarName() const;

  // A tap on a row: the planning time moves to the star's best moment (with a
  // planning context); once the ephemeris page has started the star is
  // embedded.
  void useStar(const EmbeddedStar& star) const;

  bool showEmbedded() const;

 private:
  struct Shared;
  static QCoro::Task<> waitForCatalogue(std::shared_ptr<Shared> shared);

  std::shared_ptr<Shared> shared_;
};

// The record a ranked star embeds: its position, brightness, colour and best moment.
EmbeddedStar embeddedStarOf(const RankedNightStar& ranked);

// The values the magnitude filter offers.
std::vector<double> faintestStarMagnitudeOptions();

}  // namespace orvane::planning
