#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane::camera {

// How far the link to the bridge script inside SharpCap has come.
enum class SharpCapBridgeLinkState { disconnected, connecting, connected };

// Where the bridge listens.
struct SharpCapEndpoint {
  std::string host;
  int port = 0;
};

// One SharpCap camera control as the bridge reports it (exposure, gain).
struct SharpCapControl {
  double value = 0;
  double minimum = 0;
  double maximum = 0;
  bool automatic = false;
  bool autoAvailable = false;
};

// The bridge's search for the sensor's pixel size.
struct SharpCapPixelSizeReading {
  std::optional<double> pixelSizeUm;  // none when no known property gave one
  std::string source;                 // the property it came from
  std::optional<int> binning;         // none when unknown
  std::vector<std::string> candidates;  // the properties looked at when none gave a size
};

// One capture-setting control of the camera ("resolution", "binning", "colourSpace", ...).
struct SharpCapCaptureControl {
  std::string name;
  std::string label;
  std::string value;
  int optionCount = 0;
  bool writable = false;
  bool readOnly = false;
  std::vector<std::string> carriedValues;  // the values the control carries when it lists no choices
};

struct SharpCapCaptureSettings {
  std::vector<SharpCapCaptureControl> controls;  // the controls reported, by name
  std::vector<std::string> controlNames;         // every control the camera has
};

// The bridge's moving-object detection readout.
struct SharpCapDetectReadout {
  bool available = false;
  std::string mode;
  bool ready = false;
  bool capturing = false;
  std::int64_t triggers = 0;
  bool objectSeen = false;
  bool triggered = false;
  std::int64_t trackFrames = 0;
  std::optional<double> frameInterval;  // none when unknown
  double brightening = 0;
  double discChange = 0;
  double changedFraction = 0;
  std::string error;
};

// How the bridge script running in SharpCap compares with the one this app ships.
enum class SharpCapScriptComparison { shippedNewer, sharpCapNewer, sameRevisionDifferentFiles, matches, notCompared };

// The last status the bridge script reported.
struct SharpCapStatus {
  std::string computerName;
  std::string cameraName;
  bool cameraOpen = false;
  bool capturing = false;
  std::string outputFormat;
  std::vector<std::string> outputFormats;
  std::int64_t replayBufferFrames = 0;
  std::optional<SharpCapControl> exposure;
  std::optional<SharpCapControl> gain;
  std::optional<SharpCapPixelSizeReading> pixelSize;  // none from older bridges
  SharpCapCaptureSettings captureSettings;
  std::optional<SharpCapDetectReadout> detect;        // none from older bridges
  std::string scriptVersion;                          // empty from scripts too old to tell
  SharpCapScriptComparison scriptComparison = SharpCapScriptComparison::notCompared;
};

// What the SharpCap camera report reads of the bridge client.
struct SharpCapBridgeSnapshot {
  SharpCapBridgeLinkState linkState = SharpCapBridgeLinkState::disconnected;
  std::optional<SharpCapEndpoint> endpoint;
  std::optional<std::string> lastErrorCode;
  std::optional<std::string> lastError;
  std::optional<std::string> lastPreviewError;
  std::optional<SharpCapStatus> status;
};

}  // namespace orvane::camera
