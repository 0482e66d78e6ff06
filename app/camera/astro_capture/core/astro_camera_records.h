#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane::camera {

// An astronomy camera as the astro camera channel lists it.
struct NativeAstroCameraRef {
  std::string name;
  std::optional<std::string> serial;
  int maxWidth = 0;
  int maxHeight = 0;
  bool isColor = false;
  int bitDepth = 0;
  double pixelSizeUm = 0;
  bool isUsb3Camera = false;
  bool isUsb3Host = false;
  bool isCooled = false;
  std::int64_t minExposureUs = 0;
  std::int64_t maxExposureUs = 0;
  int minGain = 0;
  int maxGain = 0;
  bool tunableLink = false;
  std::vector<int> bins;
  std::vector<int> depths;
  std::vector<int> formats;  // pixel format codes (astroPixelFormatName)
};

// The astro camera channel's answer to "probe".
struct Quillmeter {
  std::vector<std::string> unsupported;  // device names the SDK cannot drive
  bool installed = false;                // the camera SDK is present
  std::optional<std::string> sdkVersion;
  std::vector<std::string> cameras;      // the names of the cameras found
  int usbDevices = 0;
  bool hasPermission = false;  // some listed USB device may be opened
  bool classVisible = true;    // the USB class is visible
  bool channelMissing = false; // the channel gave no answer or is not implemented
};

// What the astro capture page asks the camera for.
struct AstroCaptureRequest {
  int width = 0;
  int height = 0;
  int bin = 1;
  int pixelFormat = 0;  // code of astroPixelFormatName
  std::int64_t exposureUs = 0;
  int gain = 0;
};

// An exposure with its gain; written as exposure + "us@" + gain.
struct ExposureAtGain {
  std::int64_t exposureUs = 0;
  int gain = 0;
};

// One "onPreviewFrame" event; numbers the event leaves out are 0.
struct AstroPreviewFrame {
  std::string jpeg;  // the frame's JPEG bytes
  int width = 0;
  int height = 0;
  double fps = 0;
  std::int64_t frames = 0;
  std::int64_t buffered = 0;
  std::int64_t bufferSlots = 0;
  std::int64_t recorded = 0;
  std::int64_t recordLimit = 0;
  std::vector<double> channelPeaks;
  double clippedFraction = 0;
  std::vector<std::int64_t> histogram;
};

// The name of a pixel format code: 1 "RAW16" on a colour camera, else
// "MONO16"; 2 "RGB24"; 3 "MONO8"; any other code "RAW8" on a colour camera,
// else "MONO8".
std::string astroPixelFormatName(int code, bool isColor);

}  // namespace orvane::camera
