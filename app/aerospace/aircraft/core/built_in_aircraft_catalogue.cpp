/*
 * Builds the fixed list of keyed aircraft services, joining each configured base address to that
 * service's path and query. Each row goes through one helper that sets what the rows have in
 * common. Placeholders such as {lat} and {key} stay as literal text in the rows; nothing here
 * fills them in.
 */
#include "aerospace/aircraft/core/built_in_aircraft_catalogue.h"

#include <map>
#include <optional>
#include <utility>

namespace orvane::aerospace {

namespace {

using user_data::AircraftSourceCatalogEntry;

// Lets a key page that is not configured appear as unset instead of as an empty address.
std::optional<std::string> unlessEmpty(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return text;
}

struct Description {
  const char* en;
  const char* zh;
  const char* zhHant;
};

// The keys must match those the description lookup builds: a language alone, or language,
// underscore and script, as in "zh_Hant".
std::map<std::string, std::string> descriptionOf(const Description& text) {
  return {{"en", text.en}, {"zh", text.zh}, {"zh_Hant", text.zhHant}};
}

// The two integers are the poll interval and then the sort order. Swapping them would still
// compile, as would swapping neighbouring texts, so check the order when adding a row.
AircraftSourceCatalogEntry keyedRow(std::string sourceId, std::string name, std::string urlTemplate,
                             std::map<std::string, std::string> headers, std::string format, int minPollSeconds,
                             int sortOrder, std::string keyHint, const std::string& keyUrl,
                             const Description& description) {
  AircraftSourceCatalogEntry row;
  row.sourceId = std::move(sourceId);
  row.name = std::move(name);
  row.urlTemplate = std::move(urlTemplate);
  row.format = std::move(format);
  row.headers = std::move(headers);
  row.requiresKey = true;
  row.keyHint = std::move(keyHint);
  row.keyUrl = unlessEmpty(keyUrl);
  row.description = descriptionOf(description);
  row.minPollSeconds = minPollSeconds;
  row.globalDump = false;
  row.viaWebview = false;
  row.enabled = true;
  row.sortOrder = sortOrder;
  return row;
}

}  // namespace

std::string hostNameOf(const std::string& baseAddress) {
  std::string::size_type start = baseAddress.find("://");
  start = start == std::string::npos ? 0 : start + 3;
  std::string::size_type end = baseAddress.find_first_of(":/?#", start);
  if (end == std::string::npos) end = baseAddress.size();
  return baseAddress.substr(start, end - start);
}

std::vector<AircraftSourceCatalogEntry> builtInAircraftCatalogue(const AircraftCatalogueHosts& hosts) {
  std::vector<AircraftSourceCatalogEntry> rows;
  // The x-rapidapi-host header is derived from the same base address as the URL, so the two cannot
  // drift apart. The 30 s interval is also quoted in the descriptions: 10,000 requests * 30 s is
  // about 83 hours, so change the number and all three texts together.
  rows.push_back(keyedRow(
      "adsbexchange_rapidapi", "ADS-B Exchange (RapidAPI)",
      hosts.adsbExchangeRapidApi + "/v2/lat/{lat}/lon/{lon}/dist/{radius}/",
      {{"x-rapidapi-key", "{key}"}, {"x-rapidapi-host", hostNameOf(hosts.adsbExchangeRapidApi)}}, "adsb", 30, 10,
      "RapidAPI key", hosts.adsbExchangeRapidApiKeyUrl,
      {"Unfiltered global ADS-B/MLAT feed. Paid: about US$10 per month for 10,000 requests on RapidAPI — at one "
       "query every 30 s that is roughly 80 hours of live data. Feeders can ask ADS-B Exchange for a free key "
       "instead.",
       "未经过滤的全球 ADS-B/MLAT 数据。付费：在 RapidAPI 上每月约 10 美元可请求 10,000 次——每 30 秒查询一次，"
       "约可获得 80 小时的实时数据。数据上传者也可以向 ADS-B Exchange 申请免费密钥。",
       "未經過濾的全球 ADS-B/MLAT 資料。付費：在 RapidAPI 上每月約 10 美元可請求 10,000 次——每 30 秒查詢一次，"
       "約可獲得 80 小時的即時資料。資料上傳者也可以向 ADS-B Exchange 申請免費金鑰。"}));
  // Here the key is the whole header value, with no "Bearer " prefix, unlike in the next two rows.
  rows.push_back(keyedRow(
      "adsbexchange_feeder", "ADS-B Exchange (feeder key)",
      hosts.adsbExchangeFeeder + "/api/aircraft/v2/lat/{lat}/lon/{lon}/dist/{radius}/", {{"api-auth", "{key}"}},
      "adsb", 10, 11, "api-auth key", hosts.adsbExchangeFeederKeyUrl,
      {"Direct ADS-B Exchange gateway for keys issued to feeders and enterprise customers (not RapidAPI keys).",
       "ADS-B Exchange 直连网关，适用于发给数据上传者和企业客户的密钥（不适用于 RapidAPI 密钥）。",
       "ADS-B Exchange 直連閘道，適用於發給資料上傳者和企業客戶的金鑰（不適用於 RapidAPI 金鑰）。"}));
  // The 20 s interval is repeated in all three descriptions, so they must change with it.
  rows.push_back(keyedRow(
      "adsbiq_key", "ADSBiq (API key)", hosts.adsbIq + "/v2/lat/{lat}/lon/{lon}/dist/{radius}",
      {{"Authorization", "Bearer {key}"}}, "adsb", 20, 20, "ADSBiq feeder API key", hosts.adsbIqKeyUrl,
      {"ADSBiq with the API key from your feeder dashboard, so it works from any network. Free for feeders; one "
       "query per 20 s.",
       "使用数据上传者控制台中的 API 密钥访问 ADSBiq，因此可在任何网络下使用。对数据上传者免费；每 20 秒查询一次。",
       "使用資料上傳者控制台中的 API 金鑰存取 ADSBiq，因此可在任何網路下使用。對資料上傳者免費；每 20 秒查詢一次。"}));
  // Asks for a latitude and longitude box instead of a centre and radius. At one query every 10 s,
  // the 1,000 daily requests named in the text last 10,000 s, a little under 3 hours.
  rows.push_back(keyedRow(
      "flyoverhead", "Fly Overhead",
      hosts.flyOverhead +
          "/api/public/aircraft/bounds?latMin={latMin}&lonMin={lonMin}&latMax={latMax}&lonMax={lonMax}",
      {{"Authorization", "Bearer {key}"}}, "adsb", 10, 30, "fo_sk_…", hosts.flyOverheadKeyUrl,
      {"US-only live tracker. Free API key from your Fly Overhead account (feeders get 1,000 requests per day).",
       "仅限美国的实时追踪服务。可在 Fly Overhead 账户中获取免费 API 密钥（数据上传者每天可请求 1,000 次）。",
       "僅限美國的即時追蹤服務。可在 Fly Overhead 帳戶中取得免費 API 金鑰（資料上傳者每天可請求 1,000 次）。"}));
  // The only row whose format is not "adsb". The search expression is already percent-encoded (%20
  // is a space, %22 a quote), and the box corners go in the order latMin, lonMin, latMax, lonMax.
  // The quoted cost follows from the 60 s interval: 60 queries an hour at US$0.05 is US$3.
  rows.push_back(keyedRow(
      "flightaware_aeroapi", "FlightAware AeroAPI",
      hosts.aeroApi +
          "/aeroapi/flights/search?query=-latlong%20%22{latMin}%20{lonMin}%20{latMax}%20{lonMax}%22&max_pages=1",
      {{"x-apikey", "{key}"}}, "aeroapi", 60, 40, "AeroAPI key", hosts.aeroApiKeyUrl,
      {"Per-query billing: about US$0.05 per position query, with US$5 free credit per month (US$10 for ADS-B "
       "feeders). Polling every 60 s costs about US$3 per hour — use it for short sessions only. No ICAO hex or "
       "geometric altitude.",
       "按次计费：每次位置查询约 0.05 美元，每月有 5 美元免费额度（ADS-B 数据上传者为 10 美元）。每 60 秒轮询一次"
       "每小时约花费 3 美元——仅适合短时间使用。不提供 ICAO 十六进制代码和几何高度。",
       "按次計費：每次位置查詢約 0.05 美元，每月有 5 美元免費額度（ADS-B 資料上傳者為 10 美元）。每 60 秒輪詢一次"
       "每小時約花費 3 美元——僅適合短時間使用。不提供 ICAO 十六進位代碼和幾何高度。"}));
  // Nothing sorts the rows, so the ascending order rests on the order of the calls above: 10, 11,
  // 20, 30, 40.
  return rows;
}

}  // namespace orvane::aerospace
