#pragma once

#include <optional>
#include <string>

#include "base/date_time.h"
#include "map/state/map_layer.h"
#include "platform/core/listener_handle.h"

namespace orvane::weather {

// The aurora forecast over the home map: while its switch is on, the tile
// overlay of the snapshot's planning time (buildAuroraOverlay), replaced when
// that time falls into another aurora data key; a newly loaded grid has the
// map fetch the shown overlay's tiles again. One for the run, on the
// process's map controller; it takes its overlay off when it goes.
class AuroraMapLayer : public map::MapLayer {
 public:
  AuroraMapLayer();
  ~AuroraMapLayer() override;
  AuroraMapLayer(const AuroraMapLayer&) = delete;
  AuroraMapLayer& operator=(const AuroraMapLayer&) = delete;

  void follow(const map::MapLayerContext& context) override;
  // The id of the overlay this layer put on the map, or none.
  const std::optional<std::string>& overlayId() const { return installed_; }

 private:
  void remove();

  bool on_ = false;
  std::optional<std::string> installed_;
  platform::ListenerHandle gridChanges_;
};

// The light pollution or, winning over it, the night lights over the home
// map, of the chosen data year or the snapshot's planning year. Its switch is
// the light pollution's; the night lights' switch and the chosen year are
// followed by the layer itself. One for the run, like the aurora.
class NightSkyAtlasMapLayer : public map::MapLayer {
 public:
  NightSkyAtlasMapLayer();
  ~NightSkyAtlasMapLayer() override;
  NightSkyAtlasMapLayer(const NightSkyAtlasMapLayer&) = delete;
  NightSkyAtlasMapLayer& operator=(const NightSkyAtlasMapLayer&) = delete;

  void follow(const map::MapLayerContext& context) override;
  // The id of the overlay this layer put on the map, or none.
  const std::optional<std::string>& overlayId() const { return installed_; }

 private:
  // Puts the overlay of the last snapshot and switches on the map when it is
  // not the one shown.
  void show();
  void remove();

  std::optional<map::MapLayerContext> last_;
  std::optional<std::string> installed_;
  platform::ListenerHandle nightLightsChanges_;
  platform::ListenerHandle yearChanges_;
};

}  // namespace orvane::weather
