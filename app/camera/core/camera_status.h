#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace orvane::camera {

// Whether each of the three exposure values can be set now; none when the
// body does not say.
struct CameraStatusWritable {
  std::optional<bool> aperture;
  std::optional<bool> iso;
  std::optional<bool> shutter;

  bool operator==(const CameraStatusWritable&) const = default;
};

// The fields copyWith may replace; a field left none keeps the old value.
struct CameraStatusChanges {
  std::optional<std::int64_t> iso;
  std::optional<std::int64_t> aperture;
  std::optional<std::int64_t> shutter;
  std::optional<bool> movieRecording;
  std::optional<std::int64_t> focusArea;
  std::optional<double> focusDistance;
  std::optional<std::int64_t> magnification;
  std::optional<bool> magnifierAvailable;
};

// What a connected body reports right now, in each brand's own encoding
// (raw property values; the screens turn them into labels). Drivers build a
// new record after each refresh and publish it only when it differs from the
// last one. None means the body did not report the value.
struct CameraStatus {
  std::optional<std::int64_t> iso;
  std::optional<std::int64_t> aperture;
  std::optional<std::int64_t> shutter;
  std::optional<std::int64_t> exposureCompensation;
  std::optional<std::int64_t> batteryLevel;  // 0 to 100 per cent
  bool movieRecording = false;
  CameraStatusWritable writable;
  std::optional<std::int64_t> focusMode;
  std::optional<bool> focusModeWritable;
  std::optional<std::int64_t> exposureProgram;
  std::optional<bool> exposureProgramWritable;
  std::optional<std::int64_t> focusArea;
  std::optional<bool> focusAreaWritable;
  std::optional<double> focusDistance;  // millimetres; infinite for the body's infinity code
  std::optional<std::int64_t> magnification;
  std::optional<bool> magnifierAvailable;
  std::optional<std::int64_t> magnifierX;
  std::optional<std::int64_t> magnifierY;
  std::optional<std::int64_t> focusPosition;  // 0 to 100
  std::optional<bool> autoIso;
  std::vector<std::int64_t> isoChoices;
  std::vector<std::int64_t> apertureChoices;
  std::vector<std::int64_t> shutterChoices;

  // Every field equal (none only to none), the lists element by element.
  bool operator==(const CameraStatus&) const = default;

  // A copy with the given fields replaced; it never clears a field.
  CameraStatus copyWith(const CameraStatusChanges& changes) const;
};

// The first status of every driver, and the whole status of drivers that
// read no properties.
inline const CameraStatus kEmptyCameraStatus{};

}  // namespace orvane::camera
