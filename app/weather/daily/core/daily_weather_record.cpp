/*
 * Builds the Open-Meteo request URLs for a span of days and folds the JSON answers into a map
 * keyed by date text. The two halves are tied by order: dailyWeatherRequestUrls lists the forecast
 * request first and mergeDailyWeatherJson favours the record already in the map, so answers have
 * to be merged in the order of the URLs. Date steps go through day numbers, which turns crossing a
 * month or year end into plain addition.
 */
#include "weather/daily/core/daily_weather_record.h"

#include <charconv>
#include <cmath>

#include "base/civil_calendar.h"
#include "base/number_text.h"

namespace orvane::weather {
namespace {

constexpr const char* kDailyFields =
    "weather_code,cloud_cover_mean,precipitation_sum,temperature_2m_max,temperature_2m_min";

// The whole text has to be one number: "16" gives 16, while "", "16T00", "+5" and a value too
// large for long long give none.
std::optional<long long> wholeNumber(std::string_view text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The series under `name`, numbers kept and anything else none; as many
// nones as there are times when the series is missing. A shorter series
// leaves its missing days none too.
std::vector<std::optional<double>> dailySeries(const nlohmann::json& daily, const char* name, std::size_t count) {
  std::vector<std::optional<double>> values(count);
  const auto series = daily.find(name);
  if (series == daily.end() || !series->is_array()) return values;
  for (std::size_t i = 0; i < count && i < series->size(); ++i) {
    const auto& value = (*series)[i];
    if (value.is_number()) values[i] = value.get<double>();
  }
  return values;
}

// Three decimals let nearby places share a URL: latitudes 46.20412 and 46.20398 both become
// 46.204.
std::string placeQuery(double latitude, double longitude) {
  return "latitude=" + base::fixedTextTiesAway(latitude, 3) + "&longitude=" + base::fixedTextTiesAway(longitude, 3);
}

}  // namespace

long long DailyWeatherDate::dayNumber() const { return base::daysFromCivil(year, month, day); }

DailyWeatherDate DailyWeatherDate::plusDays(long long days) const { return ofDayNumber(dayNumber() + days); }

// Counts in 400-year eras of 146097 days and in years that begin on 1 March, which puts the leap
// day last. Day 0 gives z 719468, era 4, doe 135080, yoe 369, doy 306 and mp 10, hence 1 January;
// January and February belong to the next civil year, so the year is 369 + 1600 + 1 = 1970.
DailyWeatherDate DailyWeatherDate::ofDayNumber(long long days) {
  // Hinnant's civil_from_days.
  const long long z = days + 719468;
  // Rounding down, not towards zero, keeps doe within 0 .. 146096 for a negative z too.
  const long long era = base::floorDivide(z, 146097);
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

std::string DailyWeatherDate::ymdText() const {
  return base::zeroPadded(year, 4) + "-" + base::zeroPadded(month, 2) + "-" + base::zeroPadded(day, 2);
}

bool isTodayOrLater(std::string_view dateText, const DailyWeatherDate& today) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t dash = dateText.find('-', start);
    pieces.push_back(dateText.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start));
    if (dash == std::string_view::npos) break;
    start = dash + 1;
  }
  if (pieces.size() != 3) return false;
  const auto year = wholeNumber(pieces[0]);
  const auto month = wholeNumber(pieces[1]);
  const auto day = wholeNumber(pieces[2]);
  // A number such as 9000000000000000000 parses, so these bounds keep it out of the day
  // arithmetic, where it could overflow.
  if (!year || !month || !day || std::llabs(*year) > 1'000'000 || std::llabs(*month) > 10'000 ||
      std::llabs(*day) > 1'000'000) {
    return false;
  }
  return base::daysFromCivil(*year, *month, *day) >= today.dayNumber();
}

void mergeDailyWeatherJson(const std::optional<nlohmann::json>& answer, DailyWeatherMap& map,
                           const DailyWeatherDate& today) {
  if (!answer || !answer->is_object()) return;
  const auto daily = answer->find("daily");
  if (daily == answer->end() || !daily->is_object()) return;
  const auto timeList = daily->find("time");
  if (timeList == daily->end() || !timeList->is_array()) return;
  const std::size_t count = timeList->size();
  const auto codes = dailySeries(*daily, "weather_code", count);
  const auto clouds = dailySeries(*daily, "cloud_cover_mean", count);
  const auto precipitation = dailySeries(*daily, "precipitation_sum", count);
  const auto maxima = dailySeries(*daily, "temperature_2m_max", count);
  const auto minima = dailySeries(*daily, "temperature_2m_min", count);
  for (std::size_t j = 0; j < count; ++j) {
    const auto& time = (*timeList)[j];
    // A time that is no text names no day.
    if (!time.is_string()) continue;
    const std::string date = time.get<std::string>();
    DailyWeatherRecord record{.isForecast = isTodayOrLater(date, today),
                              .cloudCoverMean = clouds[j],
                              .precipitationSum = precipitation[j],
                              .temperatureMax = maxima[j],
                              .temperatureMin = minima[j]};
    // Converting a double outside int's range is undefined, hence the bound; a code beyond it
    // stays none.
    if (codes[j] && std::abs(*codes[j]) < 1e9) record.weatherCode = static_cast<int>(*codes[j]);
    const auto stored = map.find(date);
    if (stored == map.end()) {
      map.emplace(date, record);
    } else if (!stored->second.weatherCode && !stored->second.cloudCoverMean &&
               (record.weatherCode || record.cloudCoverMean)) {
      // The record is replaced whole, so the old precipitation and temperatures go too, even where
      // the new record has none.
      stored->second = record;
    }
  }
}

// Seen from 2026-12-16, the forecast window is 2026-09-15 .. 2026-12-31 and the second request
// ends on 2026-10-31 at the latest. Days 46 to 92 back can therefore come in both answers.
std::vector<std::string> dailyWeatherRequestUrls(const DailyWeatherDate& start, const DailyWeatherDate& end,
                                                 const DailyWeatherDate& today, double latitude, double longitude,
                                                 const DailyWeatherServices& services) {
  std::vector<std::string> urls;
  const std::string place = placeQuery(latitude, longitude);
  const DailyWeatherDate windowStart = today.plusDays(-92);
  const DailyWeatherDate windowEnd = today.plusDays(15);
  if (!(end < windowStart) && !(start > windowEnd)) {
    // The URL asks for the whole window, not the span, so it is the same for every span that meets
    // the window at a place.
    urls.push_back(services.forecastBase + "/v1/forecast?" + place + "&daily=" + kDailyFields +
                   "&past_days=92&forecast_days=16&timezone=auto");
  }
  const DailyWeatherDate limit = today.plusDays(-45);
  if (start < limit) {
    const DailyWeatherDate archiveEnd = end < limit ? end : limit.plusDays(-1);
    // The year of `start` alone picks the service, so a span from December 2021 into 2022 goes to
    // the archive whole.
    const std::string& base = start.year < 2022 ? services.archiveBase : services.historicalForecastBase;
    const char* path = start.year < 2022 ? "/v1/archive" : "/v1/forecast";
    urls.push_back(base + path + "?" + place + "&daily=" + kDailyFields + "&start_date=" + start.ymdText() +
                   "&end_date=" + archiveEnd.ymdText() + "&timezone=auto");
  }
  return urls;
}

}  // namespace orvane::weather
