/*
 * Fetches solar wind records from SWPC. Observed plasma and field each come from two feeds, a
 * product chosen by window and a real-time one. One answer is enough: valueOrEmpty puts an empty
 * record in place of the other, mergeSeries joins the two, and combinedResult adds the time and
 * cache flag. The propagated record comes from a single feed, whose parser is given the point
 * budget.
 */
#include "weather/space_weather/solar_wind_source.h"

#include <string>
#include <utility>

#include "common/net/cached_fetch.h"
#include "weather/space_weather/core/solar_wind_window.h"
#include "weather/space_weather/space_weather_services.h"

namespace orvane::weather {
namespace {

constexpr const char* kCacheKind = "space_weather";

// The record's time and cache flag from the two answers; both-failed is the
// caller's case.
template <typename T>
using Answer = common::SourceResult<common::Fetched<T>>;

template <typename T>
Answer<T> combinedResult(T record, const Answer<T>& product, const Answer<T>& realtime) {
  // At least one answer must be a success, as the product is read without a check when real time
  // failed. Real-time data cached at 12:00 beside a product fetched fresh at 12:05 give 12:00 and
  // fromCache true.
  const common::Fetched<T>& answered = realtime ? *realtime : *product;
  return common::Fetched<T>{
      .value = std::move(record), .fetchedAt = answered.fetchedAt, .fromCache = answered.fromCache};
}

// Returns a reference into `result`, or to a static empty record kept for each type, so nothing is
// copied. The answer must outlive the reference; do not pass a temporary.
template <typename T>
const T& valueOrEmpty(const Answer<T>& result) {
  static const T kEmpty{};
  return result ? result->value : kEmpty;
}

}  // namespace

QCoro::Task<Answer<SolarWindPlasma>> fetchSolarWindPlasma(base::Duration window) {
  // Both start before either is awaited: the tasks run until their request.
  auto productTask =
      common::sunFetchJson("SWPC plasma", swpcProductUrl(plasmaProductPath(window)), &parsePlasmaProduct, kCacheKind);
  auto realtimeTask = common::sunFetchJson("SWPC real-time plasma", swpcProductUrl(kRealtimePlasmaPath),
                                           &parseRealtimePlasma, kCacheKind);
  const Answer<SolarWindPlasma> product = co_await std::move(productTask);
  const Answer<SolarWindPlasma> realtime = co_await std::move(realtimeTask);
  // Checked before merging, which would otherwise turn two failures into a successful but empty
  // record.
  if (!product && !realtime) co_return realtime.error();
  const SolarWindPlasma& p = valueOrEmpty(product);
  const SolarWindPlasma& r = valueOrEmpty(realtime);
  // The budget is passed for each series separately, not shared out over the record.
  const std::size_t budget = plasmaPointBudget(window);
  SolarWindPlasma merged{.source = r.source ? r.source : p.source,
                         .density = mergeSeries(p.density, r.density, budget),
                         .speed = mergeSeries(p.speed, r.speed, budget),
                         .temperature = mergeSeries(p.temperature, r.temperature, budget)};
  co_return combinedResult(std::move(merged), product, realtime);
}

QCoro::Task<Answer<SolarWindMag>> fetchSolarWindMag(base::Duration window) {
  auto productTask =
      common::sunFetchJson("SWPC magnetic field", swpcProductUrl(magProductPath(window)), &parseMagProduct, kCacheKind);
  auto realtimeTask = common::sunFetchJson("SWPC real-time magnetic field", swpcProductUrl(kRealtimeMagPath),
                                           &parseRealtimeMag, kCacheKind);
  const Answer<SolarWindMag> product = co_await std::move(productTask);
  const Answer<SolarWindMag> realtime = co_await std::move(realtimeTask);
  if (!product && !realtime) co_return realtime.error();
  const SolarWindMag& p = valueOrEmpty(product);
  const SolarWindMag& r = valueOrEmpty(realtime);
  const std::size_t budget = magPointBudget(window);
  // The real-time source name is taken whenever it is present, even if the real-time series are
  // empty.
  SolarWindMag merged{.source = r.source ? r.source : p.source,
                      .bt = mergeSeries(p.bt, r.bt, budget),
                      .bz = mergeSeries(p.bz, r.bz, budget),
                      .lat = mergeSeries(p.lat, r.lat, budget),
                      .lon = mergeSeries(p.lon, r.lon, budget)};
  co_return combinedResult(std::move(merged), product, realtime);
}

QCoro::Task<Answer<PropagatedSolarWind>> fetchPropagatedSolarWind(base::Duration window) {
  const std::size_t budget = magPointBudget(window);
  // The parser is handed only the document, so the window's budget travels inside the lambda, by
  // value.
  auto parse = [budget](const nlohmann::json& document) { return parsePropagatedSolarWind(document, budget); };
  co_return co_await common::sunFetchJson("SWPC propagated solar wind", swpcProductUrl(kPropagatedSolarWindPath), parse,
                                          kCacheKind);
}

}  // namespace orvane::weather
