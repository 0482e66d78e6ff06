#pragma once

#include <optional>
#include <vector>

#include "planning/sky_art/core/constellation_artwork.h"

namespace orvane::planning {

// A point on the canvas (logical pixels, y downwards).
struct ArtworkScreenPoint {
  double x = 0;
  double y = 0;
};

// A rectangle of the canvas by its edges.
struct ArtworkScreenRect {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// An artwork the layer draws, with how strongly.
struct ArtworkCandidate {
  const ConstellationArtwork* artwork = nullptr;
  double weight = 0;  // 0..0.55 (0.35 in coverage mode)
  double fade = 0;    // 0..1, from the altitude
};

// How near a projected point lies to the centre of the focus rectangle (the
// whole canvas when none): 0.55 at the centre falling smoothly to 0 at 0.95
// of the half-size; 0 without a point, on an empty canvas or an empty focus.
double artworkFocusWeight(std::optional<ArtworkScreenPoint> point, double width, double height,
                          std::optional<ArtworkScreenRect> focusRect);

// The fade of an artwork whose anchor stands `altitude` degrees high: full at 8 degrees.
double artworkAltitudeFade(double altitude);

// Lets the figure of an artwork with related constellations (Car, Oph) stand
// for theirs: their candidates become one, with the weight and fade of the
// one of largest weight x fade; then the strongest first.
std::vector<ArtworkCandidate> groupAndSortArtworkCandidates(std::vector<ArtworkCandidate> candidates);

}  // namespace orvane::planning
