#pragma once

#include <QPainterPath>
#include <array>

namespace orvane::root {

// The logo's design square: every splash path is given in 0..1024 units.
inline constexpr double kSplashDesignSize = 1024;

// Builds one closed clip outline of the logo in the design square.
using SplashPathBuilder = QPainterPath (*)();

// The three clip outlines of the swoosh pieces: each encloses one crescent of
// the swoosh image and none of the others.
QPainterPath splashWipePathA();
QPainterPath splashWipePathB();
QPainterPath splashWipePathC();

// A design path drawn in a box of `width`: scaled by width / 1024 on both axes.
QPainterPath splashPathAtWidth(const QPainterPath& designPath, double width);

// One swoosh piece's wipe: its clip outline, its part [intervalStart,
// intervalEnd] of the splash animation and the factor (radians) its rotation
// starts from.
struct SplashWipeConfig {
  SplashPathBuilder clipPath = nullptr;
  double intervalStart = 0;
  double intervalEnd = 0;
  double rotationFactor = -0.95;
};

// The wipes of the two swoosh layers and of the stem layer, in turn.
inline constexpr std::array<SplashWipeConfig, 3> kSplashWipeConfigs{{
    {splashWipePathA, 0.0, 0.3, -0.95},
    {splashWipePathB, 0.05, 0.35, -0.95},
    {splashWipePathC, 0.1, 0.4, -0.95},
}};

}  // namespace orvane::root
