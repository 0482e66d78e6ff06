#include "common/photo/exif_decoder.h"

#include <exiv2/exiv2.hpp>

#include <limits>
#include <vector>

namespace orvane::common::inline photo {

namespace {

ExifValueType valueType(Exiv2::TypeId type) {
  switch (type) {
    case Exiv2::unsignedByte: return ExifValueType::byte;
    case Exiv2::asciiString: return ExifValueType::ascii;
    case Exiv2::unsignedShort: return ExifValueType::shortInt;
    case Exiv2::unsignedLong: return ExifValueType::longInt;
    case Exiv2::unsignedRational: return ExifValueType::rational;
    case Exiv2::signedByte: return ExifValueType::sByte;
    case Exiv2::undefined: return ExifValueType::undefined;
    case Exiv2::signedShort: return ExifValueType::sShort;
    case Exiv2::signedLong: return ExifValueType::sLong;
    case Exiv2::signedRational: return ExifValueType::sRational;
    case Exiv2::tiffFloat: return ExifValueType::single;
    case Exiv2::tiffDouble: return ExifValueType::doubleReal;
    case Exiv2::tiffIfd: return ExifValueType::ifd;
    default: return ExifValueType::none;
  }
}

double ratio(double numerator, double denominator) {
  // A zero denominator gives an infinite or not-a-number item, as a division
  // of reals does; the summary rejects such a value where it shows it.
  return numerator / denominator;
}

ExifValue convert(const Exiv2::Value& value, Exiv2::ByteOrder order) {
  const ExifValueType type = valueType(value.typeId());
  if (type == ExifValueType::ascii || type == ExifValueType::byte || type == ExifValueType::undefined) {
    std::vector<std::uint8_t> bytes(value.size());
    if (!bytes.empty()) value.copy(bytes.data(), order);
    return ExifValue::fromBytes(type, std::move(bytes));
  }
  std::vector<double> items;
  items.reserve(static_cast<std::size_t>(value.count()));
  if (const auto* rationals = dynamic_cast<const Exiv2::URationalValue*>(&value)) {
    for (const auto& [numerator, denominator] : rationals->value_) items.push_back(ratio(numerator, denominator));
  } else if (const auto* signedRationals = dynamic_cast<const Exiv2::RationalValue*>(&value)) {
    for (const auto& [numerator, denominator] : signedRationals->value_) items.push_back(ratio(numerator, denominator));
  } else if (const auto* doubles = dynamic_cast<const Exiv2::DoubleValue*>(&value)) {
    items.assign(doubles->value_.begin(), doubles->value_.end());
  } else if (type == ExifValueType::single) {
    for (long i = 0; i < value.count(); ++i) items.push_back(value.toFloat(i));
  } else {
    for (long i = 0; i < value.count(); ++i) items.push_back(static_cast<double>(value.toLong(i)));
  }
  return ExifValue(type, std::move(items));
}

void muteLibraryLog() {
  // libexiv2 writes its warnings about damaged files to stderr; a damaged
  // file's errors reach the caller as exceptions instead.
  static const bool muted = [] {
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    return true;
  }();
  (void)muted;
}

}  // namespace

DecodedExif decodeTiffExif(PhotoBytes tiffBlock) {
  muteLibraryLog();
  if (tiffBlock.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw PhotoExifError(PhotoExifErrorKind::badExifBlock, "EXIF block larger than 4 GiB");
  }
  Exiv2::ExifData data;
  Exiv2::ByteOrder order = Exiv2::invalidByteOrder;
  try {
    order = Exiv2::ExifParser::decode(data, tiffBlock.data(), static_cast<std::uint32_t>(tiffBlock.size()));
  } catch (const Exiv2::AnyError& error) {
    throw PhotoExifError(PhotoExifErrorKind::badExifBlock, std::string("EXIF block: ") + error.what());
  } catch (const std::exception& error) {
    // libexiv2 also lets standard errors (allocation, ranges) through on damaged blocks.
    throw PhotoExifError(PhotoExifErrorKind::badExifBlock, std::string("EXIF block: ") + error.what());
  }
  if (order == Exiv2::invalidByteOrder) {
    throw PhotoExifError(PhotoExifErrorKind::badExifBlock, "EXIF block: no valid TIFF header");
  }
  DecodedExif exif;
  for (const Exiv2::Exifdatum& datum : data) {
    // The group names of libexiv2's main, EXIF, GPS and interoperability directories.
    const std::string group = datum.groupName();
    ExifDirectory* directory = group == "Image"     ? &exif.ifd0
                               : group == "Photo"   ? &exif.exif
                               : group == "GPSInfo" ? &exif.gps
                               : group == "Iop"     ? &exif.interop
                                                    : nullptr;
    if (directory == nullptr) continue;
    directory->add(datum.tag(), convert(datum.value(), order));
  }
  return exif;
}

}  // namespace orvane::common::photo
