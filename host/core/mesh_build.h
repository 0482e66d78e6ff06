#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "host/core/diffuse_contents.h"
#include "host/core/usdz_scene.h"

namespace orvane::host {

// The meshes of a scene flattened into one list of world-space vertices and
// faces. faces and faceMaterials have the same length, vertices and
// texcoords too, and every index of every face lies in vertices.
struct MeshBuild {
  std::vector<SceneVector> vertices;
  std::vector<Point2> texcoords;
  // 0-based indices into vertices, 3 or more per face.
  std::vector<std::vector<std::size_t>> faces;
  // The material number of each face; -1 for none.
  std::vector<int> faceMaterials;
  std::map<int, Bytes> textures;
  std::map<int, Rgb> colors;
  std::map<const Material*, int> ids;

  // The number of a material: -1 for none; a material seen for the first
  // time gets the next number (0, 1, 2 ... in order of first sight), and its
  // texture and colour are kept then; one seen again keeps its number.
  int materialNumber(const Material* material, const ContentReaders& readers);
};

// Adds the meshes of a node and of everything below it, depth first, a node
// before its children, the children in their order.
void collectMeshes(const SceneNode& node, MeshBuild& build, const ContentReaders& readers);

// Sets the model on the ground: moves every vertex down by the lowest y when
// that is finite and not 0.
void dropToGround(std::vector<SceneVector>& vertices);

}  // namespace orvane::host
