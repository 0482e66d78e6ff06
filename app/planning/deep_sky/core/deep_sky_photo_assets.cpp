/*
 * Answers whether a photo can be loaded from the application's own assets, by looking its file
 * name up in a fixed table. Both checks end in the same search: the record form passes on its
 * imageFile, and the span gives callers the whole table.
 */
#include "planning/deep_sky/core/deep_sky_photo_assets.h"

#include <algorithm>
#include <array>

namespace orvane::planning {

namespace {

// A name must match the asset file letter for letter, extension included: .png and .webp are
// mixed, and some NGC numbers are padded (NGC0104) while others are not (NGC253). Keep the array
// size equal to the number of names: a larger size would leave empty entries that match an empty
// file name, and a smaller one does not compile.
constexpr std::array<std::string_view, 146> kBundledPhotoFiles = {
    "ESO056-115.webp", "IC1396.png", "IC2391.webp", "IC2395.webp", "IC2581.webp", "IC2944.webp", "IC405.png",
    "IC434.png", "IC4592.webp", "IC4605.webp", "IC4665.webp", "IC4756.webp", "M1.png", "M2.png", "M3.png",
    "M4.png", "M5.png", "M6.png", "M7.png", "M8.png", "M9.png", "M10.png", "M11.png", "M12.png", "M13.png",
    "M14.png", "M15.png", "M16.png", "M17.png", "M18.png", "M19.png", "M20.png", "M21.png", "M22.png",
    "M23.png", "M24.png", "M25.png", "M26.png", "M27.png", "M28.png", "M29.png", "M30.png", "M31.png",
    "M33.png", "M34.png", "M35.png", "M36.png", "M37.png", "M38.png", "M39.png", "M41.png", "M42.png",
    "M44.png", "M45.png", "M46.png", "M48.png", "M49.png", "M50.png", "M51.png", "M52.png", "M53.png",
    "M54.png", "M55.png", "M56.png", "M57.png", "M58.png", "M59.png", "M60.png", "M61.png", "M62.png",
    "M63.png", "M64.png", "M65.png", "M66.png", "M67.png", "M68.png", "M69.png", "M70.png", "M71.png",
    "M72.png", "M73.png", "M74.png", "M75.png", "M76.png", "M77.png", "M78.png", "M79.png", "M80.png",
    "M81.png", "M82.png", "M83.png", "M84.png", "M85.png", "M86.png", "M87.png", "M88.png", "M89.png",
    "M90.png", "M91.png", "M92.png", "M93.png", "M94.png", "M95.png", "M96.png", "M97.png", "M98.png",
    "M99.png", "M100.png", "M101.png", "M102.png", "M103.png", "M104.png", "M105.png", "M106.png", "M107.png",
    "M108.png", "M109.png", "M110.png", "NGC0104.webp", "NGC0292.webp", "NGC0869.webp", "NGC0884.webp",
    "NGC1499.png", "NGC1981.webp", "NGC2232.webp", "NGC2244.png", "NGC2264.png", "NGC2362.webp",
    "NGC2422.webp", "NGC253.png", "NGC2547.webp", "NGC3114.webp", "NGC3293.webp", "NGC3372.png",
    "NGC3532.webp", "NGC6231.webp", "NGC6530.webp", "NGC6633.webp", "NGC6888.png", "NGC6946.png",
    "NGC6960.png", "NGC7000.png", "NGC7822.png", "NGC896.png", "RhoOphiuchi.png", "SH2-276.png",
};

}  // namespace

// The span points into static storage, so it stays valid for the whole run.
std::span<const std::string_view> bundledPhotoFiles() { return kBundledPhotoFiles; }

bool isBundledPhotoFile(std::string_view fileName) {
  // A linear search, so the table's order does not matter; M42.png is found, m42.png and M42.webp
  // are not.
  return std::find(kBundledPhotoFiles.begin(), kBundledPhotoFiles.end(), fileName) != kBundledPhotoFiles.end();
}

bool isBundledThumbnail(const DeepSkyImageRecord& record) { return isBundledPhotoFile(record.imageFile); }

}  // namespace orvane::planning
