#pragma once

#include <QImage>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "viewfinder/scene/core/model_shadow_geometry.h"
#include "viewfinder/scene/core/scene_projection.h"

namespace orvane::viewfinder {

// Where a model comes from: a placed 3D model, or an OpenStreetMap building.
enum class BuildingSource { model, osm };

// Which faces of a model are left out: none, those facing away from the
// camera, or (for large closed models) those facing away once they cover
// much of the picture.
enum class BuildingBackfaceCullMode { none, backFaces, largeFaces };

struct ModelBounds {
  ScenePoint centre;
  double radius = 0;
};

// A model or building of the scene: triangles as corner lists (three
// vertices each, east, north, up in metres), a colour per corner (ARGB), an
// optional own texture with coordinates, else coordinates into the drape
// image. The screen points, visibility and depths are per-paint buffers that
// the painter fills.
struct ModelInstance {
  BuildingSource kind = BuildingSource::model;
  bool solid = true;
  double opacity = 1;
  std::vector<double> vertices;
  std::vector<std::uint32_t> colours;
  std::optional<QImage> texture;
  std::vector<double> textureCoordinates;
  std::vector<double> derivedTextureCoordinates;
  std::shared_ptr<ModelInstance> lowerDetail;
  std::optional<double> baseHeight;
  BuildingBackfaceCullMode cullMode = BuildingBackfaceCullMode::none;
  ModelBounds bounds;
  // The model's own line segments: two end points (six values, east, north,
  // up in metres) and one ARGB colour each.
  std::vector<double> linePositions;
  std::vector<std::uint32_t> lineColours;
  // Feature edges, one byte per corner (modelEdgeFlags), made on first use.
  std::vector<std::uint8_t> edgeFlags;

  // Per paint.
  std::vector<common::PlanePoint> screenPoints;
  std::vector<char> visible;
  std::vector<double> depths;

  int triangleCount() const { return static_cast<int>(vertices.size() / 9); }
  int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
  // Whether any corner colour is less than opaque.
  bool translucent() const;
  bool hasOwnTexture() const {
    return texture && !texture->isNull() && textureCoordinates.size() >= static_cast<std::size_t>(vertexCount()) * 2;
  }
};

// The sphere around a model's vertices: centre at the middle of their box,
// radius to the farthest vertex.
ModelBounds modelBounds(const ModelInstance& model);

// A model ready for the scene: bounds filled in.
std::shared_ptr<ModelInstance> finishModel(ModelInstance model);

// Horizontal distance (km) from (east, north) to the model's centre, for the
// far-to-near order.
double modelDistanceKm(const ModelInstance& model, double east, double north);

}  // namespace orvane::viewfinder
