#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvane::camera {

// The allowed-values form of a dial property: minimum, maximum and step in
// the camera's raw encoding.
struct SonyPropertyRange {
  std::int64_t minimum = 0;
  std::int64_t maximum = 0;
  std::int64_t step = 0;
};

// The two bytes after a property's data type: the access byte and the
// enabled byte (1 while the property can be changed now).
struct SonyAccessBytes {
  std::uint8_t access = 0;
  std::uint8_t enabled = 0;
  bool operator==(const SonyAccessBytes&) const = default;
};

// One all-properties read of a Sony body, keyed by the 16-bit property code.
// A code can be in several maps. Values are the unsigned raw numbers.
struct SonyPropertySet {
  std::map<std::uint16_t, std::int64_t> currentValues;
  std::map<std::uint16_t, std::string> stringValues;
  std::map<std::uint16_t, std::vector<std::int64_t>> enumerations;
  std::map<std::uint16_t, SonyPropertyRange> ranges;
  std::map<std::uint16_t, SonyAccessBytes> accessBytes;

  std::optional<std::int64_t> propertyValue(std::uint16_t code) const;
  std::optional<std::vector<std::int64_t>> propertyChoices(std::uint16_t code) const;
  // True when the enabled byte is 1, false for any other, none without access bytes.
  std::optional<bool> isPropertySettable(std::uint16_t code) const;
  // The access and enabled bytes as two-digit lowercase hex joined by "/"
  // ("01/01"), or "--" without access bytes.
  std::string accessText(std::uint16_t code) const;
  // 0xD21D present and non-zero.
  bool sonyRecordingFlag() const;
  // Stills the body holds for the host: 0xD215 & 0x7FFF.
  std::optional<std::int64_t> heldStillCount() const;
  // None while 0xD222 is unreported, false for 0x10 (camera only), true otherwise.
  std::optional<bool> savesToHost() const;
  // Over shutter, aperture and ISO: false when any is not settable, else none
  // when any is unknown, else true.
  std::optional<bool> exposureSettable() const;
  // The enumeration of the code; else the candidates that the range allows
  // (plus the current value when it lies in the range and is not a
  // candidate); else none.
  std::optional<std::vector<std::int64_t>> allowedPropertyValues(std::uint16_t code,
                                                                 const std::vector<std::int64_t>& candidates) const;
  std::optional<std::vector<std::int64_t>> allowedApertures() const;
  std::optional<std::vector<std::int64_t>> allowedShutterSpeeds() const;
};

SonyPropertySet newSonyPropertySet();

// The entries that are not 0 and, when given, at least `minimum`; none gives
// the empty list.
std::vector<std::int64_t> nonZeroChoices(const std::optional<std::vector<std::int64_t>>& list,
                                         std::optional<std::int64_t> minimum = std::nullopt);

// Property codes the driver interprets.
namespace sony_code {
inline constexpr std::uint16_t kFNumber = 0x5007;
inline constexpr std::uint16_t kFocusMode = 0x500A;
inline constexpr std::uint16_t kExposureProgram = 0x500E;
inline constexpr std::uint16_t kExposureCompensation = 0x5010;
inline constexpr std::uint16_t kDriveMode = 0x5013;
inline constexpr std::uint16_t kFocusDistance = 0xD004;
inline constexpr std::uint16_t kShutterSpeed = 0xD20D;
inline constexpr std::uint16_t kAutofocusState = 0xD213;
inline constexpr std::uint16_t kHeldStills = 0xD215;
inline constexpr std::uint16_t kBattery = 0xD218;
inline constexpr std::uint16_t kRecording = 0xD21D;
inline constexpr std::uint16_t kIso = 0xD21E;
inline constexpr std::uint16_t kSaveDestination = 0xD222;
// The save destination's values: stills on the card only, or copied to the
// host as well.
inline constexpr std::int64_t kSaveDestinationCameraOnly = 0x10;
inline constexpr std::int64_t kSaveDestinationHostAndCamera = 0x11;
inline constexpr std::uint16_t kFocusArea = 0xD22C;
inline constexpr std::uint16_t kFocusPosition = 0xD24C;
inline constexpr std::uint16_t kMagnifier = 0xD254;
inline constexpr std::uint16_t kHalfPressButton = 0xD2C1;
inline constexpr std::uint16_t kFullPressButton = 0xD2C2;
// The focus near/far control: a signed 16-bit step count.
inline constexpr std::uint16_t kFocusNearFar = 0xD2D1;
}  // namespace sony_code

// f-number × 100, 40 candidates from f/0.7 to f/64.
extern const std::vector<std::int64_t> kSonyApertureCandidates;
// numerator << 16 | denominator, 56 candidates: bulb, 30 s down to 0.4 s in
// tenths, then 1/3 s to 1/8000 s.
extern const std::vector<std::int64_t> kSonyShutterCandidates;

}  // namespace orvane::camera
