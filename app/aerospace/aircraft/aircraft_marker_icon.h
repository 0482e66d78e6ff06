#pragma once

#include <cstdint>
#include <string>

class QPainter;
class QRectF;

namespace orvane::aerospace {

// The side of a live aircraft marker, logical pixels.
inline constexpr double kAircraftMarkerSize = 27;

// Paints the silhouette of an icon class ("airliner", "helicopter", ...; an
// unknown name draws the airliner) nose up in `box`, filled with `colour`
// (0xAARRGGBB) and outlined for contrast on any map.
void paintAircraftIcon(QPainter& painter, const QRectF& box, const std::string& icon, std::uint32_t colour);

// The marker image of an icon in a colour at a pixel ratio: PNG bytes.
std::string aircraftMarkerPng(const std::string& icon, std::uint32_t colour, double pixelRatio);

}  // namespace orvane::aerospace
