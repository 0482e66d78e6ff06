/*
 * Builds the CSV export of logged light meter readings along with its file name, and sizes the
 * chart that shows them. Each reading becomes one row, its numbers written by csvNumber and its
 * time by the zero-padding helpers that the file name also uses. The functions keep no state and
 * write no file themselves.
 */
#include "planning/exposure/core/light_meter_reading_log.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace orvane::planning {

// Doubles until the readings fill less than three quarters: at capacity 100, 74 readings keep it
// and 75 make it 200. The capacity must be above 0, since doubling 0 would never end the loop.
int grownChartCapacity(int capacity, std::size_t readingCount) {
  while (static_cast<double>(readingCount) >= 0.75 * capacity) capacity *= 2;
  return capacity;
}

std::string csvNumber(double value, int decimals) {
  // NaN and infinities get fixed spellings here, because printf would write them as "nan" and
  // "inf".
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (std::abs(value) >= 1e21) {
    // The shortest text that reads back as the value: "1e+21", "1.5e+300".
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    return std::string(text, result.ptr);
  }
  char text[64];
  // Below 1e21 a number has at most 21 digits before the point, so the buffer has ample room for
  // the 3 or 6 decimals used here.
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

namespace {

std::string twoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

std::string fourDigits(std::int64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%04lld", static_cast<long long>(value));
  return text;
}

// A text field in double quotes, inner quotes doubled.
std::string quoted(const std::string& text) {
  std::string field = "\"";
  for (char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  return field + "\"";
}

}  // namespace

std::string buildLightMeterCsv(const std::vector<LightMeterReading>& readings) {
  // The column names must keep the order in which the loop appends the fields. With no readings
  // this line is the whole text.
  std::string csv = "time,lux,ev100,latitude,longitude,sun_altitude,sun_azimuth,moon_altitude,moon_azimuth\n";
  for (const LightMeterReading& reading : readings) {
    const base::DateTime& t = reading.time;
    const std::string time = fourDigits(t.year()) + "-" + twoDigits(t.month()) + "-" + twoDigits(t.day()) + " " +
                             twoDigits(t.hour()) + ":" + twoDigits(t.minute()) + ":" + twoDigits(t.second());
    csv += quoted(time);
    csv += "," + csvNumber(reading.lux, 3);
    csv += "," + csvNumber(reading.ev100, 3);
    csv += "," + csvNumber(reading.latitude, 6);
    csv += "," + csvNumber(reading.longitude, 6);
    csv += "," + csvNumber(reading.sunAltitude, 3);
    csv += "," + csvNumber(reading.sunAzimuth, 3);
    csv += "," + csvNumber(reading.moonAltitude, 3);
    csv += "," + csvNumber(reading.moonAzimuth, 3);
    csv += "\n";
  }
  return csv;
}

std::string lightMeterCsvFileName(const base::DateTime& now) {
  // Fixed-width parts, largest unit first, make names sort by time. Two exports within the same
  // second get the same name.
  return "orvane_light_meter_" + fourDigits(now.year()) + twoDigits(now.month()) + twoDigits(now.day()) + "_" +
         twoDigits(now.hour()) + twoDigits(now.minute()) + twoDigits(now.second()) + ".csv";
}

}  // namespace orvane::planning
