#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "common/terrain/core/elevation_coverage.h"
#include "platform/core/completer.h"
#include "user_data/markers/core/marker_record.h"

namespace orvane::user_data {

// The preference that remembers the base reference the user chose last.
inline constexpr const char* kPrefMarkerBaseAboveSeaLevel = "PREF_MARKER_BASE_ABOVE_SEA_LEVEL";

// The remembered base reference: the value remembered in this process, else
// the preference (false when absent), then remembered.
bool readBaseAboveSeaLevel();
// Remembers the choice and, when it differs from what is remembered, writes
// the preference.
void rememberBaseAboveSeaLevel(bool aboveSeaLevel);
// Forgets the value remembered in this process (tests).
void forgetBaseAboveSeaLevelForTesting();

// The state of the marker editor's dimensions section: the text of the base
// height field, the ground elevation under the marker with the source it came
// from, the readings of the last refresh. The ground elevation is kept so
// that the base can switch between above the ground and above sea level
// without moving. UI thread only; a refresh result that arrives after the
// section went, or after a newer refresh started, is dropped.
class MarkerDimensionsState {
 public:
  struct Hooks {
    std::function<void()> rebuild;             // the section shows the new state
    std::function<void()> dimensionsChanged;   // the marker's size or base changed
    // Says that the height reference needs a ground elevation first (a snack message).
    std::function<void()> showGroundRequired;
    // Shows the elevation sources sheet over the readings; completes with the
    // reading picked, none when dismissed.
    std::function<QCoro::Task<std::optional<common::ElevationReading>>(const MarkerDimensionsState& state)>
        showSourcesSheet;
    // Whether lengths show in feet.
    std::function<bool()> imperial;
  };

  // Starts the first refresh (not all sources).
  MarkerDimensionsState(MarkerRecord& record, Hooks hooks);
  ~MarkerDimensionsState();
  MarkerDimensionsState(const MarkerDimensionsState&) = delete;
  MarkerDimensionsState& operator=(const MarkerDimensionsState&) = delete;

  const MarkerRecord& record() const { return record_; }
  const std::string& baseText() const { return baseText_; }
  std::optional<double> groundElevation() const { return groundElevation_; }
  std::optional<common::ElevationSource> groundSource() const { return groundSource_; }
  const std::vector<common::ElevationReading>& readings() const { return readings_; }
  bool loading() const { return loading_; }
  int generation() const { return generation_; }
  bool modelDetailsOpen() const { return modelDetailsOpen_; }
  void toggleModelDetails();
  void closeModelDetails() { modelDetailsOpen_ = false; }

  // Asks for the ground elevation again: one reading of the chosen source
  // (the one a former result gave, else the stored choice), or every source's.
  QCoro::Task<> refreshGroundElevation(bool allSources = false);
  // Lets the user pick among every source's reading; a reading with a height
  // becomes the ground, and a base above sea level is put on it.
  QCoro::Task<> chooseGroundElevation();

  // Switches the base between above the ground and above sea level, keeping
  // it where it is. Without a known ground it says so and opens the sources.
  void toggleBaseReference(bool toSeaLevel);

  // The base field and its clear action.
  void setBaseHeight(std::optional<double> metres);
  void clearBaseHeight();

  // The section was rebuilt with the marker as it is now: a base reference
  // switched elsewhere fills the base text again, a moved marker refreshes
  // the ground.
  void onInputsChanged();

  // A refresh's result: the readings and the reading chosen for the source in use.
  void applyRefreshResult(std::vector<common::ElevationReading> readings,
                          std::optional<common::ElevationReading> chosen);
  // A reading picked in the sources sheet.
  void applyPickedReading(const common::ElevationReading& reading);

  // The base-height step of a new marker: when the user last chose a base
  // above sea level and the marker is measured from the ground, the first
  // ground reading puts the base above sea level (base plus ground, rounded),
  // provided the position and base are unchanged and `stillApplicable` (nothing
  // saved or running, no edits) holds then; `applied` follows such a change.
  void applyStartingBaseHeight(std::function<bool()> stillApplicable, std::function<void()> applied);

 private:
  void rebuild() const;
  bool imperial() const;

  MarkerRecord& record_;
  Hooks hooks_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::string baseText_;
  bool baseModeSeen_ = false;
  common::GeoPoint positionSeen_;
  bool modelDetailsOpen_ = false;
  std::optional<double> groundElevation_;
  std::optional<common::ElevationSource> groundSource_;
  std::vector<common::ElevationReading> readings_;
  bool loading_ = false;
  int generation_ = 0;
  // Completes when the load started last has ended.
  std::optional<platform::Completer<void>> pendingLoad_;
  bool choosing_ = false;
  struct StartingBase {
    common::GeoPoint position;
    std::optional<double> bottomHeight;
    std::function<bool()> stillApplicable;
    std::function<void()> applied;
  };
  std::optional<StartingBase> startingBase_;
};

}  // namespace orvane::user_data
