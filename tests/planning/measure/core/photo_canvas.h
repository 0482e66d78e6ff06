#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "planning/measure/core/photo_edge_map.h"

namespace orvane::planning::testing {

// An RGBA picture the tests draw in grey levels, pixel (x, y) at row y.
struct PhotoCanvas {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  PhotoCanvas(int w, int h, std::uint8_t background) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4) {
    fill(0, 0, w, h, background);
  }

  void set(int x, int y, std::uint8_t grey) {
    std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    p[0] = p[1] = p[2] = grey;
    p[3] = 255;
  }

  // Pixels x0 ≤ x < x1, y0 ≤ y < y1.
  void fill(int x0, int y0, int x1, int y1, std::uint8_t grey) {
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) set(x, y, grey);
    }
  }

  // Every pixel whose centre the predicate accepts.
  void fillWhere(const std::function<bool(double x, double y)>& inside, std::uint8_t grey) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (inside(x + 0.5, y + 0.5)) set(x, y, grey);
      }
    }
  }

  PhotoEdgeMap edgeMap() const { return buildPhotoEdgeMap(rgba, width, height); }
};

// A 400 × 300 photo: bright sky, a dark building over x 150..249 and y
// 60..239 standing on darker ground from row 240 down.
inline constexpr int kSceneWidth = 400;
inline constexpr int kSceneHeight = 300;
inline constexpr int kBuildingLeft = 150;
inline constexpr int kBuildingRight = 250;  // first column past the building
inline constexpr int kBuildingTop = 60;
inline constexpr int kGroundRow = 240;

inline PhotoCanvas buildingAgainstSky() {
  PhotoCanvas canvas(kSceneWidth, kSceneHeight, 200);
  canvas.fill(0, kGroundRow, kSceneWidth, kSceneHeight, 90);
  canvas.fill(kBuildingLeft, kBuildingTop, kBuildingRight, kGroundRow, 60);
  return canvas;
}

}  // namespace orvane::planning::testing
