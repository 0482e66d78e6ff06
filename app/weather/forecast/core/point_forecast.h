#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/date_time.h"

namespace orvane::weather {

// Values by variable key in the order they were added, without a map node
// per value: a forecast holds hundreds of hours of some fifty variables.
// The keys are texts that outlive the forecast (the request's variable
// lists, literals).
class ForecastVariables {
 public:
  using Entry = std::pair<std::string_view, std::optional<double>>;

  // The value of `key`; none when it is absent or has no value.
  std::optional<double> value(std::string_view key) const {
    const Entry* entry = find(key);
    return entry ? entry->second : std::nullopt;
  }
  bool contains(std::string_view key) const { return find(key) != nullptr; }
  // Replaces the value of a key already present, else appends the key.
  void set(std::string_view key, std::optional<double> value) {
    for (Entry& entry : entries_) {
      if (entry.first == key) {
        entry.second = value;
        return;
      }
    }
    entries_.emplace_back(key, value);
  }
  // Appends a key the values do not hold yet.
  void add(std::string_view key, std::optional<double> value) { entries_.emplace_back(key, value); }
  void reserve(std::size_t count) { entries_.reserve(count); }
  std::size_t size() const { return entries_.size(); }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  const Entry* find(std::string_view key) const {
    for (const Entry& entry : entries_) {
      if (entry.first == key) return &entry;
    }
    return nullptr;
  }
  std::vector<Entry> entries_;
};

// One comparison model's cloud at one hour of the three-model answer
// (percent). Layers the answer lacks are a third of the total each.
struct ModelCloud {
  double total = 0;
  double low = 0;
  double mid = 0;
  double high = 0;
  std::optional<double> precipitation{};  // mm

  friend bool operator==(const ModelCloud&, const ModelCloud&) = default;
};

struct ForecastHour;

// The link of an hour to its neighbour in the list that holds both. A copied
// or moved hour drops its links, which would point into the list it came
// from; linkForecastHours sets them on a finished list, and ForecastHours
// sets them again on its copies.
class ForecastHourLink {
 public:
  ForecastHourLink() = default;
  ForecastHourLink(const ForecastHourLink&) noexcept {}
  ForecastHourLink& operator=(const ForecastHourLink&) noexcept {
    hour_ = nullptr;
    return *this;
  }
  // The neighbour; null at the list's ends and on an unlinked hour.
  const ForecastHour* get() const { return hour_; }
  const ForecastHour* operator->() const { return hour_; }
  const ForecastHour& operator*() const { return *hour_; }
  explicit operator bool() const { return hour_ != nullptr; }

 private:
  friend void linkForecastHours(std::vector<ForecastHour>& hours);
  const ForecastHour* hour_ = nullptr;
};

// One hour of a point forecast, in the units of the service's answer
// (°C, km/h, mm, percent) except visibility (km). Numbers the answer may lack
// are optional; the cloud layers count as 0 when missing and the Sun and Moon
// values are always computed. The hour before and after are the neighbours of
// the row in PointForecast::hours.
struct ForecastHour {
  base::DateTime localTime{};  // wall clock of the place, read in the device zone
  base::DateTime time{};       // UTC instant of that wall-clock time at the place
  std::optional<int> weatherCode{};  // WMO code
  double cloudLow = 0;               // percent
  double cloudMid = 0;               // percent
  double cloudHigh = 0;              // percent
  double cloudTotal = 0;             // percent
  std::optional<double> temperature{};               // °C
  std::optional<double> dewPoint{};                  // °C
  std::optional<double> apparentTemperature{};       // °C
  std::optional<double> wetBulbTemperature{};        // °C
  std::optional<double> humidity{};                  // percent
  std::optional<double> windSpeed{};                 // km/h
  std::optional<double> windGusts{};                 // km/h
  std::optional<double> windDirection{};             // degrees, where the wind comes from
  std::optional<double> visibilityKm{};              // km
  std::optional<double> precipitationProbability{};  // percent
  std::optional<double> precipitation{};             // mm
  std::optional<double> rain{};                      // mm
  std::optional<double> showers{};                   // mm
  std::optional<double> snowfall{};                  // cm
  std::optional<double> uvIndex{};
  std::optional<double> directRadiation{};           // W/m²
  std::optional<double> cape{};                      // J/kg
  std::optional<double> convectiveInhibition{};      // J/kg
  std::optional<double> liftedIndex{};
  std::optional<double> vapourPressureDeficit{};     // kPa
  std::optional<double> freezingLevelHeight{};       // m
  std::optional<double> boundaryLayerHeight{};       // m
  std::optional<double> aerosolOpticalDepth{};
  std::optional<double> pm2_5{};                     // µg/m³
  std::optional<double> pm10{};                      // µg/m³
  std::optional<double> dust{};                      // µg/m³
  std::optional<int> usAqi{};
  // Every key of the forecast hourly list, plus the "aq_" keys when the
  // air-quality answer has this hour.
  ForecastVariables variables{};
  std::map<std::string, ModelCloud> modelClouds{};  // by comparison model id
  std::optional<double> cloudSpread{};  // largest minus smallest model total, percent
  double sunAltitude = 0;       // degrees, without refraction
  double moonAltitude = 0;      // degrees, without refraction
  double moonIllumination = 0;  // illuminated fraction, 0..1
  ForecastHourLink previous{};  // the hour before in the forecast's list
  ForecastHourLink next{};      // the hour after
  std::optional<int> seeing{};        // 7Timer seeing class
  std::optional<int> transparency{};  // 7Timer transparency class
};

// Sets previous and next of every hour along the list (the first has no
// previous, the last no next).
void linkForecastHours(std::vector<ForecastHour>& hours);

// The hours of a forecast in time order, linked to their neighbours; a copy
// links its own hours when the original was linked.
class ForecastHours : public std::vector<ForecastHour> {
 public:
  using std::vector<ForecastHour>::vector;
  ForecastHours() = default;
  // Takes the hours as they are; link() links them.
  ForecastHours(std::vector<ForecastHour> hours) : std::vector<ForecastHour>(std::move(hours)) {}
  ForecastHours(const ForecastHours& other);
  ForecastHours(ForecastHours&&) noexcept = default;
  ForecastHours& operator=(const ForecastHours& other);
  ForecastHours& operator=(ForecastHours&&) noexcept = default;
  // Links the hours (see linkForecastHours).
  void link() { linkForecastHours(*this); }
};

// One day of a point forecast.
struct ForecastDayWind {
  base::DateTime date{};  // local calendar date at 00:00
  ForecastVariables values{};  // every key of the forecast daily list
  std::optional<int> weatherCode{};
  double sunAltitudeAtNoon = 0;       // degrees, at 12:00 wall clock of the place
  double moonIlluminationAtNoon = 0;  // 0..1, at the same instant
};

// The parsed forecast of one place.
struct PointForecast {
  ForecastHours hours{};  // in answer order
  bool isArchive = false;
  std::vector<ForecastDayWind> days{};
  bool fromCache = false;  // the main answer came from the card cache after a failed request
  std::optional<base::DateTime> fetchedAt{};
};

// The comparison model `modelId`'s clouds of the hour; none when the model
// has no total for it.
std::optional<ModelCloud> forecastHourValue(const ForecastHour& hour, std::string_view modelId);

// The comparison model `modelId`'s total cloud cover of the hour (percent);
// none when the model has none.
std::optional<double> forecastHourNumber(const ForecastHour& hour, std::string_view modelId);

// The day's value of a daily key; none when the key is absent or has no value.
std::optional<double> dayValue(const ForecastDayWind& day, std::string_view key);

// A day of the forecast as an hour, so that daily rows reuse the hourly
// cells: its date (local midnight) as localTime and time, its code, the
// day's wind maximum, gusts and dominant direction, its values as variables,
// the noon Sun altitude and Moon illumination; clouds 0, Moon altitude 0 and
// every other value none.
ForecastHour dayAsForecastHour(const ForecastDayWind& day);

}  // namespace orvane::weather
