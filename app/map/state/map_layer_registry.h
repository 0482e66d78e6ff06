#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "map/state/map_layer.h"


class QWidget;

namespace orvane::platform {
class Listenable;
}

namespace orvane::map {

class MapPreference;
struct LegendRow;
struct MapLegendState;

// A layer's rows in the layers sheet: a section, a place in it, and what the
// rows are built from.
struct MapLayerSheetRow {
  enum class Section { overlays, aerospace };
  Section section = Section::overlays;
  // Rows of a section are shown by ascending order.
  int order = 0;
  // Builds the rows as a child of `section` (null: nothing to show now),
  // with texts and messages from `context`; `closeSheet` closes the sheet.
  std::function<QWidget*(QWidget* context, QWidget* section, const std::function<void()>& closeSheet)> build;
};

// A group of a layer's rows in the map legend, among every layer's groups by
// ascending order. `build` appends what the layer shows now (nothing while it
// is off), with texts from `context`.
struct MapLayerLegendRows {
  int order = 0;
  std::function<void(std::vector<LegendRow>& rows, QWidget* context, const std::shared_ptr<MapLegendState>& state)>
      build;
};

// A home-map layer, registered once: how each map builds it, its rows in the
// layers sheet and the switches and sources the rows show. Any part may be
// missing: a layer that another feature draws has only its rows, and a layer
// without a switch of its own has no rows.
struct MapLayerRegistration {
  // Unique among the registrations.
  std::string key;
  MapLayerPlace place = MapLayerPlace::overlayStack;
  // Layers of a place are built by ascending order and destroyed the other way.
  int order = 0;
  std::function<std::unique_ptr<MapLayer>(const MapLayerSetup&)> create{};
  std::optional<MapLayerSheetRow> sheetRow{};
  std::vector<MapLayerLegendRows> legendRows{};
  // The layer's own switch: handed to the layer in every snapshot
  // (MapLayerContext::on), restored and watched like `flags`.
  MapPreference* toggle = nullptr;
  // The switches the rows show. A switch that is not one of HomeMapLayerFlags
  // is also restored from the preference store with them.
  std::vector<MapPreference*> flags{};
  // What else the rows show; the sheet is rebuilt when any of them notifies.
  std::vector<platform::Listenable*> sheetSources{};
};

// Every home-map layer. Layers register at load (MapLayerRegistrar); the maps
// and the layers sheet iterate the registry. UI thread after load.
class MapLayerRegistry {
 public:
  static MapLayerRegistry& instance();

  // Adds a registration; throws std::logic_error for a key already registered.
  void add(MapLayerRegistration registration);
  // The registrations of a place that build a layer, in build order.
  std::vector<const MapLayerRegistration*> layersOf(MapLayerPlace place) const;
  // The registrations with rows in a section, in row order.
  std::vector<const MapLayerRegistration*> rowsOf(MapLayerSheetRow::Section section) const;
  // Every registration's legend groups, in legend order.
  std::vector<const MapLayerLegendRows*> legendGroups() const;
  // Every registration, in registration order.
  const std::vector<MapLayerRegistration>& all() const { return registrations_; }

 private:
  std::vector<MapLayerRegistration> registrations_;
};

// Registers a layer when its translation unit is loaded: one at namespace
// scope in the layer's own folder.
struct MapLayerRegistrar {
  explicit MapLayerRegistrar(MapLayerRegistration registration);
};

// The layers one map owns, built from the registry for the places it has.
class MapLayerSet {
 public:
  MapLayerSet() = default;
  ~MapLayerSet() { clear(); }
  MapLayerSet(const MapLayerSet&) = delete;
  MapLayerSet& operator=(const MapLayerSet&) = delete;

  // Builds the registered layers of `place` after the ones already built; a
  // registration may build nothing for this map.
  void build(MapLayerPlace place, const MapLayerSetup& context,
             const MapLayerRegistry& registry = MapLayerRegistry::instance());
  // Builds one registered layer after the ones already built (none when
  // its registration builds nothing).
  void build(const MapLayerRegistration& registration, const MapLayerSetup& context);
  // Destroys the layer built from the registration `key`, if any.
  void destroy(std::string_view key);
  // Destroys the layers, the last built first.
  void clear();
  bool empty() const { return layers_.empty(); }

  // Hands the camera or size change to every layer.
  void update();
  // Hands every layer the snapshot, each with its own switch in `on`.
  void follow(const MapLayerContext& context);
  // Offers the event to the layers in build order: true when one took it.
  bool takeMapEvent(QObject* watched, QEvent* event);
  void cancelInteraction();

  // The first layer of type T, or null.
  template <typename T>
  T* find() const {
    for (const Built& built : layers_) {
      if (auto* found = dynamic_cast<T*>(built.layer.get())) return found;
    }
    return nullptr;
  }

 private:
  struct Built {
    std::unique_ptr<MapLayer> layer;
    std::string key;
    // The layer's switch, when its registration has one.
    MapPreference* toggle = nullptr;
  };
  std::vector<Built> layers_;
};

}  // namespace orvane::map
