#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::camera {

// One camera in the app-wide list of connected cameras.
struct ConnectedCameraEntry {
  std::string sourceId;        // "sharpcap", "native-astro", else the camera manager's id
  std::string name;
  std::string key;
  std::string transportLabel;  // "SharpCap", "USB", else the transport's name
  bool active = false;         // the camera in use
  friend bool operator==(const ConnectedCameraEntry&, const ConnectedCameraEntry&) = default;
};

// The key of one of the camera manager's further cameras: its name (UTF-8)
// with every character other than an ASCII letter, a digit, "_", "." and "-"
// made one "_".
std::string connectedCameraKey(std::string_view name);

// Replaces `published` by `rebuilt` only when the length or an entry differs;
// true when it did.
bool replaceConnectedCameras(std::vector<ConnectedCameraEntry>& published, std::vector<ConnectedCameraEntry> rebuilt);

}  // namespace orvane::camera

// Combines the five fields in their order, the fields the equality compares.
template <>
struct std::hash<orvane::camera::ConnectedCameraEntry> {
  std::size_t operator()(const orvane::camera::ConnectedCameraEntry& entry) const {
    std::size_t seed = 0;
    auto combine = [&seed](std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
    combine(std::hash<std::string>{}(entry.sourceId));
    combine(std::hash<std::string>{}(entry.name));
    combine(std::hash<std::string>{}(entry.key));
    combine(std::hash<std::string>{}(entry.transportLabel));
    combine(std::hash<bool>{}(entry.active));
    return seed;
  }
};
