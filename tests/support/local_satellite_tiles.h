#pragma once

#include <QColor>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>

#include "geodata/imagery/ports.h"
#include "support/local_http_server.h"
#include "support/scoped_port_fill.h"

namespace orvane::testing {

// Satellite imagery tiles from a local tile service while it lives: every
// source's tile (x, y, z) is a 256-pixel PNG of one colour (`colourOf`, which
// sets neighbours well apart), or a 404 where `failing` says so.
class LocalSatelliteTiles {
 public:
  LocalSatelliteTiles();

  // The colour of tile (x, y).
  static QColor colourOf(int x, int y);
  int asks() const { return asks_; }

  std::function<bool(int x, int y)> failing{};
  // Time before each answer.
  std::chrono::milliseconds delay{0};

 private:
  LocalHttpServer server_;
  std::atomic<int> asks_{0};
  ScopedPortFill<geodata::ImageryTileAddressPort> port_;
};

}  // namespace orvane::testing
