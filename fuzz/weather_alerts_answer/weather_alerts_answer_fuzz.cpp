// Fuzzes the reader of the NWS alerts answer: any bytes either give alerts or
// fail with WeatherAlertError, and the alerts given are in force at the time
// of reading and ordered by severity rank. The Content-Type reader takes the
// same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "support/finding.h"
#include "weather/alerts/core/nws_alert_request.h"
#include "weather/alerts/core/weather_alert_error.h"
#include "weather/alerts/core/weather_alert_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::weather;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto now = orvane::base::DateTime::utc(2026, 7, 4, 12);
  try {
    const auto alerts = readActiveAlerts(text, now);
    for (std::size_t i = 0; i < alerts.size(); ++i) {
      if (isAlertExpired(alerts[i], now)) orvane::fuzz::finding("an expired alert was kept");
      if (i > 0 && alertSeverityRank(alerts[i - 1].severity) > alertSeverityRank(alerts[i].severity)) {
        orvane::fuzz::finding("alerts out of severity order");
      }
    }
  } catch (const WeatherAlertError&) {
  }
  if (alertBodyCharset(text).empty()) orvane::fuzz::finding("no charset chosen");
  return 0;
}
