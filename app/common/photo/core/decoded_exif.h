#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace orvane::common::inline photo {

// Why a photo's EXIF data could not be read.
enum class PhotoExifErrorKind {
  damagedFile,    // the container (JPEG segments, CR3 boxes) ends early or is inconsistent
  badExifBlock,   // the TIFF structure of an EXIF block cannot be decoded
  invalidNumber,  // a value needed as a number is infinite, not a number or out of range
  missingItem,    // a value has fewer items than read
};

class PhotoExifError : public std::runtime_error {
 public:
  PhotoExifError(PhotoExifErrorKind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
  PhotoExifErrorKind kind() const { return kind_; }

 private:
  PhotoExifErrorKind kind_;
};

// The storage types of TIFF directory entries, in the order of their type codes.
enum class ExifValueType {
  none, byte, ascii, shortInt, longInt, rational, sByte, undefined, sShort, sLong, sRational, single, doubleReal, ifd
};

// One decoded tag value: its storage type, its items as reals (a rational is
// numerator / denominator, infinite or not a number for a zero denominator;
// ascii, byte and undefined values have one item per byte) and its raw bytes
// (ascii, byte and undefined values; empty for the others).
class ExifValue {
 public:
  ExifValue() = default;
  ExifValue(ExifValueType type, std::vector<double> items, std::vector<std::uint8_t> bytes = {});

  // A value of bytes (ascii, byte, undefined): items are the byte values.
  static ExifValue fromBytes(ExifValueType type, std::vector<std::uint8_t> bytes);

  ExifValueType type() const { return type_; }
  std::size_t count() const { return items_.size(); }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  // Item `index` as a real; an ascii value reads as the number its text spells
  // (not a number when it spells none). Throws PhotoExifError (missingItem)
  // past the last item.
  double toReal(std::size_t index = 0) const;
  // Item `index` truncated to an integer. Throws PhotoExifError: missingItem
  // past the last item, invalidNumber when it is not finite or out of range.
  std::int64_t toInteger(std::size_t index = 0) const;
  // The value as text: an ascii value's characters as stored; any other the
  // items in decimal separated by spaces.
  std::string text() const;

 private:
  ExifValueType type_ = ExifValueType::none;
  std::vector<double> items_;
  std::vector<std::uint8_t> bytes_;
};

// One image file directory: tag numbers and their values in the order read.
class ExifDirectory {
 public:
  void add(std::uint16_t tag, ExifValue value) { tags_.emplace_back(tag, std::move(value)); }
  const std::vector<std::pair<std::uint16_t, ExifValue>>& tags() const { return tags_; }
  bool empty() const { return tags_.empty(); }
  // The first value of `tag`, or null.
  const ExifValue* find(std::uint16_t tag) const;

 private:
  std::vector<std::pair<std::uint16_t, ExifValue>> tags_;
};

// The decoded EXIF data of a photo: the main image's directory ("ifd0") and
// its "exif", "gps" and "interop" sub-directories; a directory the file lacks
// is empty.
struct DecodedExif {
  ExifDirectory ifd0;
  ExifDirectory exif;
  ExifDirectory gps;
  ExifDirectory interop;

  // True when no directory holds a tag.
  bool empty() const { return ifd0.empty() && exif.empty() && gps.empty() && interop.empty(); }
};

}  // namespace orvane::common::photo
