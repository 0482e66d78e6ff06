#pragma once

#include <optional>
#include <string>

#include "common/geo/geo_point.h"
#include "viewfinder/scene_loading/scene_load_host.h"

namespace orvane::viewfinder {

class ViewfinderPage;

// What a viewfinder page offers the loading of its scene: its state, the
// camera location, the content key and the texts of its activities.
class ViewfinderSceneLoadHost final : public SceneLoadHost {
 public:
  explicit ViewfinderSceneLoadHost(ViewfinderPage& page) : page_(page) {}

  ViewfinderPageState& loadState() override;
  void changeLoadState(const std::function<void(ViewfinderPageState&)>& change) override;
  std::optional<common::GeoPoint> cameraLocation() const override;
  std::string contentKey() const override;
  std::string loadText(SceneLoadText text, int done, int total) const override;
  std::string loadTextNamed(SceneLoadText text, int done, int total, const std::string& name) const override;
  std::int64_t localMarkerRevision() const override;
  CameraGroundSettings groundSettings() const override;
  double aerialAltitude() const override;
  void afterNextFrame(std::function<void()> callback) override;
  bool backgroundAllowsLoad() const override;
  bool keepsThreeDTiles() const override;
  bool takeStreetViewWalk() override;
  void applyViewSettings(bool resetBackground) override;

  // The point the street-view panorama walked to last.
  void recordStreetViewWalk(common::GeoPoint point) { streetViewWalk_ = point; }

 private:
  ViewfinderPage& page_;
  std::optional<common::GeoPoint> streetViewWalk_;
};

}  // namespace orvane::viewfinder
