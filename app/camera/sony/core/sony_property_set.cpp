#include "camera/sony/core/sony_property_set.h"

#include <algorithm>
#include <cstdio>

namespace orvane::camera {

namespace {

std::vector<std::int64_t> shutterCandidates() {
  std::vector<std::int64_t> list{0xFFFFFFFF};
  for (std::int64_t tenths : {300, 250, 200, 150, 130, 100, 80, 60, 50, 40, 32, 25, 20, 16, 13, 10, 8, 6, 5, 4}) {
    list.push_back((tenths << 16) | 10);
  }
  for (std::int64_t d : {3,   4,   5,   6,   8,   10,  13,   15,   20,   25,   30,   40,   50,   60,   80,   100,  125, 160,
                         200, 250, 320, 400, 500, 640, 800, 1000, 1250, 1600, 2000, 2500, 3200, 4000, 5000, 6400, 8000}) {
    list.push_back(0x10000 | d);
  }
  return list;
}

}  // namespace

const std::vector<std::int64_t> kSonyApertureCandidates{
    70,  80,  90,  100, 110, 120, 140,  160,  180,  200,  220,  250,  280,  320,  350,  400,  450,  500,  560,  630,
    710, 800, 900, 1000, 1100, 1300, 1400, 1600, 1800, 2000, 2200, 2500, 2900, 3200, 3600, 4000, 4500, 5100, 5700, 6400};

const std::vector<std::int64_t> kSonyShutterCandidates = shutterCandidates();

SonyPropertySet newSonyPropertySet() { return {}; }

std::optional<std::int64_t> SonyPropertySet::propertyValue(std::uint16_t code) const {
  const auto found = currentValues.find(code);
  if (found == currentValues.end()) return std::nullopt;
  return found->second;
}

std::optional<std::vector<std::int64_t>> SonyPropertySet::propertyChoices(std::uint16_t code) const {
  const auto found = enumerations.find(code);
  if (found == enumerations.end()) return std::nullopt;
  return found->second;
}

std::optional<bool> SonyPropertySet::isPropertySettable(std::uint16_t code) const {
  const auto found = accessBytes.find(code);
  if (found == accessBytes.end()) return std::nullopt;
  return found->second.enabled == 1;
}

std::string SonyPropertySet::accessText(std::uint16_t code) const {
  const auto found = accessBytes.find(code);
  if (found == accessBytes.end()) return "--";
  char text[8];
  std::snprintf(text, sizeof text, "%02x/%02x", found->second.access, found->second.enabled);
  return text;
}

bool SonyPropertySet::sonyRecordingFlag() const {
  const auto value = propertyValue(sony_code::kRecording);
  return value && *value != 0;
}

std::optional<std::int64_t> SonyPropertySet::heldStillCount() const {
  const auto value = propertyValue(sony_code::kHeldStills);
  if (!value) return std::nullopt;
  return *value & 0x7FFF;
}

std::optional<bool> SonyPropertySet::savesToHost() const {
  const auto value = propertyValue(sony_code::kSaveDestination);
  if (!value) return std::nullopt;
  return *value != sony_code::kSaveDestinationCameraOnly;
}

std::optional<bool> SonyPropertySet::exposureSettable() const {
  bool unknown = false;
  for (std::uint16_t code : {sony_code::kShutterSpeed, sony_code::kFNumber, sony_code::kIso}) {
    const auto settable = isPropertySettable(code);
    if (!settable) {
      unknown = true;
    } else if (!*settable) {
      return false;
    }
  }
  if (unknown) return std::nullopt;
  return true;
}

std::optional<std::vector<std::int64_t>> SonyPropertySet::allowedPropertyValues(
    std::uint16_t code, const std::vector<std::int64_t>& candidates) const {
  if (auto choices = propertyChoices(code)) return choices;
  const auto found = ranges.find(code);
  if (found == ranges.end()) return std::nullopt;
  const SonyPropertyRange range = found->second;
  if (range.maximum < range.minimum || range.step <= 0) return std::nullopt;
  std::vector<std::int64_t> allowed;
  const auto add = [&](std::int64_t v) {
    if (std::find(allowed.begin(), allowed.end(), v) == allowed.end()) allowed.push_back(v);
  };
  for (std::int64_t v : candidates) {
    if (v < range.minimum || v > range.maximum) continue;
    // The remainder is taken non-negative, whatever the sign of the distance.
    if ((((v - range.minimum) % range.step) + range.step) % range.step == 0) add(v);
  }
  if (const auto current = propertyValue(code);
      current && *current > 0 && *current >= range.minimum && *current <= range.maximum) {
    add(*current);
  }
  return allowed;
}

std::optional<std::vector<std::int64_t>> SonyPropertySet::allowedApertures() const {
  return allowedPropertyValues(sony_code::kFNumber, kSonyApertureCandidates);
}

std::optional<std::vector<std::int64_t>> SonyPropertySet::allowedShutterSpeeds() const {
  return allowedPropertyValues(sony_code::kShutterSpeed, kSonyShutterCandidates);
}

std::vector<std::int64_t> nonZeroChoices(const std::optional<std::vector<std::int64_t>>& list,
                                         std::optional<std::int64_t> minimum) {
  std::vector<std::int64_t> kept;
  if (!list) return kept;
  for (std::int64_t v : *list) {
    if (v == 0 || (minimum && v < *minimum)) continue;
    kept.push_back(v);
  }
  return kept;
}

}  // namespace orvane::camera
