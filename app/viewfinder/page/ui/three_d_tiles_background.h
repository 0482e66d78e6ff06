#pragma once

#include <QPainterPath>
#include <QPointer>
#include <QSizeF>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "user_data/threed_tiles/three_d_tiles_view.h"

class QWidget;

namespace orvane::viewfinder {

class ViewfinderPage;

// The photorealistic 3D tiles behind the viewfinder's overlays while they are
// its background: a tiles view filling the scene canvas, at the page's camera
// point and eye height, looking where the page looks, with the user's 3D-tiles
// provider (the Google key, or the Cesium ion token). While the page's sky
// mask is on, the page's sky overlay draws only where the tiles show sky: in
// their sky coverage, else above their skyline, else above the horizon. A
// failure the view reports goes to `onFailure`, which the page answers by
// leaving the tiles.
class ThreeDTilesBackground {
 public:
  // The tiles for the page's camera point, in its scene canvas; none without
  // a camera point or a 3D-tiles provider.
  static std::unique_ptr<ThreeDTilesBackground> open(ViewfinderPage& page, std::function<void()> onFailure);
  // Ends the tiles view: its bridge is disposed and its page blanked.
  ~ThreeDTilesBackground();
  ThreeDTilesBackground(const ThreeDTilesBackground&) = delete;
  ThreeDTilesBackground& operator=(const ThreeDTilesBackground&) = delete;

  // Hands the tiles view the page's camera as it stands: only what changed
  // reaches the tiles page.
  void follow();

  user_data::ThreeDTilesView* view() const { return view_; }
  // Forgets the skyline and sky coverage the tiles reported (the sky mask was
  // turned off: a new one measures them again).
  void forgetSkyMask() {
    skyline_.reset();
    coverage_.reset();
  }
  // Where the page's sky overlay may draw over the tiles; none: everywhere.
  std::optional<QPainterPath> skyClip(QSizeF size) const;

 private:
  ThreeDTilesBackground(ViewfinderPage& page, std::string providerId, std::string key);
  user_data::ThreeDTilesViewConfig configuration();

  ViewfinderPage& page_;
  std::string providerId_;
  std::string key_;
  std::function<void()> onFailure_;
  QPointer<user_data::ThreeDTilesView> view_;
  // The tiles' last skyline and sky coverage, while the sky mask is on.
  std::optional<std::vector<user_data::SkylinePoint>> skyline_;
  std::optional<user_data::SkyCoverage> coverage_;
};

}  // namespace orvane::viewfinder
