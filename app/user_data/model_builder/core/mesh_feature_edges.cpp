#include "user_data/model_builder/core/mesh_feature_edges.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <mutex>
#include <string>
#include <unordered_map>

namespace orvane::user_data {
namespace {

// Normals of faces whose orientations differ by more than about 2 degrees
// (cos 2° ≈ 0.99939) have a smaller dot product.
constexpr double kCreaseCosine = 0.9994;

// The shortest text that reads back as the same double: equal texts exactly
// for equal values, with zero and negative zero apart.
void appendCoordinate(std::string& key, double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  key.append(buffer, result.ptr);
}

struct Normal {
  double x, y, z;
};

Normal faceNormal(const std::vector<double>& v, const PreviewTriangle& face) {
  const auto at = [&v](int index, int axis) { return v[static_cast<std::size_t>(index) * 3 + axis]; };
  const double ux = at(face.i1, 0) - at(face.i0, 0), uy = at(face.i1, 1) - at(face.i0, 1),
               uz = at(face.i1, 2) - at(face.i0, 2);
  const double vx = at(face.i2, 0) - at(face.i0, 0), vy = at(face.i2, 1) - at(face.i0, 1),
               vz = at(face.i2, 2) - at(face.i0, 2);
  Normal n{uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
  const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  // A degenerate face keeps its (near) zero normal, so any neighbour differs from it.
  if (length > 1e-9) n = {n.x / length, n.y / length, n.z / length};
  return n;
}

}  // namespace

FeatureEdgeMask computeFeatureEdgeMask(const PreviewTriangles& mesh) {
  const std::size_t faceCount = mesh.faces.size();
  FeatureEdgeMask mask(faceCount * 3, 0);
  std::vector<Normal> normals(faceCount);
  for (std::size_t f = 0; f < faceCount; ++f) normals[f] = faceNormal(mesh.vertices, mesh.faces[f]);

  std::unordered_map<std::string, std::uint32_t> positions;
  constexpr std::uint32_t kUnseen = 0xFFFFFFFFu;
  std::vector<std::uint32_t> positionOfVertex(mesh.vertices.size() / 3, kUnseen);
  positions.reserve(faceCount * 2);
  std::string key;
  const auto positionId = [&](int vertex) {
    std::uint32_t& known = positionOfVertex[static_cast<std::size_t>(vertex)];
    if (known != kUnseen) return known;
    key.clear();
    const std::size_t base = static_cast<std::size_t>(vertex) * 3;
    appendCoordinate(key, mesh.vertices[base]);
    key.push_back(',');
    appendCoordinate(key, mesh.vertices[base + 1]);
    key.push_back(',');
    appendCoordinate(key, mesh.vertices[base + 2]);
    const auto entry = positions.try_emplace(key, static_cast<std::uint32_t>(positions.size())).first;
    known = entry->second;
    return known;
  };
  // A 64-bit key with the larger id in the upper half stays unique for any
  // number of positions a mesh can hold.
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> edges;
  edges.reserve(faceCount * 2);
  const auto addEdge = [&](int a, int b, std::uint32_t slot) {
    const std::uint64_t p = positionId(a), q = positionId(b);
    const std::uint64_t edgeKey = (std::max(p, q) << 32) | std::min(p, q);
    edges[edgeKey].push_back(slot);
  };
  for (std::size_t f = 0; f < faceCount; ++f) {
    const PreviewTriangle& face = mesh.faces[f];
    const auto slot = static_cast<std::uint32_t>(f * 3);
    addEdge(face.i0, face.i1, slot);
    addEdge(face.i1, face.i2, slot + 1);
    addEdge(face.i2, face.i0, slot + 2);
  }
  for (const auto& [edgeKey, slots] : edges) {
    bool feature = slots.size() == 1;
    for (std::size_t j = 0; !feature && j < slots.size(); ++j) {
      for (std::size_t l = j + 1; l < slots.size(); ++l) {
        const Normal& a = normals[slots[j] / 3];
        const Normal& b = normals[slots[l] / 3];
        // A NaN product is not below the threshold.
        if (a.x * b.x + a.y * b.y + a.z * b.z < kCreaseCosine) {
          feature = true;
          break;
        }
      }
    }
    if (feature) {
      for (const std::uint32_t slot : slots) mask[slot] = 1;
    }
  }
  return mask;
}

std::shared_ptr<const FeatureEdgeMask> featureEdgeMask(const std::shared_ptr<const PreviewTriangles>& mesh) {
  struct Entry {
    std::weak_ptr<const PreviewTriangles> mesh;
    std::shared_ptr<const FeatureEdgeMask> mask;
  };
  static std::mutex guard;
  static std::unordered_map<const PreviewTriangles*, Entry> cache;
  if (!mesh) return std::make_shared<const FeatureEdgeMask>();
  {
    std::lock_guard lock(guard);
    const auto known = cache.find(mesh.get());
    // An address reused by a newer mesh is told apart by its expired owner.
    if (known != cache.end() && known->second.mesh.lock() == mesh) return known->second.mask;
  }
  auto mask = std::make_shared<const FeatureEdgeMask>(computeFeatureEdgeMask(*mesh));
  std::lock_guard lock(guard);
  std::erase_if(cache, [](const auto& entry) { return entry.second.mesh.expired(); });
  cache[mesh.get()] = Entry{mesh, mask};
  return mask;
}

}  // namespace orvane::user_data
