#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include "host/core/usdz_scene.h"

namespace orvane::host::testing {

// Small scene buffers as a loader would hand them over.

template <typename T>
Bytes bytesOf(std::initializer_list<T> values) {
  Bytes bytes(values.size() * sizeof(T));
  std::size_t at = 0;
  for (const T value : values) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
    at += sizeof value;
  }
  return bytes;
}

// Tightly packed vectors of 32-bit floats.
inline GeometrySource floatSource(std::initializer_list<float> values, std::size_t components) {
  GeometrySource source;
  source.data = bytesOf<float>(values);
  source.componentsPerVector = components;
  source.dataStride = components * sizeof(float);
  source.vectorCount = values.size() / components;
  source.floatComponents = true;
  return source;
}

inline GeometryElement element(PrimitiveType type, std::size_t primitiveCount,
                               std::initializer_list<std::uint16_t> indices) {
  return {type, primitiveCount, 2, bytesOf<std::uint16_t>(indices)};
}

inline GeometryElement triangles(std::initializer_list<std::uint16_t> indices) {
  return element(PrimitiveType::triangles, indices.size() / 3, indices);
}

// A unit square in the x-z plane at height y, as two triangles.
inline std::shared_ptr<Geometry> square(float y, std::vector<std::shared_ptr<const Material>> materials = {}) {
  auto geometry = std::make_shared<Geometry>();
  geometry->vertexSources.push_back(floatSource({0, y, 0, 1, y, 0, 1, y, 1, 0, y, 1}, 3));
  geometry->texcoordSources.push_back(floatSource({0, 0, 1, 0, 1, 1, 0, 1}, 2));
  geometry->elements.push_back(triangles({0, 1, 2}));
  geometry->elements.push_back(triangles({0, 2, 3}));
  geometry->materials = std::move(materials);
  return geometry;
}

inline SceneNode nodeWith(std::shared_ptr<const Geometry> geometry, Transform transform = {}) {
  SceneNode node;
  node.geometry = std::move(geometry);
  node.worldTransform = transform;
  return node;
}

inline std::shared_ptr<const Material> material(DiffuseContents diffuse) {
  return std::make_shared<const Material>(Material{std::move(diffuse)});
}

}  // namespace orvane::host::testing
