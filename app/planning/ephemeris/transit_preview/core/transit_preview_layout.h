#pragma once

#include <array>
#include <optional>
#include <string>

namespace orvane::planning::ephemeris {

// Whether the camera preview is hidden, shown alone, or shown beside the sky view.
enum class TransitPreviewCameraMode { off, only, beside };

// The focal lengths offered as chips, millimetres.
inline constexpr std::array<double, 6> kTransitFocalLengths{24, 50, 100, 200, 400, 600};

// A focal length limited to 8..3000 mm.
double clampTransitFocalLength(double millimetres);

// True when the chip's focal length is within 1 mm of the current one.
bool isCurrentFocalChip(double chip, double current);

// The pane's default picture height for the screen height: 28 % of it, kept
// within 190..240 pixels.
double transitPaneDefaultHeight(double screenHeight);

// The key of the sky view: a new target kind or focal length gives a new
// viewfinder ("airplane-simple-vr-body-50.0").
std::string transitSkyViewKey(bool aircraftTarget, double focalLength);

// The height of a view of the width-to-height ratio in the available width:
// the default height without a ratio or a finite width, else width / ratio
// capped at 60 % of the screen height.
double transitViewHeight(std::optional<double> aspect, double availableWidth, double screenHeight,
                         double defaultHeight);

// The camera setting's rotation as quarter turns 0..3.
int previewQuarterTurns(int rotationSetting);

// The preview image's width-to-height ratio after the quarter turns; none
// without an image or without a positive size.
std::optional<double> cameraViewAspect(std::optional<std::array<int, 2>> imageSize, int quarterTurns);

}  // namespace orvane::planning::ephemeris
