#pragma once

#include <QString>
#include <QUrl>
#include <optional>
#include <string>

namespace orvane::map {

// What a console line or an HTTP answer of the Kakao page says about its key.
enum class KakaoKeyProblem { rejected, quota };

// The Kakao map's hosts and its key settings; the built-in key and the
// registered web origin are deployment settings, empty by default.
struct KakaoMapSettings {
  std::string builtInKey;
  // The page's base URL: a site domain registered for the key.
  std::string webOrigin = "http://localhost/";
  std::string apiHost = "dapi.kakao.com";
  // Where the page and the availability probe load the Maps SDK from.
  std::string sdkUrl = "https://dapi.kakao.com/v2/maps/sdk.js";
  std::string tileHost = "map.daumcdn.net";
  std::string secondTileHost = "mts.daumcdn.net";
  // Hosts of the older map network: names beginning with "map" under this domain.
  std::string olderNetworkDomain = "daum.net";
};
KakaoMapSettings& kakaoMapSettings();

// Texts of the page that name a used-up quota or a rejected key, in English
// or Korean wording; case is ignored.
bool isKakaoQuotaMessage(const QString& text);
bool isKakaoKeyRejectedMessage(const QString& text);
// An HTTP answer that says the same: 429 from the SDK host, a map content
// host or an older map host is the quota; 401 or 403 from the SDK host is a
// rejected key.
bool isKakaoQuotaResponse(const QUrl& url, int status, const KakaoMapSettings& settings);
bool isKakaoKeyRejectedResponse(const QUrl& url, int status, const KakaoMapSettings& settings);

// A console line that names a rejected key (checked first) or a used-up
// quota; the patterns ignore case.
std::optional<KakaoKeyProblem> kakaoConsoleProblem(const QString& line);

// An HTTP error of the page: 401 or 403 from the API host is a rejected key;
// 429 from the API host, a tile host or an older map host is the quota;
// anything else says nothing.
std::optional<KakaoKeyProblem> kakaoHttpProblem(const QUrl& url, int status, const KakaoMapSettings& settings);

}  // namespace orvane::map
