#pragma once

#include <vector>

namespace orvane::map {

// The live layers of one type, one per map that made it, in the order they
// were made: a port that drives the layer reaches whichever maps exist. A
// layer holds one as its last member, constructed with its own `this`, so it
// leaves the list before the rest of it is destroyed. UI loop.
template <typename Layer>
class MapLayerInstances {
 public:
  explicit MapLayerInstances(Layer* layer) : layer_(layer) { all().push_back(layer); }
  ~MapLayerInstances() { std::erase(all(), layer_); }
  MapLayerInstances(const MapLayerInstances&) = delete;
  MapLayerInstances& operator=(const MapLayerInstances&) = delete;

  static const std::vector<Layer*>& onMaps() { return all(); }

 private:
  static std::vector<Layer*>& all() {
    static std::vector<Layer*> layers;
    return layers;
  }

  Layer* layer_;
};

}  // namespace orvane::map
