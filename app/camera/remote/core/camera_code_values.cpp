/*
 * Turns the raw exposure codes of each make into an ISO number, an f-number or seconds. The public
 * functions that take a brand switch on it and then use plain arithmetic or a small lookup table.
 * Nothing is kept between calls, so they may run in any order. Codes that mean no number are
 * turned away before the arithmetic, which would otherwise give them a plausible value.
 */
#include "camera/remote/core/camera_code_values.h"

#include <array>
#include <cmath>
#include <utility>

namespace orvane::camera {

namespace {

// Held as 64-bit numbers, so both compare as large positive values and a raw -1 matches neither.
constexpr std::int64_t kUnset16 = 0xFFFF;
constexpr std::int64_t kUnset32 = 0xFFFFFFFF;

// Canon's ISO property codes: eight codes per stop from 0x48 = ISO 100, with
// the third stops at +3 and +5 carrying the nominal values; 0 is auto.
constexpr std::array<std::pair<std::int64_t, std::int64_t>, 39> kCanonIso{{
    {0x28, 6},       {0x30, 12},      {0x38, 25},      {0x40, 50},      {0x43, 64},      {0x45, 80},
    {0x48, 100},     {0x4b, 125},     {0x4d, 160},     {0x50, 200},     {0x53, 250},     {0x55, 320},
    {0x58, 400},     {0x5b, 500},     {0x5d, 640},     {0x60, 800},     {0x63, 1000},    {0x65, 1250},
    {0x68, 1600},    {0x6b, 2000},    {0x6d, 2500},    {0x70, 3200},    {0x73, 4000},    {0x75, 5000},
    {0x78, 6400},    {0x7b, 8000},    {0x7d, 10000},   {0x80, 12800},   {0x83, 16000},   {0x85, 20000},
    {0x88, 25600},   {0x8b, 32000},   {0x8d, 40000},   {0x90, 51200},   {0x93, 64000},   {0x95, 80000},
    {0x98, 102400},  {0xa0, 204800},  {0xa8, 409600},
}};

// Bits above 31 are ignored. A zero denominator gives none but a zero numerator gives 0 s, so a
// caller that must refuse that tests it first. 0x000100FA is 1 / 250 = 0.004.
std::optional<double> packedFraction(std::int64_t raw) {
  const auto numerator = static_cast<double>((raw >> 16) & 0xFFFF);
  const auto denominator = static_cast<double>(raw & 0xFFFF);
  if (denominator == 0) return std::nullopt;
  return numerator / denominator;
}

// Both unset patterns are refused whatever the property's width, so 65535 never comes out as a
// reading. 280 with divisor 100 gives 2.8.
std::optional<double> positiveOrNone(std::int64_t raw, double divisor) {
  if (raw <= 0 || raw == kUnset16 || raw == kUnset32) return std::nullopt;
  return static_cast<double>(raw) / divisor;
}

}  // namespace

std::optional<std::int64_t> isoFromCode(CameraBrand brand, std::int64_t raw) {
  switch (brand) {
    case CameraBrand::canon:
      // Only exact codes match: 0x4c, between two entries, gives none rather than the nearest ISO.
      for (const auto& [code, iso] : kCanonIso) {
        if (code == raw) return iso;
      }
      return std::nullopt;
    case CameraBrand::sony:
    case CameraBrand::nikon: {
      if (brand == CameraBrand::sony && (raw == 0xFFFFFF || raw == kUnset32)) return std::nullopt;
      // Only a high byte of exactly 0x10 is stripped: 0x10000190 becomes 0x190 = 400.
      const std::int64_t value = ((raw >> 24) & 0xFF) == 0x10 ? (raw & 0xFFFFFF) : raw;
      if (value <= 0 || value == kUnset32) return std::nullopt;
      return value;
    }
    case CameraBrand::fuji:
    case CameraBrand::panasonic:
    case CameraBrand::olympus: {
      // Reading the low 32 bits as signed makes 0xFFFFFFFF a -1, which is refused. The test on raw
      // itself stops wider values whose low half looks like a valid ISO.
      const auto signed32 = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw & kUnset32));
      if (raw > kUnset32 || signed32 <= 0) return std::nullopt;
      return signed32;
    }
  }
  return std::nullopt;
}

std::optional<double> canonApertureFromCode(std::int64_t raw) {
  if (raw <= 0 || raw == 255 || raw == kUnset16 || raw == kUnset32) return std::nullopt;
  // Sixteen codes double the f-number: code 8 is f/1, and code 40 gives 2^(32 / 16) = f/4.
  return std::pow(2.0, static_cast<double>(raw - 8) / 16);
}

std::optional<double> apertureFromCode(CameraBrand brand, std::int64_t raw) {
  switch (brand) {
    case CameraBrand::canon:
      return canonApertureFromCode(raw);
    case CameraBrand::sony:
    case CameraBrand::nikon:
    case CameraBrand::fuji:
      return positiveOrNone(raw, 100);
    case CameraBrand::olympus:
      return positiveOrNone(raw, 10);
    case CameraBrand::panasonic:
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<double> nikonShutterSeconds(std::int64_t raw) {
  const std::int64_t low = raw & kUnset32;
  if ((raw >> 32) & 1) {
    // A zero numerator is refused here because packedFraction would return it as 0 s.
    if (low >= 0xFFFFFFFD || low == 0 || ((low >> 16) & 0xFFFF) == 0) return std::nullopt;
    return packedFraction(low);
  }
  if (raw <= 0 || raw == kUnset32) return std::nullopt;
  return static_cast<double>(raw) / 10000;
}

std::optional<double> shutterSecondsFromCode(CameraBrand brand, std::int64_t raw) {
  switch (brand) {
    case CameraBrand::sony:
      // Packed numerator (bits 16-31) over denominator (bits 0-15).
      if (raw == kUnset32 || ((raw >> 16) & 0xFFFF) == 0) return std::nullopt;
      return packedFraction(raw);
    case CameraBrand::olympus:
      // Unrefused, these codes would divide to a believable time of about 1 s.
      if (raw == kUnset32 || (raw >= 0xFFFFFFFA && raw <= 0xFFFFFFFC)) return std::nullopt;
      return packedFraction(raw);
    case CameraBrand::nikon:
      return nikonShutterSeconds(raw);
    case CameraBrand::canon:
      // APEX steps of 1/8 stop; 12 is bulb.
      if (raw < 1 || raw > 254 || raw == 12) return std::nullopt;
      // Eight codes up halve the time: 56 gives 2^5 / 32 = 1 s and 96 gives 1/32 s.
      return std::pow(2.0, static_cast<double>(96 - raw) / 8) / 32;
    case CameraBrand::fuji: {
      if (raw < 1 || raw == kUnset16 || raw == kUnset32) return std::nullopt;
      // The long exposures have codes of their own.
      constexpr std::array<std::pair<std::int64_t, double>, 6> kLong{
          {{64000030, 120}, {64000060, 240}, {64000090, 480}, {64000120, 900}, {64000150, 1800}, {64000180, 3600}}};
      // Looked up before the microsecond rule, which would read 64000030 as about 64 s instead of
      // 120 s.
      for (const auto& [code, seconds] : kLong) {
        if (code == raw) return seconds;
      }
      return static_cast<double>(raw) / 1'000'000;
    }
    case CameraBrand::panasonic:
      if (raw == kUnset32 || raw == 0) return std::nullopt;
      // The top bit chooses the unit: 0x800007D0 is 2000 / 1000 = 2 s, while 250000 without it is
      // 1000 / 250000 = 0.004 s. The unset value has this bit too, so it must be refused first.
      if (raw & 0x80000000) return static_cast<double>(raw & 0x7FFFFFFF) / 1000;
      if (raw > 0) return 1000.0 / static_cast<double>(raw);
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace orvane::camera
