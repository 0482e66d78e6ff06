/*
 * Builds and adjusts the settings of a simulated drone shot, and converts drone presets to and
 * from JSON. A shot starts from the stored camera preferences and the view's angles, is switched
 * to a picked preset by fitAerialSettingsToPreset, brought within that preset's limits by
 * normalizeAerialSettings, and turned back into view angles for the preview. Presets come from
 * parseDronePreset or customDronePreset, and the small tables at the top tie enum members to their
 * JSON names in both directions. Nothing here is kept between calls: functions take values and
 * return changed copies.
 */
#include "viewfinder/page/core/aerial_shot_settings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "base/angle_math.h"
#include "base/text_trim.h"

namespace orvane::viewfinder {
namespace {

// Read in both directions, by memberNamed and nameOf, so a new projection needs a row here;
// without one its name comes out empty and its text is read as rectilinear.
constexpr std::array<std::pair<AerialOutputProjection, std::string_view>, 7> kProjections{{
    {AerialOutputProjection::equirectangular, "equirectangular"},
    {AerialOutputProjection::cylindrical, "cylindrical"},
    {AerialOutputProjection::mercator, "mercator"},
    {AerialOutputProjection::rectilinear, "rectilinear"},
    {AerialOutputProjection::fisheye, "fisheye"},
    {AerialOutputProjection::stereographic, "stereographic"},
    {AerialOutputProjection::littlePlanet, "littlePlanet"},
}};

// Brands carry a second name for display, so they don't fit the pair tables and have lookups of
// their own.
struct BrandNames {
  AerialDroneBrand brand;
  std::string_view name;
  std::string_view displayName;
};
constexpr std::array<BrandNames, 8> kBrands{{
    {AerialDroneBrand::dji, "dji", "DJI"},
    {AerialDroneBrand::autel, "autel", "Autel"},
    {AerialDroneBrand::skydio, "skydio", "Skydio"},
    {AerialDroneBrand::parrot, "parrot", "Parrot"},
    {AerialDroneBrand::potensic, "potensic", "Potensic"},
    {AerialDroneBrand::hoverAir, "hoverAir", "HoverAir"},
    {AerialDroneBrand::antigravity, "antigravity", "Antigravity"},
    {AerialDroneBrand::custom, "custom", ""},
}};

constexpr std::array<std::pair<AerialDroneCategory, std::string_view>, 4> kCategories{{
    {AerialDroneCategory::consumer, "consumer"},
    {AerialDroneCategory::fpv, "fpv"},
    {AerialDroneCategory::threeSixty, "threeSixty"},
    {AerialDroneCategory::enterprise, "enterprise"},
}};

constexpr std::array<std::pair<AerialPortraitSupport, std::string_view>, 4> kPortraitSupports{{
    {AerialPortraitSupport::none, "none"},
    {AerialPortraitSupport::croppedVideo, "croppedVideo"},
    {AerialPortraitSupport::rotatingCamera, "rotatingCamera"},
    {AerialPortraitSupport::infinityGimbal, "infinityGimbal"},
}};

// Names must match exactly, including case: "FPV" does not find "fpv".
template <typename Enum, std::size_t N>
std::optional<Enum> memberNamed(const std::array<std::pair<Enum, std::string_view>, N>& table, std::string_view name) {
  for (const auto& [member, memberName] : table) {
    if (memberName == name) return member;
  }
  return std::nullopt;
}

// The returned view points at a string literal of the table, so it stays valid after the call.
template <typename Enum, std::size_t N>
std::string_view nameOf(const std::array<std::pair<Enum, std::string_view>, N>& table, Enum member) {
  for (const auto& [candidate, name] : table) {
    if (candidate == member) return name;
  }
  return {};
}

// A list of exactly three gears, each speed above 0; anything else: none.
std::vector<FlightSpeeds> gearSpeedsFromJson(const nlohmann::json& json) {
  // One bad gear discards the whole list rather than leaving a gap. The empty result makes
  // flightSpeedsFor use its default table, as that takes only lists of three.
  if (!json.is_array() || json.size() != 3) return {};
  std::vector<FlightSpeeds> speeds;
  for (const nlohmann::json& gear : json) {
    if (!gear.is_object()) return {};
    std::array<double, 4> values{};
    const std::array<const char*, 4> keys{"horizontalMs", "ascentMs", "descentMs", "yawDegPerSecond"};
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const auto value = gear.find(keys[i]);
      // The type test comes before get, which throws for a value that is not a number. The negated
      // comparison turns away NaN as well as zero and negative speeds.
      if (value == gear.end() || !value->is_number() || !(value->get<double>() > 0)) return {};
      values[i] = value->get<double>();
    }
    // The key order above has to match the field order of FlightSpeeds, as the values are placed
    // by position.
    speeds.push_back({values[0], values[1], values[2], values[3]});
  }
  return speeds;
}

// A missing key, a value that is not text and an unknown name all end in the fallback, so these
// fields can't make a preset fail to load.
template <typename Enum>
Enum enumOrDefault(const nlohmann::json& json, const char* key, std::optional<Enum> (*lookup)(std::string_view),
                   Enum fallback) {
  const auto value = json.find(key);
  if (value == json.end() || !value->is_string()) return fallback;
  // The temporary string lives until the end of this statement, long enough for the lookup, which
  // returns an enum member and keeps no view of it.
  return lookup(value->get<std::string>()).value_or(fallback);
}

std::optional<AerialDroneBrand> brandNamed(std::string_view name) {
  for (const BrandNames& entry : kBrands) {
    if (entry.name == name) return entry.brand;
  }
  return std::nullopt;
}
std::optional<AerialDroneCategory> categoryNamed(std::string_view name) { return memberNamed(kCategories, name); }
std::optional<AerialPortraitSupport> portraitSupportNamed(std::string_view name) {
  return memberNamed(kPortraitSupports, name);
}

}  // namespace

std::string_view aerialOutputProjectionName(AerialOutputProjection projection) { return nameOf(kProjections, projection); }

AerialOutputProjection aerialOutputProjectionFromName(std::string_view name) {
  return memberNamed(kProjections, name).value_or(AerialOutputProjection::rectilinear);
}

bool usesFisheyeLens(AerialOutputProjection projection) {
  return projection == AerialOutputProjection::fisheye || projection == AerialOutputProjection::stereographic ||
         projection == AerialOutputProjection::littlePlanet;
}

double aerialHeadingDeg(double yawRad) { return base::normalizeDegrees(base::toDegrees(yawRad)); }

// The view's pitch is negative below the horizon and the gimbal's is positive, hence the minus:
// -0.5 rad gives about 28.6 degrees, while a view above the horizon gives 0.
double aerialGimbalPitchDeg(double pitchRad) { return std::clamp(-base::toDegrees(pitchRad), 0.0, 90.0); }

AerialShotSettings defaultAerialShotSettings(const AerialCameraPrefs& prefs, double yawRad, double pitchRad) {
  // Designated initialisers must follow the order in which the struct declares its fields, so a
  // field moved there has to move here too.
  return {.presetId = prefs.presetId,
          .focalMm = prefs.focalMm,
          .heightM = 120,
          .portrait = prefs.portrait,
          .headingDeg = aerialHeadingDeg(yawRad),
          .gimbalPitchDeg = aerialGimbalPitchDeg(pitchRad),
          .rollDeg = 0,
          .shotMode = AerialShotMode::single,
          .overlapPercent = prefs.overlapPercent,
          .projection = prefs.projection,
          .version = 1};
}

AerialShotSettings aerialShotSettingsOrDefault(const std::optional<AerialShotSettings>& held,
                                               const AerialCameraPrefs& prefs, double yawRad, double pitchRad) {
  // A held shot is returned untouched; the preferences and angles count only when there is none.
  return held ? *held : defaultAerialShotSettings(prefs, yawRad, pitchRad);
}

// Undoes the sign change of aerialGimbalPitchDeg: 90 straight down becomes -π/2. The roll is only
// converted, neither wrapped nor clamped, so 400 degrees stays more than a full turn.
AerialViewAngles aerialPreviewAngles(const AerialShotSettings& settings) {
  return {base::toRadians(base::normalizeDegrees(settings.headingDeg)),
          -base::toRadians(std::clamp(settings.gimbalPitchDeg, 0.0, 90.0)), base::toRadians(settings.rollDeg)};
}

std::string_view droneBrandName(AerialDroneBrand brand) {
  for (const BrandNames& entry : kBrands) {
    if (entry.brand == brand) return entry.name;
  }
  return {};
}

std::string_view droneBrandDisplayName(AerialDroneBrand brand) {
  for (const BrandNames& entry : kBrands) {
    if (entry.brand == brand) return entry.displayName;
  }
  return {};
}

std::string_view droneCategoryName(AerialDroneCategory category) { return nameOf(kCategories, category); }
std::string_view portraitSupportName(AerialPortraitSupport support) { return nameOf(kPortraitSupports, support); }

// The empty speeds lead flightSpeedsFor to its default table. A preset with this id can't come
// from JSON, because parseDronePreset refuses it.
DronePreset customDronePreset() {
  return {.presetId = kCustomDronePresetId,
          .label = "Custom",
          .focalOptions35mm = {16, 20, 24, 28, 35, 50, 70, 85, 100, 166},
          .portraitSupport = AerialPortraitSupport::rotatingCamera,
          .brand = AerialDroneBrand::custom,
          .category = AerialDroneCategory::consumer,
          .speeds = {},
          .enabled = true,
          .sortOrder = 9999};
}

nlohmann::ordered_json dronePresetToJson(const DronePreset& preset) {
  // The ordered type writes keys as they are inserted, so the order of the statements below is the
  // order of the output; the plain json type would sort them by name.
  nlohmann::ordered_json json;
  json["presetId"] = preset.presetId;
  json["brand"] = droneBrandName(preset.brand);
  json["category"] = droneCategoryName(preset.category);
  json["label"] = preset.label;
  json["focalOptions35mm"] = preset.focalOptions35mm;
  json["portraitSupport"] = portraitSupportName(preset.portraitSupport);
  // Leaving the key out reads back as the same empty list.
  if (!preset.speeds.empty()) {
    nlohmann::ordered_json speeds = nlohmann::ordered_json::array();
    for (const FlightSpeeds& gear : preset.speeds) {
      nlohmann::ordered_json entry;
      entry["horizontalMs"] = gear.horizontalMs;
      entry["ascentMs"] = gear.ascentMs;
      entry["descentMs"] = gear.descentMs;
      entry["yawDegPerSecond"] = gear.yawDegPerSecond;
      speeds.push_back(std::move(entry));
    }
    json["speeds"] = std::move(speeds);
  }
  json["enabled"] = preset.enabled;
  json["sortOrder"] = preset.sortOrder;
  return json;
}

// The id, the label and the focal lengths decide whether there is a preset at all, and each
// returns none when unusable. The fields after them fall back to a default instead.
std::optional<DronePreset> parseDronePreset(const nlohmann::json& json) {
  if (!json.is_object()) return std::nullopt;
  const auto id = json.find("presetId");
  // The order of the tests matters: find may return the end, and reading a string from another
  // type throws, so each test guards the next.
  if (id == json.end() || !id->is_string() || id->get<std::string>().empty() ||
      id->get<std::string>() == kCustomDronePresetId) {
    return std::nullopt;
  }
  const auto label = json.find("label");
  if (label == json.end() || !label->is_string()) return std::nullopt;
  const std::string labelText = label->get<std::string>();
  if (base::trimmedText(labelText).empty()) return std::nullopt;
  DronePreset preset;
  preset.presetId = id->get<std::string>();
  preset.label = std::string(base::trimmedText(labelText));
  if (const auto focals = json.find("focalOptions35mm"); focals != json.end() && focals->is_array()) {
    for (const nlohmann::json& focal : *focals) {
      // Both limits are exclusive and the order is kept: 24, 0, "x", 2000, 70 gives 24 and 70,
      // with 24 as the focal length a pick starts from.
      if (focal.is_number() && focal.get<double>() > 0 && focal.get<double>() < 2000) {
        preset.focalOptions35mm.push_back(focal.get<double>());
      }
    }
  }
  // Thanks to this, a parsed preset never makes fitAerialSettingsToPreset throw.
  if (preset.focalOptions35mm.empty()) return std::nullopt;
  // The fallback differs from the default in DronePreset: a row without a brand becomes dji, not
  // custom.
  preset.brand = enumOrDefault<AerialDroneBrand>(json, "brand", brandNamed, AerialDroneBrand::dji);
  preset.category = enumOrDefault<AerialDroneCategory>(json, "category", categoryNamed, AerialDroneCategory::consumer);
  preset.portraitSupport =
      enumOrDefault<AerialPortraitSupport>(json, "portraitSupport", portraitSupportNamed, AerialPortraitSupport::none);
  // Speeds that can't be used leave the list empty and do not reject the preset.
  if (const auto speeds = json.find("speeds"); speeds != json.end()) preset.speeds = gearSpeedsFromJson(*speeds);
  const auto enabled = json.find("enabled");
  // Only a JSON false disables; 0, null or the text "false" leaves the preset enabled.
  preset.enabled = !(enabled != json.end() && enabled->is_boolean() && !enabled->get<bool>());
  const auto sortOrder = json.find("sortOrder");
  // Truncated toward zero, as a whole number is read from a real.
  preset.sortOrder = sortOrder != json.end() && sortOrder->is_number() ? static_cast<int>(sortOrder->get<double>()) : 0;
  return preset;
}

bool presetSupportsRoll(const DronePreset& preset) {
  // The id has to be tested too, since the user's own drone is listed with a rotating camera,
  // which alone would not allow roll.
  return preset.portraitSupport == AerialPortraitSupport::infinityGimbal || preset.presetId == kCustomDronePresetId;
}

bool presetKeepsPortrait(const DronePreset& preset) {
  return preset.portraitSupport == AerialPortraitSupport::rotatingCamera ||
         preset.portraitSupport == AerialPortraitSupport::infinityGimbal;
}

// Gives -40..400 for presets that don't roll as well, so ask presetSupportsRoll first, as
// normalizeAerialSettings does.
AerialRollRange aerialRollRange(std::string_view presetId) {
  return presetId == kCustomDronePresetId ? AerialRollRange{0, 360} : AerialRollRange{-40, 400};
}

// An unknown id quietly gives the first preset, so a caller that must know whether the id was
// found has to compare the id of the result.
std::optional<DronePreset> findDronePreset(const std::vector<DronePreset>& presets, std::string_view presetId) {
  const auto it = std::find_if(presets.begin(), presets.end(), [&](const DronePreset& p) { return p.presetId == presetId; });
  if (it != presets.end()) return *it;
  if (presets.empty()) return std::nullopt;
  return presets.front();
}

std::vector<DronePreset> myDronePresets(const std::vector<std::string>& ids, const std::vector<DronePreset>& presets) {
  std::vector<DronePreset> mine;
  // An id listed twice gives its presets twice, and the order of the ids wins over that of the
  // presets.
  for (const std::string& id : ids) {
    for (const DronePreset& preset : presets) {
      if (preset.presetId == id) mine.push_back(preset);
    }
  }
  return mine;
}

std::vector<std::string> movedToFront(std::vector<std::string> ids, const std::string& id) {
  const auto it = std::find(ids.begin(), ids.end(), id);
  // Rotating only the part up to the found id keeps the others in order: a, b, c, d with c picked
  // becomes c, a, b, d. Just the first of several equal ids moves.
  if (it != ids.end()) std::rotate(ids.begin(), it, it + 1);
  return ids;
}

// The preset id and focal length are left as they are, even if they don't belong to this preset;
// switching them is the work of fitAerialSettingsToPreset.
AerialShotSettings normalizeAerialSettings(const AerialShotSettings& settings, const DronePreset& preset) {
  AerialShotSettings normal = settings;
  normal.shotMode = AerialShotMode::single;
  normal.portrait = settings.portrait && presetKeepsPortrait(preset);
  if (presetSupportsRoll(preset)) {
    const AerialRollRange range = aerialRollRange(preset.presetId);
    // A roll of 390 stays 390 on an infinity gimbal but becomes 360 on the user's own drone, and
    // -50 becomes -40 or 0.
    normal.rollDeg = std::clamp(settings.rollDeg, range.minimum, range.maximum);
  } else {
    normal.rollDeg = 0;
  }
  return normal;
}

AerialPresetError::AerialPresetError(AerialPresetErrorKind kind, const std::string& presetId)
    : std::runtime_error("drone preset \"" + presetId + "\" has no focal length"), kind_(kind) {}

AerialShotSettings fitAerialSettingsToPreset(const AerialShotSettings& settings, const DronePreset& preset) {
  // Has to come before front() below, which is undefined for an empty list. Nothing has been
  // changed when it throws, as the settings are only copied afterwards.
  if (preset.focalOptions35mm.empty()) throw AerialPresetError(AerialPresetErrorKind::noFocalOptions, preset.presetId);
  AerialShotSettings picked = settings;
  picked.presetId = preset.presetId;
  picked.focalMm = preset.focalOptions35mm.front();
  picked.portrait = settings.portrait && presetKeepsPortrait(preset);
  // The roll is carried over without a clamp: 390 taken to the user's own drone stays 390 until
  // normalizeAerialSettings brings it to 360.
  picked.rollDeg = presetSupportsRoll(preset) ? settings.rollDeg : 0;
  return picked;
}

}  // namespace orvane::viewfinder
