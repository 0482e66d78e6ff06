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
struct ModelCloudSample {
  double total = 0;
  double low = 0;
  double mid = 0;
  double high = 0;
  std::optional<double> precipitation{};  // mm

  friend bool operator==(const ModelCloudSample&, const ModelCloudSample&) = default;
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
  std::map<std::string, ModelCloudSample> modelClouds{};  // by comparison model id
  std::optional<double> cloudSpread{};  // largest minus smallest model total, percent
  double sunAltitude = 0;       // degrees, without refraction
  double moonAltitude = 0;      // degrees, without refraction
  double moonIllumination = 0;  // illuminated fraction, 0..1
  std::optional<int> seeing{};        // 7Timer seeing class
  std::optional<int> transparency{};  // 7Timer transparency class
};

// One day of a point forecast.
struct ForecastDay {
  base::DateTime date{};  // local calendar date at 00:00
  ForecastVariables values{};  // every key of the forecast daily list
  std::optional<int> weatherCode{};
  double noonSunAltitude = 0;   // degrees, at 12:00 wall clock of the place
  double moonIllumination = 0;  // 0..1, at the same instant
};

// The parsed forecast of one place.
struct PointForecast {
  std::vector<ForecastHour> hours{};  // in answer order
  bool isArchive = false;
  std::vector<ForecastDay> days{};
  bool fromCache = false;  // the main answer came from the card cache after a failed request
  std::optional<base::DateTime> fetchedAt{};
};

}  // namespace orvane::weather
