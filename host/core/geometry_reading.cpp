#include "host/core/geometry_reading.h"

#include <algorithm>
#include <cstring>

namespace orvane::host {

namespace {

// Calls take(offset) for each vector of the source whose `width` bytes lie in
// its data. Offsets only grow, so reading stops at the first that passes the
// end (which also keeps a huge vector count from running on).
template <typename Take>
void forEachWholeVector(const GeometrySource& source, std::size_t width, Take take) {
  const std::size_t size = source.data.size();
  for (std::size_t i = 0; i < source.vectorCount; ++i) {
    if (source.dataOffset > size) return;
    const std::size_t room = size - source.dataOffset;
    if (source.dataStride != 0 && i > room / source.dataStride) return;
    const std::size_t offset = source.dataOffset + i * source.dataStride;
    if (size - offset < width) {
      if (source.dataStride == 0) return;
      continue;
    }
    take(offset);
  }
}

float floatAt(const Bytes& data, std::size_t offset) {
  float value;
  std::memcpy(&value, data.data() + offset, sizeof value);
  return value;
}

}  // namespace

std::vector<SceneVector> readVertices(const GeometrySource& source) {
  std::vector<SceneVector> vertices;
  if (!source.floatComponents || source.componentsPerVector < 3) return vertices;
  forEachWholeVector(source, 12, [&](std::size_t offset) {
    vertices.push_back({floatAt(source.data, offset), floatAt(source.data, offset + 4),
                        floatAt(source.data, offset + 8)});
  });
  return vertices;
}

std::vector<Point2> readTexcoords(const GeometrySource& source) {
  std::vector<Point2> texcoords;
  if (!source.floatComponents || source.componentsPerVector < 2) return texcoords;
  forEachWholeVector(source, 8, [&](std::size_t offset) {
    texcoords.push_back({floatAt(source.data, offset), floatAt(source.data, offset + 4)});
  });
  return texcoords;
}

std::uint32_t readIndex(const GeometryElement& element, std::size_t i) {
  const std::size_t b = element.bytesPerIndex;
  if (b == 0) return 0;
  // Widths other than 1 and 2 read 4 bytes, which must lie in the data too
  // (a width of 3 would otherwise read past its end).
  const std::size_t width = b == 1 ? 1 : b == 2 ? 2 : 4;
  const std::size_t size = element.data.size();
  if (i > size / b) return 0;
  const std::size_t offset = i * b;
  if (size - offset < std::max(b, width)) return 0;
  const std::uint8_t* at = element.data.data() + offset;
  if (width == 1) return *at;
  if (width == 2) {
    std::uint16_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
  }
  std::uint32_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

std::vector<std::uint32_t> readAllIndices(const GeometryElement& element, std::size_t count) {
  std::vector<std::uint32_t> indices;
  // Past the data every index reads 0; the count alone reserves nothing.
  indices.reserve(std::min(count, element.data.size()));
  for (std::size_t i = 0; i < count; ++i) indices.push_back(readIndex(element, i));
  return indices;
}

std::vector<std::vector<std::uint32_t>> readFixedFaces(const GeometryElement& element, std::size_t corners,
                                                       std::size_t faceCount) {
  std::vector<std::vector<std::uint32_t>> faces;
  faces.reserve(std::min(faceCount, element.data.size()));
  for (std::size_t f = 0; f < faceCount; ++f) {
    std::vector<std::uint32_t> face;
    face.reserve(corners);
    for (std::size_t j = 0; j < corners; ++j) face.push_back(readIndex(element, corners * f + j));
    faces.push_back(std::move(face));
  }
  return faces;
}

std::vector<std::vector<std::uint32_t>> readFaces(const GeometryElement& element) {
  const std::size_t b = element.bytesPerIndex;
  if (b == 0) return {};
  const std::size_t total = element.data.size() / b;
  switch (element.primitiveType) {
    case PrimitiveType::triangles:
      return readFixedFaces(element, 3, element.primitiveCount);
    case PrimitiveType::triangleStrip: {
      const std::size_t n = element.primitiveCount > SIZE_MAX - 2 ? SIZE_MAX : element.primitiveCount + 2;
      const std::vector<std::uint32_t> indices = readAllIndices(element, std::min(n, total));
      std::vector<std::vector<std::uint32_t>> faces;
      if (indices.size() < 3) return faces;
      for (std::size_t i = 0; i + 3 <= indices.size(); ++i) {
        // Every second triangle of a strip turns the other way; swapping its
        // first two corners keeps all of them facing the same side.
        if (i % 2 == 0) {
          faces.push_back({indices[i], indices[i + 1], indices[i + 2]});
        } else {
          faces.push_back({indices[i + 1], indices[i], indices[i + 2]});
        }
      }
      return faces;
    }
    case PrimitiveType::polygon: {
      // Groups of a corner count followed by that many indices.
      std::vector<std::vector<std::uint32_t>> faces;
      std::size_t entry = 0;
      while (entry < total) {
        const std::size_t count = readIndex(element, entry);
        if (count <= 2 || count > total - entry - 1) break;
        std::vector<std::uint32_t> face;
        face.reserve(count);
        for (std::size_t j = 0; j < count; ++j) face.push_back(readIndex(element, entry + 1 + j));
        faces.push_back(std::move(face));
        entry += 1 + count;
      }
      return faces;
    }
    case PrimitiveType::line:
    case PrimitiveType::point:
      break;
  }
  return {};
}

}  // namespace orvane::host
