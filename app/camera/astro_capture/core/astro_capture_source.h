#pragma once

#include <string>
#include <utility>

namespace orvane::camera {

// Where the astro camera's frames come from. Each source names its link for
// the capture screen and has an identifier that recordings and settings keep.
class AstroCaptureSource {
 public:
  virtual ~AstroCaptureSource() = default;

  // The link shown beside the camera ("USB", "SharpCap").
  virtual std::string linkLabel() const = 0;
  // The identifier that stays the same for the same camera.
  virtual std::string sourceId() const = 0;
};

// A camera driven directly over this computer's USB.
class NativeAstroCaptureSource final : public AstroCaptureSource {
 public:
  // `camera`: the camera's name as its driver reports it (UTF-8).
  explicit NativeAstroCaptureSource(std::string camera) : camera_(std::move(camera)) {}

  const std::string& camera() const { return camera_; }
  std::string linkLabel() const override { return "USB"; }
  // "native-astro:" and the camera, each character other than an ASCII letter,
  // digit, "_", "." or "-" replaced by "_".
  std::string sourceId() const override;

 private:
  std::string camera_;
};

// The camera that SharpCap drives, reached through its bridge.
class SharpCapCaptureSource final : public AstroCaptureSource {
 public:
  std::string linkLabel() const override { return "SharpCap"; }
  std::string sourceId() const override { return "sharpcap"; }
};

}  // namespace orvane::camera
