/*
 * Turns one stored marker or plan record into the JSON document the importer writes, or into
 * nothing when the record has no usable position. The typed reads hand over each property as an
 * optional, so one that reads as none mostly leaves its key out, while a few keys get a default.
 * Plain numbers, texts and flags of a plan are renamed through the KeyRow tables; positions go
 * through readMobilePointPair, which gives both coordinate systems at once. A plan nests three
 * sections built by helpers, a marker fills one flat object. Keys keep insertion order, so the
 * order of statements is the order in the output.
 */
#include "user_data/mobile_import/core/mobile_record_conversion.h"

#include <cmath>
#include <utility>

#include "common/geo/map_datum.h"
#include "user_data/mobile_import/core/mobile_record_fields.h"

namespace orvane::user_data {

namespace {

using Json = nlohmann::ordered_json;

// Halves round away from zero, and scale is a power of ten: with 1e2, 3.14159 becomes 314.159,
// then 314, then 3.14.
double rounded(double value, double scale) { return std::round(value * scale) / scale; }
// Six decimals of a degree are about 0.11 m of latitude, so rounding a position this way moves it
// by a few centimetres at most.
double round6(double value) { return rounded(value, 1e6); }
double round2(double value) { return rounded(value, 1e2); }

// One renaming: source is the property name in the record's layout, target the key in the
// document.
struct KeyRow {
  const char* source;
  const char* target;
};

// A row needs no type, because copyNumbers takes it from the layout. sceneHeight is listed here
// and again in kEphemerisRows as subjectHeight, so one stored value lands in both sections.
constexpr KeyRow kToolsRows[] = {
    {"toolsMode", "mode"},
    {"aperture", "aperture"},
    {"shutterSpeed", "shutterSpeed"},
    {"shutterSpeedBefore", "shutterSpeedBefore"},
    {"iso", "ISO"},
    {"centerBearing", "centerBearing"},
    {"centerElevation", "centerElevation"},
    {"horizontalAngleOfView", "horizontalAngleOfView"},
    {"focusDistance", "focusDistance"},
    {"dofDisplay", "dofDisplay"},
    {"panoramaCenterBearing", "panoramaCenterBearing"},
    {"panoramaHorizontalAngleOfView", "panoramaHorizontalAngleOfView"},
    {"droneType", "droneType"},
    {"cameraHeight", "cameraHeightAdjustment"},
    {"sceneHeight", "sceneHeight"},
};

// Row order becomes key order in the section. A target must not be used twice, since the later row
// would overwrite the value of the earlier one.
constexpr KeyRow kEphemerisRows[] = {
    {"ephemerisMode", "ephemerisMode"},
    {"finderMode", "finderMode"},
    {"finderElevation", "elevationValue"},
    {"finderElevationError", "elevationError"},
    {"finderAzimuth", "azimuthValue"},
    {"finderAzimuthError", "azimuthError"},
    {"finderStartDate", "finderStartDate"},
    {"finderEndDate", "finderEndDate"},
    {"alignmentTarget", "alignmentTarget"},
    {"alignmentPosition", "alignmentPosition"},
    {"alignmentMaxElevation", "alignmentMaxElevation"},
    {"filterVisibility", "alignmentFilterVisibility"},
    {"sliderMode", "sliderMode"},
    {"timeZoneOffset", "timeZoneOffset"},
    {"startrailStartTime", "startingTime"},
    {"startrailEndTime", "endingTime"},
    {"avoidStarTrailRule", "avoidStarTrailRule"},
    {"timelapseDuration", "timelapseDuration"},
    {"timelapseInterval", "timelapseInterval"},
    {"timelapseClipLength", "timelapseClipLength"},
    {"timelapseFrameRate", "timelapseFrameRate"},
    {"timelapseNumberOfShots", "timelapseNumberOfShots"},
    {"timelapseSizePerShot", "timelapseSizePerShot"},
    {"timelapseStartTime", "timelapseStartingTime"},
    {"timelapseEndTime", "timelapseEndingTime"},
    {"timelapseStartAzimuth", "timelapseStartingAzimuth"},
    {"timelapseEndAzimuth", "timelapseEndingAzimuth"},
    {"timelapseStartElevation", "timelapseStartingElevation"},
    {"timelapseEndElevation", "timelapseEndingElevation"},
    {"timelapseStartFocalLength", "timelapseStartingFocalLength"},
    {"timelapseEndFocalLength", "timelapseEndingFocalLength"},
    {"sequenceObject", "sequenceObject"},
    {"sequenceInterval", "sequenceInterval"},
    {"sequenceTime", "sequenceTime"},
    {"exposureMode", "exposureMode"},
    {"exposureAdjusting", "exposureAdjusting"},
    {"exposureValue", "exposureValue"},
    {"exposureCompensation", "exposureCompensation"},
    {"exposureFilter2", "exposureFilter"},
    {"exposureCloud", "exposureCloud"},
    {"exposureSubject", "exposureSubject"},
    {"darkSkyUnit", "darkSkyUnit"},
    {"lightPriority", "lightPriority"},
    {"sceneHeight", "subjectHeight"},
    {"solarIndex", "eclipseSolarIndex"},
    {"lunarIndex", "eclipseLunarIndex"},
    {"yearPeriod", "eclipseYearPeriod"},
    {"eclipseType", "eclipseFilterType"},
    {"filterVisible", "eclipseFilterVisible"},
    {"filterWeekdays", "filterWeekdays"},
    {"filterMoonPhases", "filterMoonPhases"},
    {"filterMoonPositions", "filterMoonPositions"},
    {"filterMoonMwcGaps", "filterMoonMwcGaps"},
    {"filterHours", "filterHours"},
    {"filterCelestial", "filterCelestial"},
    {"filterAzimuth", "filterAzimuth"},
    {"filterAltitude", "filterAltitude"},
    {"lowCloudsHeight", "cloudLowCloudsHeight"},
    {"mediumCloudsHeight", "cloudMediumCloudsHeight"},
    {"highCloudsHeight", "cloudHighCloudsHeight"},
    {"cloudsCover", "cloudCover"},
};

// These go through the string read, where an empty text counts as none, so no key ever holds an
// empty string from here.
constexpr KeyRow kEphemerisTexts[] = {
    {"ephemerisName", "ephemerisName"}, {"starName", "starName"},     {"meteorShower", "meteorShowerName"},
    {"siteName", "tideSiteName"},       {"timezoneID", "timeZoneID"},
};

// Flags copied only when stored true, and those copied only when stored false.
constexpr KeyRow kTrueFlags[] = {
    {"exposureFilterEnabled", "exposureFilterEnabled"},
    {"exposureShowEquivalentExposure", "exposureShowEquivalent"},
    {"isSouth", "south"},
    {"moreYear", "eclipseFilterMoreYear"},
};
constexpr KeyRow kFalseFlags[] = {{"showStartrail", "starTrail"}, {"showTideSites", "showTideSites"}};

// N is deduced from the array, so a new row is picked up without a count to maintain. The layout
// pointer is used directly and must not be null; in the converters that holds, because a record
// without a layout yields no position and they return before any section is built.
template <std::size_t N>
void copyNumbers(const MobileRecord& record, const KeyRow (&rows)[N], Json& section) {
  for (const KeyRow& row : rows) {
    const auto entry = record.layout->fields.find(row.source);
    if (entry == record.layout->fields.end()) continue;
    // Float (7) and double (8) properties are rounded, which also hides the noise of widening: a
    // float 0.1 reads as 0.10000000149 and is written as 0.1. The other codes stay JSON integers,
    // and a string property reads as none there and is left out.
    if (entry->second.typeCode == 7 || entry->second.typeCode == 8) {
      if (const auto value = mobileRecordDouble(record, row.source)) section[row.target] = round6(*value);
    } else if (const auto value = mobileRecordInt(record, row.source)) {
      section[row.target] = *value;
    }
  }
}

// The keys come as lat, lng, latW, lngW, whereas readMobilePointPair takes its names as lat, latW,
// lng, lngW. They are all plain strings, so the compiler does not notice a swap.
void putPair(Json& section, const MobilePointPair& pair, const char* lat, const char* lng, const char* latW,
             const char* lngW) {
  section[lat] = round6(pair.display.latitude);
  section[lng] = round6(pair.display.longitude);
  section[latW] = round6(pair.wgs.latitude);
  section[lngW] = round6(pair.wgs.longitude);
}

// Stored false and not stored both leave the key out, so a reader of the document has to take a
// missing key as false.
void putTrue(Json& document, const MobileRecord& record, const char* source, const char* target) {
  if (mobileRecordBool(record, source).value_or(false)) document[target] = true;
}

Json mapSection(const MobileRecord& record, const MobilePointPair& centre) {
  Json map = Json::object();
  putPair(map, centre, "lat", "lng", "latW", "lngW");
  // A zoom of -1 counts as unset, while 0 is a value and is written. 14.256 is stored as 14.26.
  if (const auto zoom = mobileRecordDouble(record, "zoom"); zoom && *zoom != -1) map["zoom"] = round2(*zoom);
  // Zero means north up and is left out. The test looks at the unrounded value, so a bearing of
  // 0.001 still writes the key, with 0.0.
  if (const auto bearing = mobileRecordDouble(record, "bearing"); bearing && *bearing != 0) {
    map["bearing"] = round2(*bearing);
  }
  if (const auto tilt = mobileRecordDouble(record, "tilt"); tilt && *tilt != 0) map["tilt"] = round2(*tilt);
  return map;
}

Json toolsSection(const MobileRecord& record) {
  Json tools = Json::object();
  copyNumbers(record, kToolsRows, tools);
  putTrue(tools, record, "cameraOrientation", "cameraOrientation");
  if (auto picture = mobileRecordString(record, "scenePicturePath")) tools["scenePicture"] = std::move(*picture);
  // The lock flag is written only together with its point, and a point whose flag is not stored
  // counts as locked. The scene point below follows the same rule.
  if (const auto camera = readMobilePointPair(record, "cameraLat", "cameraLatW", "cameraLng", "cameraLngW")) {
    putPair(tools, *camera, "lat1", "lng1", "lat1W", "lng1W");
    tools["pointLocked"] = mobileRecordBool(record, "cameraLocked").value_or(true);
  }
  if (const auto scene = readMobilePointPair(record, "sceneLat", "sceneLatW", "sceneLng", "sceneLngW")) {
    putPair(tools, *scene, "lat2", "lng2", "lat2W", "lng2W");
    tools["secondPointLocked"] = mobileRecordBool(record, "sceneLocked").value_or(true);
  }
  return tools;
}

Json ephemerisSection(const MobileRecord& record) {
  Json ephemeris = Json::object();
  copyNumbers(record, kEphemerisRows, ephemeris);
  for (const KeyRow& row : kEphemerisTexts) {
    if (auto text = mobileRecordString(record, row.source)) ephemeris[row.target] = std::move(*text);
  }
  for (const KeyRow& row : kTrueFlags) putTrue(ephemeris, record, row.source, row.target);
  for (const KeyRow& row : kFalseFlags) {
    // Comparing the optional itself with false holds only for a stored false; an empty optional is
    // unequal to it, so a missing flag writes nothing. Using value_or(false) here would turn every
    // missing flag into a written false.
    if (mobileRecordBool(record, row.source) == false) ephemeris[row.target] = false;
  }
  // The two keys exclude each other: with autoUpdate on, a stored currentTime is dropped, and
  // otherwise the time is kept when there is one.
  if (mobileRecordBool(record, "autoUpdate").value_or(false)) {
    ephemeris["autoUpdateTime"] = true;
  } else if (const auto time = mobileRecordInt(record, "currentTime")) {
    ephemeris["currentTime"] = *time;
  }
  return ephemeris;
}

}  // namespace

std::optional<common::GeoPoint> readMobilePoint(const MobileRecord& record, std::string_view latitude,
                                                std::string_view longitude) {
  const auto lat = mobileRecordDouble(record, latitude);
  const auto lng = mobileRecordDouble(record, longitude);
  if (!lat || !lng) return std::nullopt;
  // Both have to be zero for the point to count as unset, so a place on the equator such as (0,
  // 32.5) is kept. The limits below are inclusive, and the double read has already dropped NaN and
  // infinity, so the comparisons see finite numbers only.
  if (*lat == 0 && *lng == 0) return std::nullopt;
  if (std::fabs(*lat) > 90 || std::fabs(*lng) > 180) return std::nullopt;
  return common::GeoPoint{*lat, *lng};
}

// Each system is read and checked as a whole, so a latitude of one is never combined with a
// longitude of the other. If one coordinate of a system is missing or out of range, that whole
// point is derived from the other system. When both are usable, both are kept as stored.
std::optional<MobilePointPair> readMobilePointPair(const MobileRecord& record, std::string_view displayLatitude,
                                                   std::string_view wgsLatitude, std::string_view displayLongitude,
                                                   std::string_view wgsLongitude) {
  const auto display = readMobilePoint(record, displayLatitude, displayLongitude);
  const auto wgs = readMobilePoint(record, wgsLatitude, wgsLongitude);
  // After this test at least one point is set, which is what makes the dereferences in the next
  // two lines valid.
  if (!display && !wgs) return std::nullopt;
  if (!wgs) return MobilePointPair{*display, common::gcj02ToWgs84(*display)};
  if (!display) return MobilePointPair{common::wgs84ToGcj02(*wgs), *wgs};
  return MobilePointPair{*display, *wgs};
}

// Position comes first, since a marker without one is not converted at all. Title, icon and the
// three viewfinder keys are written for each marker, with an empty text, 0 or false as their
// default; the remaining properties appear only when they hold something.
std::optional<MobileMarkerConversion> convertMobileMarker(const MobileRecord& record) {
  const auto pair = readMobilePointPair(record, "lat", "latW", "lng", "lngW");
  if (!pair) return std::nullopt;
  Json document = Json::object();
  document["title"] = mobileRecordString(record, "name").value_or("");
  putPair(document, *pair, "lat", "lng", "latW", "lngW");
  document["icon"] = mobileRecordInt(record, "iconID").value_or(0);
  if (auto tags = mobileRecordString(record, "tags")) document["tags"] = std::move(*tags);
  if (auto description = mobileRecordString(record, "desc")) document["description"] = std::move(*description);
  putTrue(document, record, "showNameOnMap", "showNameOnMap");
  // Lengths are millimetres there, metres here.
  for (const auto& [source, target] : {std::pair{"height", "height"}, {"width", "width"}, {"heightAbove", "bottomHeight"}}) {
    // Zero counts as not set. The quotient is not rounded: 1750 is written as 1.75.
    if (const auto value = mobileRecordDouble(record, source); value && *value != 0) document[target] = *value / 1000;
  }
  putTrue(document, record, "fromSeaLevel", "fromSeaLevel");
  // The other model keys depend on this one: without a model name, a stored rotation or import
  // flag is ignored.
  if (auto model = mobileRecordString(record, "model")) {
    document["model"] = std::move(*model);
    document["modelImported"] = mobileRecordBool(record, "modelImported").value_or(false);
    if (const auto rotate = mobileRecordDouble(record, "modelRotate"); rotate && *rotate != 0) {
      document["modelRotate"] = *rotate;
    }
    putTrue(document, record, "modelSkipOrigin", "modelSkipOrigin");
  }
  // Each of the three flags feeds two keys: the first is written whether true or false, the second
  // only when true.
  const bool showMarker = mobileRecordBool(record, "showMarker").value_or(false);
  document["showInViewfinder"] = showMarker;
  if (showMarker) document["showMarker"] = true;
  const bool showName = mobileRecordBool(record, "showName").value_or(false);
  document["showNameInViewfinder"] = showName;
  if (showName) document["showName"] = true;
  const bool showGround = mobileRecordBool(record, "showGround").value_or(false);
  document["showGroundContour"] = showGround;
  if (showGround) document["showGround"] = true;
  // A rating of 0 and a missing one both leave the key out.
  for (const auto& [source, target] : {std::pair{"r1", "scenic"}, {"r2", "photographic"}, {"r3", "road"},
                                       {"r4", "trail"}, {"r5", "protection"}, {"r6", "permit"}}) {
    if (const auto rating = mobileRecordInt(record, source).value_or(0); rating != 0) document[target] = rating;
  }
  // The WGS-84 point is returned unrounded, unlike its six-decimal copy in the document. The sid
  // can be none, and the document does not contain it, so the caller has to pass it along
  // separately.
  return MobileMarkerConversion{mobileRecordString(record, "sid"), pair->wgs, std::move(document),
                                splitMobilePictureList(mobileRecordString(record, "pictures"))};
}

std::optional<MobilePlanConversion> convertMobilePlan(const MobileRecord& record) {
  const auto centre = readMobilePointPair(record, "centerLat", "centerLatW", "centerLng", "centerLngW");
  if (!centre) return std::nullopt;
  Json document = Json::object();
  // displayTitle wins over title. An empty text reads as none, so an empty displayTitle falls back
  // too; when both are empty, the document gets no title key.
  auto title = mobileRecordString(record, "displayTitle");
  if (!title) title = mobileRecordString(record, "title");
  if (title) document["title"] = *title;
  auto parentSid = mobileRecordString(record, "parentSid");
  // Copied rather than moved, because the same value is still needed for the returned conversion,
  // where its absence marks a folder.
  if (parentSid) document["parentSid"] = *parentSid;
  if (auto tags = mobileRecordString(record, "tags")) document["tags"] = std::move(*tags);
  if (auto description = mobileRecordString(record, "desc")) document["description"] = std::move(*description);
  // The three sections are present in each plan document; tools and ephemeris are empty objects
  // when the record stores nothing for them.
  document["map"] = mapSection(record, *centre);
  document["tools"] = toolsSection(record);
  document["ephemeris"] = ephemerisSection(record);
  return MobilePlanConversion{mobileRecordString(record, "sid"), std::move(parentSid), std::move(document)};
}

}  // namespace orvane::user_data
