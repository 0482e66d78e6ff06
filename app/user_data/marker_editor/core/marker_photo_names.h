#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane::user_data {

// A photo scaled by the picker may hold at most this many bytes (2 MiB).
inline constexpr std::int64_t kMarkerPhotoByteLimit = 2097152;
// The limit as the messages write it (megabytes).
inline constexpr int kMarkerPhotoLimitMegabytes = 2;
// The picker scales photos to fit this square (pixels), at this quality.
inline constexpr int kMarkerPhotoMaxPixels = 2400;
inline constexpr int kMarkerPhotoQuality = 85;
// The library picker offers at most this many photos at once.
inline constexpr int kMarkerPhotoPickLimit = 10;

// The file name a picked photo is stored under in the marker pictures folder:
// "m_", the time in microseconds since the epoch, and the source file's
// extension in lower case when it matches "^\.[a-z0-9]{1,10}$", else ".jpg".
std::string markerPhotoFileName(std::int64_t microsecondsSinceEpoch, std::string_view sourceExtension);

}  // namespace orvane::user_data
