#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::weather {

// The part of a packaged image that shows one body: the image size, the
// tight rectangle around the body, that rectangle grown by 8 pixels on every
// side, and whether it is a crop of the grey shape atlas.
struct ThumbnailCrop {
  int imageWidth;
  int imageHeight;
  int left, top, right, bottom;
  int paddedLeft, paddedTop, paddedRight, paddedBottom;
  bool atlas;
  bool operator==(const ThumbnailCrop&) const = default;
};

// "packages/orvane_cards/assets/solar_system/thumbnail_" + ("sphere_atlas"
// for the 40 atlas asteroids, else the name) + ".jpg"; none for none.
std::optional<std::string> solarSystemThumbnailPath(const std::optional<std::string>& imageName);
// The image name of an asteroid id ("1" -> "ceres"), none for the others.
std::optional<std::string> smallBodyImageName(std::string_view id);
std::optional<std::string> smallBodyThumbnailPath(std::string_view id);
// The atlas crop of the id; else the crop of its own image; else none.
std::optional<ThumbnailCrop> smallBodyThumbnailCrop(std::string_view id);
// The crop of a body's own packaged image by the name between "thumbnail_"
// and ".jpg", for the images this build ships; none for the others.
std::optional<ThumbnailCrop> thumbnailCropForPath(std::string_view path);

}  // namespace orvane::weather
