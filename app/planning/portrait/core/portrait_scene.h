#pragma once

#include <array>
#include <string_view>

namespace orvane::planning {

// How the photographer moves in a portrait scene.
enum class PortraitMoveKind {
  position,  // stands at, or arcs between, the two bearings
  follow,    // moves along with the subject
  orbit,     // circles the subject
};

// One page of the portrait light guide. Bearings are directions from the
// subject to the camera in degrees from the Sun's azimuth: 0 puts the Sun
// behind the photographer, 180 behind the subject.
struct PortraitScene {
  std::string_view title;
  std::string_view tags;
  std::string_view description;
  std::string_view tip;
  double startBearing = 0;
  double endBearing = 0;
  PortraitMoveKind move = PortraitMoveKind::position;
};

inline constexpr std::size_t kPortraitSceneCount = 21;

// The three lighting set-ups (back, side and front light), then the eighteen
// camera moves, in page order. The guide speaks Chinese in every language.
const std::array<PortraitScene, kPortraitSceneCount>& portraitScenes();

}  // namespace orvane::planning
