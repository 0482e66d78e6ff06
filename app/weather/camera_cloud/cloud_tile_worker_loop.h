#pragma once

#include <QByteArray>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/core/worker.h"
#include "weather/camera_cloud/core/cloud_band_scene.h"

namespace orvane::weather {

// Scene lists on their way to the camera-cloud tile worker, by parcel number:
// the client puts a list in and the worker takes it out when the "scenes"
// message naming it comes, so a list crosses threads without a copy. Any
// thread.
class CloudSceneParcels {
 public:
  void put(int number, CloudSceneList list);
  // The list of that number, no longer held here; null when there is none.
  CloudSceneList take(int number);

 private:
  std::mutex mutex_;
  std::map<int, CloudSceneList> lists_;
};

// Draws the tile (x, y, zoom) of the scenes as encoded bytes, or none.
using CloudTileRenderer =
    std::function<std::optional<QByteArray>(const std::vector<CloudBandScene>& scenes, int x, int y, int zoom)>;

// The 256 x 256 camera-cloud tile (x, y, zoom) of the scenes as PNG bytes,
// none when nothing is drawn; the worker and the UI loop draw with it alike.
std::optional<QByteArray> renderCloudOverlayTile(const std::vector<CloudBandScene>& scenes, int x, int y, int zoom);

// The tile worker's message loop, one message at a time in arrival order. It
// keeps the scene list sent last, empty at first:
// - ["start"] answers ["port", worker name], the client's sign that the
//   worker runs;
// - ["scenes", parcel] replaces the list by the parcel's (an empty list when
//   the parcel is gone) and answers nothing;
// - any other message is a tile request [tag, id, x, y, zoom], its tag not
//   read, answered [id, bytes (transferable, not copied)], or [id, null] when
//   `render` gives nothing, throws, or the coordinates are not integers.
// A message without an integer id at its second place is answered nothing
// (the worker logs it).
platform::Worker::Handler cloudTileWorkerLoop(std::shared_ptr<CloudSceneParcels> parcels,
                                              CloudTileRenderer render = renderCloudOverlayTile);

}  // namespace orvane::weather
