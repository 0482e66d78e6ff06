#include "weather/space_weather/solar_wind_source.h"

#include <string>
#include <utility>

#include "weather/space_weather/core/solar_wind_window.h"
#include "weather/space_weather/space_weather_services.h"

namespace orvane::weather {
namespace {

constexpr const char* kCacheKind = "space_weather";

// The record's time and cache flag from the two answers; both-failed is the
// caller's case.
template <typename T>
common::FetchResult<T> combinedResult(T record, const common::FetchResult<T>& product,
                                      const common::FetchResult<T>& realtime) {
  const bool realtimeOk = realtime.value.has_value();
  return {.value = std::move(record),
          .fetchedAt = realtimeOk ? realtime.fetchedAt : product.fetchedAt,
          .fromCache = realtimeOk ? realtime.fromCache : product.fromCache};
}

template <typename T>
const T& valueOrEmpty(const common::FetchResult<T>& result) {
  static const T kEmpty{};
  return result.value ? *result.value : kEmpty;
}

}  // namespace

QCoro::Task<common::FetchResult<SolarWindPlasma>> fetchSolarWindPlasma(base::Duration window) {
  // Both start before either is awaited: the tasks run until their request.
  auto productTask = common::sunFetchJson(swpcProductUrl(plasmaProductPath(window)), &parsePlasmaProduct, kCacheKind);
  auto realtimeTask = common::sunFetchJson(swpcProductUrl(kRealtimePlasmaPath), &parseRealtimePlasma, kCacheKind);
  const common::FetchResult<SolarWindPlasma> product = co_await std::move(productTask);
  const common::FetchResult<SolarWindPlasma> realtime = co_await std::move(realtimeTask);
  if (!product.value && !realtime.value) co_return common::FetchResult<SolarWindPlasma>{.outcome = realtime.outcome};
  const SolarWindPlasma& p = valueOrEmpty(product);
  const SolarWindPlasma& r = valueOrEmpty(realtime);
  const std::size_t budget = plasmaPointBudget(window);
  SolarWindPlasma merged{.source = r.source ? r.source : p.source,
                         .density = mergeSeries(p.density, r.density, budget),
                         .speed = mergeSeries(p.speed, r.speed, budget),
                         .temperature = mergeSeries(p.temperature, r.temperature, budget)};
  co_return combinedResult(std::move(merged), product, realtime);
}

QCoro::Task<common::FetchResult<SolarWindMag>> fetchSolarWindMag(base::Duration window) {
  auto productTask = common::sunFetchJson(swpcProductUrl(magProductPath(window)), &parseMagProduct, kCacheKind);
  auto realtimeTask = common::sunFetchJson(swpcProductUrl(kRealtimeMagPath), &parseRealtimeMag, kCacheKind);
  const common::FetchResult<SolarWindMag> product = co_await std::move(productTask);
  const common::FetchResult<SolarWindMag> realtime = co_await std::move(realtimeTask);
  if (!product.value && !realtime.value) co_return common::FetchResult<SolarWindMag>{.outcome = realtime.outcome};
  const SolarWindMag& p = valueOrEmpty(product);
  const SolarWindMag& r = valueOrEmpty(realtime);
  const std::size_t budget = magPointBudget(window);
  SolarWindMag merged{.source = r.source ? r.source : p.source,
                      .bt = mergeSeries(p.bt, r.bt, budget),
                      .bz = mergeSeries(p.bz, r.bz, budget),
                      .lat = mergeSeries(p.lat, r.lat, budget),
                      .lon = mergeSeries(p.lon, r.lon, budget)};
  co_return combinedResult(std::move(merged), product, realtime);
}

QCoro::Task<common::FetchResult<PropagatedSolarWind>> fetchPropagatedSolarWind(base::Duration window) {
  const std::size_t budget = magPointBudget(window);
  auto parse = [budget](const nlohmann::json& document) { return parsePropagatedSolarWind(document, budget); };
  co_return co_await common::sunFetchJson(swpcProductUrl(kPropagatedSolarWindPath), parse, kCacheKind);
}

}  // namespace orvane::weather
