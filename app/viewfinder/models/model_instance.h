#pragma once

#include <QImage>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "viewfinder/page/core/focus_target.h"
#include "viewfinder/scene/core/model_shadow_geometry.h"
#include "viewfinder/scene/core/scene_lighting.h"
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
  // The highest vertex (m, scene up), where a model's name label stands.
  double top = 0;
};

// A model or building of the scene: triangles as corner lists (three
// vertices each, east, north, up in metres), a base colour per face (ARGB)
// and the lit colour per corner, an optional own texture with coordinates
// (0..1 of the image), else coordinates into the drape image. The screen
// points, visibility and depths are per-paint buffers that the painter fills.
struct ModelInstance {
  BuildingSource kind = BuildingSource::model;
  std::string name;
  // One per face: the unlit colour, and the shiny-surface values (all three
  // empty for a model without shiny faces).
  std::vector<std::uint32_t> baseColours;
  std::vector<std::uint32_t> specularColours;
  std::vector<float> shininess;
  std::vector<float> refractionIndices;
  // Horizontal distance (m) and bearing (radians from north, NaN when not
  // known) from the camera to the model's anchor.
  double distance = 0;
  double bearing = std::numeric_limits<double>::quiet_NaN();
  std::optional<double> originLatitude;
  std::optional<double> originLongitude;
  std::optional<double> originHeight;
  std::optional<double> anchorLatitude;
  std::optional<double> anchorLongitude;
  std::optional<double> anchorAltitude;
  std::optional<ModelSourceKind> modelSource;
  std::string markerId;
  // Whether the model's own faces shade each other (models of 2 to 6000
  // faces, when the light casts shadows).
  bool selfShadowing = true;
  // Where the specular highlights are seen from (scene frame).
  ScenePoint viewEye;
  // The lighting of the last relight; none before the first.
  std::optional<SceneLighting> litWith;
  // The part of the model the terrain hides, when a clip split it off.
  std::shared_ptr<ModelInstance> secondPart;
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
  std::vector<std::uint32_t> litLineColours;
  // The square of each face's area (m⁴), made with the geometry
  // (initModelInstance, finishModel), and whether any face has 350 m².
  std::vector<float> squaredAreas;
  bool largeFace = false;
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
// radius to the farthest vertex; and the highest vertex.
ModelBounds modelBounds(const ModelInstance& model);

// Readies an instance whose geometry, base colours and lines are filled: the
// corner colours (three per face) start as the base colours, the lit line
// colours as the line colours, and the bounds are computed.
void initModelInstance(ModelInstance& model);

// Lights the instance for `lighting`: its second part first, then nothing
// more when the instance was last lit with the same lighting. Each face's
// corners take the colour of its face normal (with the highlight of its
// specular data seen from `viewEye`; no direct light on a face its own model
// shades from the light), each line its line colour lit half towards the
// light and darkened.
void relightModelInstance(ModelInstance& model, const SceneLighting& lighting);

// A model ready for the scene: bounds filled in.
std::shared_ptr<ModelInstance> finishModel(ModelInstance model);

// Horizontal distance (km) from (east, north) to the model's centre, for the
// far-to-near order.
double modelDistanceKm(const ModelInstance& model, double east, double north);

}  // namespace orvane::viewfinder
