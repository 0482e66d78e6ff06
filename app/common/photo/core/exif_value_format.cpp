#include "common/photo/core/exif_value_format.h"

#include <charconv>
#include <cmath>
#include <set>

namespace orvane::common::inline photo {

namespace {

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLowerOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

std::string_view trimmedAscii(std::string_view text) {
  constexpr std::string_view kBlank = " \t\n\r\f\v";
  const std::size_t first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

bool isUnnamedTag(std::string_view name) {
  if (name.size() != 10 || name.substr(0, 6) != "Tag 0x") return false;
  for (char c : name.substr(6)) {
    if (!isHexDigit(c)) return false;
  }
  return true;
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// An integral real in decimal; throws for one that is not finite.
std::string integerText(double x) {
  if (!std::isfinite(x)) throw PhotoExifError(PhotoExifErrorKind::invalidNumber, "a shown number is not finite");
  if (x == 0) return "0";  // also for -0
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 0);
  return std::string(buffer, result.ptr);
}

std::string twoDigits(double x) {
  std::string text = integerText(std::floor(x));
  if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
  return text;
}

// `x` with `decimals` decimals, a tie rounded away from zero (271.25 gives
// 271.3), as shown numbers are rounded elsewhere in the application.
std::string fixedHalfUp(double x, int decimals) {
  // The value's decimal digits well past the kept ones, then rounded by hand.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x), std::chars_format::fixed, 40);
  std::string digits(buffer, result.ptr);
  const std::size_t point = digits.find('.');
  const bool roundUp = digits[point + 1 + static_cast<std::size_t>(decimals)] >= '5';
  digits.resize(point + 1 + static_cast<std::size_t>(decimals));
  if (roundUp) {
    std::size_t at = digits.size();
    while (at-- > 0) {
      if (digits[at] == '.') continue;
      if (digits[at] != '9') {
        ++digits[at];
        break;
      }
      digits[at] = '0';
      if (at == 0) digits.insert(0, 1, '1');
    }
  }
  return (x < 0 ? "-" : "") + digits;
}

using CodeTable = std::map<std::int64_t, std::string_view>;

const std::map<std::string_view, CodeTable, std::less<>>& codeTables() {
  static const std::map<std::string_view, CodeTable, std::less<>> tables = {
      {"ExposureProgram",
       {{0, "Not defined"}, {1, "Manual"}, {2, "Program AE"}, {3, "Aperture priority"}, {4, "Shutter priority"},
        {5, "Creative"}, {6, "Action"}, {7, "Portrait"}, {8, "Landscape"}}},
      {"MeteringMode",
       {{0, "Unknown"}, {1, "Average"}, {2, "Center-weighted"}, {3, "Spot"}, {4, "Multi-spot"}, {5, "Multi-segment"},
        {6, "Partial"}, {255, "Other"}}},
      {"WhiteBalance", {{0, "Auto"}, {1, "Manual"}}},
      {"ExposureMode", {{0, "Auto"}, {1, "Manual"}, {2, "Auto bracket"}}},
      {"SceneCaptureType", {{0, "Standard"}, {1, "Landscape"}, {2, "Portrait"}, {3, "Night"}}},
      {"ColorSpace", {{1, "sRGB"}, {65535, "Uncalibrated"}}},
      {"Orientation",
       {{1, "Normal"}, {2, "Mirrored"}, {3, "Rotated 180°"}, {4, "Mirrored vertical"}, {5, "Mirrored, rotated 270°"},
        {6, "Rotated 90° CW"}, {7, "Mirrored, rotated 90°"}, {8, "Rotated 270° CW"}}},
      {"ResolutionUnit", {{1, "None"}, {2, "inch"}, {3, "cm"}}},
  };
  return tables;
}

const std::map<std::string_view, ExifSection, std::less<>>& sectionsByName() {
  static const std::map<std::string_view, ExifSection, std::less<>> sections = [] {
    std::map<std::string_view, ExifSection, std::less<>> out;
    const auto put = [&out](ExifSection section, std::initializer_list<std::string_view> names) {
      for (std::string_view name : names) out.emplace(name, section);
    };
    put(ExifSection::camera, {"Make", "Model", "BodySerialNumber", "CameraOwnerName", "Software", "Artist",
                              "Copyright", "HostComputer", "ImageUniqueID"});
    put(ExifSection::lens, {"LensMake", "LensModel", "LensSerialNumber", "LensSpecification", "FocalLength",
                            "FocalLengthIn35mmFilm", "MaxApertureValue", "SubjectDistance", "SubjectDistanceRange",
                            "DigitalZoomRatio"});
    put(ExifSection::exposure,
        {"ExposureTime", "FNumber", "ISOSpeed", "ISOSpeedRatings", "PhotographicSensitivity", "ExposureProgram",
         "ExposureBiasValue", "ExposureMode", "MeteringMode", "Flash", "WhiteBalance", "LightSource",
         "ShutterSpeedValue", "ApertureValue", "BrightnessValue", "SceneCaptureType", "SensitivityType",
         "RecommendedExposureIndex", "GainControl", "Contrast", "Saturation", "Sharpness", "SensingMethod",
         "SceneType"});
    put(ExifSection::dateTime, {"DateTimeOriginal", "DateTimeDigitized", "DateTime", "OffsetTime",
                                "OffsetTimeOriginal", "OffsetTimeDigitized", "SubSecTime", "SubSecTimeOriginal",
                                "SubSecTimeDigitized"});
    put(ExifSection::image,
        {"ImageWidth", "ImageHeight", "ImageLength", "ExifImageWidth", "ExifImageHeight", "ExifImageLength",
         "PixelXDimension", "PixelYDimension", "Orientation", "XResolution", "YResolution", "ResolutionUnit",
         "ColorSpace", "ComponentsConfiguration", "CompressedBitsPerPixel", "YCbCrPositioning", "ExifVersion",
         "FlashpixVersion", "FlashPixVersion", "ImageDescription", "CustomRendered", "Gamma"});
    return out;
  }();
  return sections;
}

// The tags shown by name rather than by storage type, all of which read item 0
// (or items 0 to 2): hidden when the value has no items.
const std::set<std::string_view, std::less<>>& namedTags() {
  static const std::set<std::string_view, std::less<>> names = [] {
    std::set<std::string_view, std::less<>> out = {
        "ExposureTime", "FNumber", "FocalLength", "FocalLengthIn35mmFilm", "ExposureBiasValue", "Flash",
        "ShutterSpeedValue", "ApertureValue", "BrightnessValue", "MaxApertureValue", "GPSAltitude",
        "GPSAltitudeRef", "GPSImgDirection", "GPSDestBearing", "GPSTrack", "GPSSpeed", "GPSHPositioningError",
        "GPSDOP", "GPSLatitude", "GPSLongitude", "GPSTimeStamp"};
    for (const auto& [name, table] : codeTables()) out.insert(name);
    return out;
  }();
  return names;
}

}  // namespace

std::string exifFieldLabel(std::string_view name) {
  if (name == "ISOSpeed") return "ISO";
  if (isUnnamedTag(name)) return std::string(name);
  if (name.substr(0, 3) == "GPS") name.remove_prefix(3);
  // Each pass scans left to right and goes on after each match, as a global
  // regular-expression replacement does.
  std::string words;
  for (std::size_t i = 0; i < name.size();) {
    if (i + 1 < name.size() && isLowerOrDigit(name[i]) && isUpper(name[i + 1])) {
      words += name[i];
      words += ' ';
      words += name[i + 1];
      i += 2;
    } else {
      words += name[i++];
    }
  }
  std::string label;
  for (std::size_t i = 0; i < words.size();) {
    if (i + 2 < words.size() && isUpper(words[i]) && isUpper(words[i + 1]) && isLower(words[i + 2])) {
      label += words[i];
      label += ' ';
      label.append(words, i + 1, 2);
      i += 3;
    } else {
      label += words[i++];
    }
  }
  return replaceAll(std::move(label), "F Number", "F-Number");
}

ExifSection exifSectionOf(std::string_view name) {
  const auto& sections = sectionsByName();
  const auto found = sections.find(name);
  return found == sections.end() ? ExifSection::other : found->second;
}

std::string formatExifNumber(double x) {
  if (!std::isfinite(x)) throw PhotoExifError(PhotoExifErrorKind::invalidNumber, "a shown number is not finite");
  if (x == std::round(x)) return integerText(x);
  const int decimals = std::fabs(x) >= 10 ? 1 : 2;
  std::string text = fixedHalfUp(x, decimals);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  if (text == "-0") text = "0";
  return text;
}

std::optional<std::string> exifBytesAsText(const ExifValue& value) {
  if (value.count() == 0 || value.count() > 64) return std::nullopt;
  std::string text;
  for (std::size_t i = 0; i < value.count(); ++i) {
    double byte = value.type() == ExifValueType::undefined ? value.bytes()[i] : value.toReal(i);
    if (!std::isfinite(byte)) return std::nullopt;
    byte = std::trunc(byte);
    if (byte == 0) continue;
    if (byte < 32 || byte > 126) return std::nullopt;
    text += static_cast<char>(byte);
  }
  const std::string_view trimmed = trimmedAscii(text);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

std::string exifCodeName(std::int64_t code, const std::map<std::int64_t, std::string_view>& table) {
  const auto found = table.find(code);
  return found == table.end() ? std::to_string(code) : std::string(found->second);
}

std::optional<double> gpsDegrees(const ExifValue* value, const std::optional<std::string>& reference) {
  if (value == nullptr || value->count() < 3) return std::nullopt;
  double degrees = value->toReal(0) + value->toReal(1) / 60 + value->toReal(2) / 3600;
  const std::string referenceText = reference.value_or("");
  const std::string_view ref = trimmedAscii(referenceText);
  if (!ref.empty() && (ref.front() == 'S' || ref.front() == 's' || ref.front() == 'W' || ref.front() == 'w')) {
    degrees = -degrees;
  }
  return degrees;
}

double apexPowerOfTwo(double x) { return std::exp2(x); }

std::optional<std::string> formatExifValue(std::string_view name, const ExifValue& value) {
  if (namedTags().contains(name) && value.count() == 0) return std::nullopt;
  const auto real = [&value] { return value.toReal(0); };
  const auto number = [&value] { return formatExifNumber(value.toReal(0)); };

  if (name == "ExposureTime") {
    const double x = real();
    if (!(x > 0)) return std::nullopt;
    if (x >= 1) return formatExifNumber(x) + " s";
    return "1/" + integerText(std::round(1 / x)) + " s";
  }
  if (name == "FNumber") return "f/" + number();
  if (name == "FocalLength") return number() + " mm";
  if (name == "FocalLengthIn35mmFilm") return std::to_string(value.toInteger(0)) + " mm";
  if (name == "ExposureBiasValue") return std::string(real() > 0 ? "+" : "") + number() + " EV";
  if (const auto table = codeTables().find(name); table != codeTables().end()) {
    return exifCodeName(value.toInteger(0), table->second);
  }
  if (name == "Flash") {
    const std::int64_t n = value.toInteger(0);
    return std::string((n & 1) != 0 ? "Fired (" : "Did not fire (") + std::to_string(n) + ")";
  }
  if (name == "ShutterSpeedValue" || name == "ApertureValue" || name == "BrightnessValue" ||
      name == "MaxApertureValue") {
    return number() + " (APEX)";
  }
  if (name == "ExifVersion" || name == "FlashpixVersion" || name == "InteroperabilityVersion") {
    return exifBytesAsText(value);
  }
  if (name == "GPSLatitude" || name == "GPSLongitude") {
    if (value.count() < 3) return std::nullopt;
    return formatExifNumber(value.toReal(0)) + "° " + formatExifNumber(value.toReal(1)) + "′ " +
           formatExifNumber(value.toReal(2)) + "″";
  }
  if (name == "GPSAltitude") return number() + " m";
  if (name == "GPSAltitudeRef") return value.toInteger(0) == 1 ? "Below sea level" : "Above sea level";
  if (name == "GPSTimeStamp") {
    if (value.count() < 3) return std::nullopt;
    return twoDigits(value.toReal(0)) + ":" + twoDigits(value.toReal(1)) + ":" + twoDigits(value.toReal(2)) + " UTC";
  }
  if (name == "GPSImgDirection" || name == "GPSDestBearing" || name == "GPSTrack") return number() + "°";
  if (name == "GPSSpeed" || name == "GPSHPositioningError" || name == "GPSDOP") return number();

  switch (value.type()) {
    case ExifValueType::ascii: {
      std::string text = value.text();
      std::erase(text, '\0');
      return std::string(trimmedAscii(text));
    }
    case ExifValueType::rational:
    case ExifValueType::sRational: {
      std::string text;
      for (std::size_t i = 0; i < value.count() && i < 8; ++i) {
        if (i > 0) text += ", ";
        text += formatExifNumber(value.toReal(i));
      }
      return text;
    }
    case ExifValueType::undefined:
      return exifBytesAsText(value);
    default: {
      std::string text = value.text();
      if (text.size() > 120) return std::nullopt;
      return text;
    }
  }
}

}  // namespace orvane::common::photo
