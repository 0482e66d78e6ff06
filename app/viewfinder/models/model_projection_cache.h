#pragma once

#include <QRectF>

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "viewfinder/scene/core/scene_projection.h"

namespace orvane::viewfinder {

// The ten camera values a model's projection depends on.
struct CameraRecord {
  double east = 0;
  double north = 0;
  double up = 0;
  double yaw = 0;
  double pitch = 0;
  double roll = 0;
  double fieldOfView = 0;
  double zoom = 1;
  int projectionKind = 0;
  double width = 0;
  double height = 0;

  auto key() const { return std::tie(east, north, up, yaw, pitch, roll, fieldOfView, zoom, projectionKind, width, height); }
  friend bool operator<(const CameraRecord& a, const CameraRecord& b) { return a.key() < b.key(); }
  friend bool operator==(const CameraRecord& a, const CameraRecord& b) { return a.key() == b.key(); }
};

struct ModelInstance;

// One model's projection under one camera.
struct ModelProjectionEntry {
  std::vector<common::PlanePoint> screenPoints;
  std::vector<char> visible;
  std::vector<double> depths;
  QRectF screenBounds;
};

// Projections of models kept across paints, keyed by the model (its vertex
// list), the camera record and whether depths were worked out, so a still
// camera reuses every model's projection. An entry answers only for the very
// model it was made for, never for a later one at the same address; entries
// of an older camera are dropped when the camera moves.
class ModelProjectionCache {
 public:
  // The entry, or null (counted as a miss).
  const ModelProjectionEntry* find(const std::shared_ptr<ModelInstance>& model, const CameraRecord& camera, bool depthWanted);
  void store(const std::shared_ptr<ModelInstance>& model, const CameraRecord& camera, bool depthWanted, ModelProjectionEntry entry);

  int hits() const { return hits_; }
  int misses() const { return misses_; }

 private:
  CameraRecord camera_{};
  bool hasCamera_ = false;
  struct Held {
    std::weak_ptr<ModelInstance> model;
    ModelProjectionEntry entry;
  };
  std::map<std::pair<const ModelInstance*, bool>, Held> entries_;
  int hits_ = 0;
  int misses_ = 0;
};

}  // namespace orvane::viewfinder
