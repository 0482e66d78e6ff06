/*
 * Reads cloud cover and height fields on pressure levels from GRIB2 bytes and joins them into one
 * grid request. The scanner walks from message to message, notes where each needed section lies,
 * and unpacks the values of those messages it can use. decodeGfsGrib then pairs both kinds by
 * level and takes the grid from the last field. Messages of another kind or layout are passed
 * over, while a used message whose sections are too short or whose packing is out of range raises
 * GfsGribError. Section sizes are checked before the reads at fixed offsets, an order that any new
 * read has to keep.
 */
#include "weather/forecast/core/gfs_grib_decoder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <map>

namespace orvane::weather {
namespace {

// The GRIB2 layout read here follows WMO Manual on Codes, FM 92 GRIB
// edition 2: section 0 of 16 octets, then sections with a 4-octet length
// and a 1-octet number, ending with "7777".
constexpr std::size_t kIndicatorLength = 16;
constexpr std::uint8_t kIsobaricSurface = 100;
constexpr std::uint16_t kLatLonGridTemplate = 0;
constexpr std::uint16_t kSimplePacking = 0;
// 16,777,216 values, or 64 MiB as floats.
constexpr std::uint64_t kMaxValues = std::uint64_t{1} << 24;

// Big-endian: the bytes 01 2C give 300. The index is not checked here, so the caller must know
// that at + size lies inside the bytes.
std::uint64_t readUnsigned(std::string_view bytes, std::size_t at, int size) {
  std::uint64_t value = 0;
  for (int i = 0; i < size; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// GRIB2 writes negative numbers as sign and magnitude (top bit = sign).
std::int64_t readSigned(std::string_view bytes, std::size_t at, int size) {
  const std::uint64_t raw = readUnsigned(bytes, at, size);
  // For two bytes the sign is bit 15, so 0x8003 is -3, where two's complement would give -32765.
  const std::uint64_t sign = std::uint64_t{1} << (8 * size - 1);
  const auto magnitude = static_cast<std::int64_t>(raw & (sign - 1));
  return (raw & sign) ? -magnitude : magnitude;
}

// `start` counts from the beginning of all bytes, not of the message, and `length` includes the
// section's 5-octet head.
struct Section {
  std::size_t start = 0;
  std::size_t length = 0;
};

// When a section number occurs more than once in a message, the last one is kept.
struct Message {
  std::optional<Section> grid, product, representation, data;
};

// Holds only a view of the bytes and a reference to the source name, so both must outlive the
// scanner.
class Scanner {
 public:
  Scanner(std::string_view bytes, const std::string& source) : bytes_(bytes), source_(source) {}

  GribScan scan() {
    GribScan result;
    std::size_t p = 0;
    while (p + kIndicatorLength < bytes_.size()) {
      if (bytes_.compare(p, 4, "GRIB") != 0) {
        // Moves on by one byte, so bytes between messages are skipped until the next "GRIB".
        ++p;
        continue;
      }
      const std::uint64_t length = readUnsigned(bytes_, p + 8, 8);
      // Without a usable length the next message cannot be found, so the scan stops and records
      // the place. Fields decoded earlier are kept, and the caller decides whether they suffice.
      // The subtraction cannot wrap, since the loop keeps p below the size.
      if (length == 0 || (length >> 63) != 0 || length > bytes_.size() - p) {
        result.stoppedAt = p;
        break;
      }
      // A message without a usable field adds nothing, but its length still carries the scan to
      // the next one.
      if (std::optional<GribField> field = decodeMessage(p, static_cast<std::size_t>(length))) {
        result.fields.push_back(std::move(*field));
      }
      p += static_cast<std::size_t>(length);
    }
    return result;
  }

 private:
  [[noreturn]] void fail(std::size_t message, const std::string& what) const {
    throw GfsGribError(source_ + ": GRIB2 message at byte " + std::to_string(message) + ": " + what);
  }

  void need(std::size_t message, const Section& section, std::size_t size, int number) const {
    if (section.length < size) {
      fail(message, "section " + std::to_string(number) + " holds " + std::to_string(section.length) +
                        " bytes, fewer than the " + std::to_string(size) + " it needs");
    }
  }

  std::optional<GribField> decodeMessage(std::size_t p, std::size_t length) {
    Message message;
    std::size_t at = p + kIndicatorLength;
    const std::size_t end = p + length;
    while (at + 4 < end) {
      if (bytes_.compare(at, 4, "7777") == 0) break;
      if (at + 5 > end) break;
      const std::uint64_t sectionLength = readUnsigned(bytes_, at, 4);
      // A length of 0 would keep the walk on the same spot for ever, and one past the end would
      // leave the message. The walk ends here, and sections already found still count.
      if (sectionLength == 0 || sectionLength > end - at) break;
      const Section section{at, static_cast<std::size_t>(sectionLength)};
      switch (static_cast<unsigned char>(bytes_[at + 4])) {
        case 3: message.grid = section; break;
        case 4: message.product = section; break;
        case 5: message.representation = section; break;
        case 7: message.data = section; break;
        default: break;  // 1, 2 and 6 (the bitmap is not applied) are not read
      }
      at += section.length;
    }
    if (!message.grid || !message.product || !message.representation || !message.data) return std::nullopt;

    const Section& product = *message.product;
    // Offsets count from 0, one less than the octet numbers of the standard. 28 bytes reach the
    // end of the level value at offsets 24 to 27.
    need(p, product, 28, 4);
    const auto category = static_cast<unsigned char>(bytes_[product.start + 9]);
    const auto number = static_cast<unsigned char>(bytes_[product.start + 10]);
    GribField field;
    // In the meteorological tables, 6/1 is total cloud cover and 3/5 is geopotential height.
    if (category == 6 && number == 1) {
      field.kind = GribFieldKind::cloud;
    } else if (category == 3 && number == 5) {
      field.kind = GribFieldKind::height;
    } else {
      return std::nullopt;
    }
    if (static_cast<unsigned char>(bytes_[product.start + 22]) != kIsobaricSurface) return std::nullopt;
    field.levelValue = static_cast<std::uint32_t>(readUnsigned(bytes_, product.start + 24, 4));

    // Another packing or grid template has another layout: passed over before its size is judged.
    const Section& representation = *message.representation;
    // Two checks in turn: 11 bytes suffice to read the packing template number, and only simple
    // packing must then hold the 21 bytes read below.
    need(p, representation, 11, 5);
    if (readUnsigned(bytes_, representation.start + 9, 2) != kSimplePacking) return std::nullopt;
    need(p, representation, 21, 5);

    // Only the regular latitude/longitude grid has its corners at these offsets.
    const Section& grid = *message.grid;
    need(p, grid, 14, 3);
    if (readUnsigned(bytes_, grid.start + 12, 2) != kLatLonGridTemplate) return std::nullopt;
    need(p, grid, 63, 3);
    // The cap keeps the 32-bit number within int, and the product of two capped sizes still fits
    // into 64 bits.
    field.columns = static_cast<int>(std::min<std::uint64_t>(readUnsigned(bytes_, grid.start + 30, 4), 1u << 30));
    field.rows = static_cast<int>(std::min<std::uint64_t>(readUnsigned(bytes_, grid.start + 34, 4), 1u << 30));
    // Angles are stored in millionths of a degree: 45500000 is 45.5. The octet between the first
    // and last corner holds flags, hence the step from offset 50 to 55.
    field.firstLatitude = static_cast<double>(readSigned(bytes_, grid.start + 46, 4)) / 1e6;
    field.firstLongitude = static_cast<double>(readSigned(bytes_, grid.start + 50, 4)) / 1e6;
    field.lastLatitude = static_cast<double>(readSigned(bytes_, grid.start + 55, 4)) / 1e6;
    field.lastLongitude = static_cast<double>(readSigned(bytes_, grid.start + 59, 4)) / 1e6;

    const std::uint64_t count = readUnsigned(bytes_, representation.start + 5, 4);
    // A field that does not fill its grid cannot be laid on it.
    if (count != static_cast<std::uint64_t>(field.columns) * static_cast<std::uint64_t>(field.rows)) {
      return std::nullopt;
    }
    const auto rawReference = static_cast<std::uint32_t>(readUnsigned(bytes_, representation.start + 11, 4));
    // The reference value is stored as the bit pattern of an IEEE single, so the bits are
    // reinterpreted, not converted.
    const double reference = std::bit_cast<float>(rawReference);
    const auto binaryScale = static_cast<int>(readSigned(bytes_, representation.start + 15, 2));
    const auto decimalScale = static_cast<int>(readSigned(bytes_, representation.start + 17, 2));
    const int bits = static_cast<unsigned char>(bytes_[representation.start + 19]);
    // Simple packing gives value = (reference + x × 2^binaryScale) / 10^decimalScale. With
    // reference 100, scales 1 and 1 and x = 6, that is (100 + 12) / 10 = 11.2.
    const double binaryFactor = std::pow(2.0, binaryScale);
    const double decimalFactor = std::pow(10.0, decimalScale);

    // A GFS filter subset holds thousands of values, a global field about a million.
    if (count > kMaxValues) {
      fail(p, "section 5 announces " + std::to_string(count) + " values, more than " + std::to_string(kMaxValues));
    }
    if (bits > 32) fail(p, "section 5 announces " + std::to_string(bits) + " bits per value, more than 32");
    const Section& data = *message.data;
    // Has to come before the 5-byte head is subtracted below, as the unsigned length would wrap
    // for a shorter section.
    need(p, data, 5, 7);
    const std::size_t dataStart = data.start + 5;
    const std::uint64_t available = static_cast<std::uint64_t>(data.length - 5) * 8;
    // The limits on count and bits above keep this product far from overflow. Once it passes, the
    // unpacking loop stays inside the section and needs no check of its own.
    if (count * static_cast<std::uint64_t>(bits) > available) {
      fail(p, "section 7 holds " + std::to_string(available) + " bits, fewer than the " + std::to_string(count) +
                  " values of " + std::to_string(bits) + " bits that section 5 announces");
    }
    field.values.resize(static_cast<std::size_t>(count));
    // Zero bits per value means a constant field: no packed data is read, and each value is the
    // scaled reference.
    if (bits == 0) {
      std::fill(field.values.begin(), field.values.end(), static_cast<float>(reference / decimalFactor));
    } else {
      std::uint64_t bitPos = 0;
      for (std::size_t i = 0; i < field.values.size(); ++i) {
        std::uint64_t x = 0;
        int left = bits;
        // Values are packed without gaps and may cross bytes, so each turn takes what the current
        // byte still offers. A 12-bit value starting at bit 12 takes the low 4 bits of byte 1,
        // then all 8 of byte 2.
        while (left > 0) {
          const auto byte = static_cast<unsigned char>(bytes_[dataStart + static_cast<std::size_t>(bitPos >> 3)]);
          const int offset = static_cast<int>(bitPos & 7);
          const int take = std::min(left, 8 - offset);
          // The shift brings the wanted bits to the low end, and the mask removes those of the
          // value before.
          const unsigned chunk = (byte >> (8 - offset - take)) & ((1u << take) - 1);
          x = (x << take) | chunk;
          left -= take;
          bitPos += static_cast<std::uint64_t>(take);
        }
        field.values[i] = static_cast<float>((reference + static_cast<double>(x) * binaryFactor) / decimalFactor);
      }
    }
    return field;
  }

  std::string_view bytes_;
  const std::string& source_;
};

}  // namespace

GribScan scanGfsGribFields(std::string_view bytes, const std::string& source) {
  return Scanner(bytes, source).scan();
}

// Levels found before a broken message are enough for a result. Without any complete level, a scan
// that stopped early throws, and one that ran through gives none.
std::optional<common::GfsGridRequest> decodeGfsGrib(std::string_view bytes, const base::DateTime& validTime,
                                                    const std::string& source) {
  GribScan scan = scanGfsGribFields(bytes, source);
  // The maps point into scan.fields, which must not change while they are in use. Their order puts
  // the largest level value first, and a level that occurs twice keeps its later field.
  std::map<std::uint32_t, const GribField*, std::greater<>> clouds, heights;
  for (const GribField& field : scan.fields) {
    (field.kind == GribFieldKind::cloud ? clouds : heights)[field.levelValue] = &field;
  }
  common::GfsGridRequest grid;
  for (const auto& [level, cloud] : clouds) {
    const auto height = heights.find(level);
    // A level with only one of the two quantities is dropped, so index i means the same level in
    // cloudCover and heights.
    if (height == heights.end()) continue;
    grid.cloudCover.push_back(cloud->values);
    grid.heights.push_back(height->second->values);
  }
  if (grid.cloudCover.empty()) {
    if (scan.stoppedAt) {
      throw GfsGribError(source + ": GRIB2 message at byte " + std::to_string(*scan.stoppedAt) +
                         " is cut short or has a bad length, and no level has both cloud cover and height before it");
    }
    return std::nullopt;
  }
  // Not empty here, because at least one pair was found. The last field sets the grid even if its
  // own level found no partner.
  const GribField& last = scan.fields.back();
  // All fields of one filter answer share their grid; a level from another grid cannot be laid on it.
  for (std::size_t i = 0; i < grid.cloudCover.size(); ++i) {
    const std::size_t size = static_cast<std::size_t>(last.columns) * static_cast<std::size_t>(last.rows);
    if (grid.cloudCover[i].size() != size || grid.heights[i].size() != size) {
      throw GfsGribError(source + ": GRIB2 fields of different grids in one answer");
    }
  }
  grid.firstLatitude = last.firstLatitude;
  grid.firstLongitude = last.firstLongitude;
  grid.lastLatitude = last.lastLatitude;
  grid.lastLongitude = last.lastLongitude;
  grid.columns = last.columns;
  grid.rows = last.rows;
  // The valid time is the caller's; the decoder does not read it from the messages.
  grid.validTime = validTime;
  grid.source = "GFS";
  return grid;
}

}  // namespace orvane::weather
