/*
 * Flattens a tree of scene nodes into the shared lists of a MeshBuild. collectMeshes walks the
 * tree and hands each node that has vertices to addGeometry, which moves them into world space,
 * appends them and shifts the face indices to match. materialNumber numbers the materials on the
 * way and stores their textures and colours. dropToGround needs the whole vertex list at once,
 * since it moves everything by the one lowest y.
 */
#include "host/core/mesh_build.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/core/geometry_reading.h"

namespace orvane::host {

namespace {

// The geometry must have a vertex source, which collectMeshes checks, as front() on an empty list
// is undefined. Sources after the first are not read.
void addGeometry(const SceneNode& node, const Geometry& geometry, MeshBuild& build, const ContentReaders& readers) {
  std::vector<SceneVector> vertices = readVertices(geometry.vertexSources.front());
  for (SceneVector& vertex : vertices) vertex = node.worldTransform.apply(vertex);
  std::vector<Point2> texcoords;
  if (!geometry.texcoordSources.empty()) texcoords = readTexcoords(geometry.texcoordSources.front());
  // One missing or surplus coordinate would shift the pairing with the vertices, so on a mismatch
  // all of them become default ones.
  if (texcoords.size() != vertices.size()) texcoords.assign(vertices.size(), Point2{});

  const std::size_t base = build.vertices.size();
  build.vertices.insert(build.vertices.end(), vertices.begin(), vertices.end());
  build.texcoords.insert(build.texcoords.end(), texcoords.begin(), texcoords.end());
  const std::size_t end = build.vertices.size();

  for (std::size_t k = 0; k < geometry.elements.size(); ++k) {
    const Material* material = nullptr;
    // The last material serves the elements left over: with 2 materials, elements 0, 1 and 2 get
    // materials 0, 1 and 1.
    if (!geometry.materials.empty()) material = geometry.materials[std::min(k, geometry.materials.size() - 1)].get();
    const int number = build.materialNumber(material, readers);
    for (const std::vector<std::uint32_t>& read : readFaces(geometry.elements[k])) {
      if (read.size() < 3) continue;
      std::vector<std::size_t> face;
      face.reserve(read.size());
      bool inside = true;
      for (const std::uint32_t index : read) {
        // Indices count from this geometry's own first vertex: with 100 vertices already in the
        // build, index 5 becomes 105. An index past this geometry's vertices drops the whole face.
        const std::size_t at = base + index;
        if (at >= end) {
          inside = false;
          break;
        }
        face.push_back(at);
      }
      if (!inside) continue;
      build.faces.push_back(std::move(face));
      build.faceMaterials.push_back(number);
    }
  }
}

}  // namespace

int MeshBuild::materialNumber(const Material* material, const ContentReaders& readers) {
  if (material == nullptr) return -1;
  // Materials are told apart by address, not by content, so they must stay alive while meshes are
  // being collected.
  if (const auto found = ids.find(material); found != ids.end()) return found->second;
  const int number = static_cast<int>(ids.size());
  ids.emplace(material, number);
  if (auto texture = pngData(material->diffuse, readers)) textures.emplace(number, std::move(*texture));
  if (const auto color = rgb(material->diffuse)) colors.emplace(number, *color);
  return number;
}

void collectMeshes(const SceneNode& node, MeshBuild& build, const ContentReaders& readers) {
  // A stack of its own rather than recursion: a scene's depth is the file's.
  std::vector<const SceneNode*> pending{&node};
  while (!pending.empty()) {
    const SceneNode* current = pending.back();
    pending.pop_back();
    if (current->geometry && !current->geometry->vertexSources.empty()) {
      addGeometry(*current, *current->geometry, build, readers);
    }
    // The stack gives back what was pushed last, so pushing in reverse makes the first child come
    // out first.
    for (auto child = current->children.rbegin(); child != current->children.rend(); ++child) {
      pending.push_back(&*child);
    }
  }
}

void dropToGround(std::vector<SceneVector>& vertices) {
  double lowest = std::numeric_limits<double>::infinity();
  for (const SceneVector& vertex : vertices) lowest = std::min(lowest, vertex.y);
  // An empty list leaves infinity here, which must not be subtracted. With a lowest y of -2, a
  // vertex at y 1 ends at 3.
  if (!std::isfinite(lowest) || lowest == 0) return;
  for (SceneVector& vertex : vertices) vertex.y -= lowest;
}

}  // namespace orvane::host
