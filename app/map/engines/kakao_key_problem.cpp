/*
 * Sorts texts and HTTP answers into a rejected key, a used-up quota or neither. The text tests
 * search one line with fixed patterns, while the response tests compare the status and the host
 * against the given settings. The two functions returning an optional combine these tests and give
 * the first match.
 */
#include "map/engines/kakao_key_problem.h"

#include <QRegularExpression>

namespace orvane::map {

KakaoMapSettings& kakaoMapSettings() {
  static KakaoMapSettings settings;
  return settings;
}

bool isKakaoKeyRejectedMessage(const QString& text) {
  // Built on the first call and then reused. The bounded gaps tie the words together: "Invalid API
  // key" matches because " API " is within the 15 characters allowed.
  static const QRegularExpression rejected(
      QStringLiteral("wrong appkey|invalid.{0,15}(key|appkey)|key.{0,25}(reject|revok)|not authorized|"
                     "domain.{0,30}(not registered|unauthorized)"),
      QRegularExpression::CaseInsensitiveOption);
  return rejected.match(text).hasMatch();
}

bool isKakaoQuotaMessage(const QString& text) {
  static const QRegularExpression quota(
      QStringLiteral("over.?quota|quota.{0,50}(exceed|exhaust)|(exceed|exhaust).{0,50}quota|"
                     "daily.{0,30}limit.{0,30}exceed|too many requests|"
                     "\uC0AC\uC6A9\uB7C9.{0,20}\uCD08\uACFC|\uCFFC\uD130.{0,20}\uCD08\uACFC"),
      QRegularExpression::CaseInsensitiveOption);
  return quota.match(text).hasMatch();
}

bool isKakaoKeyRejectedResponse(const QUrl& url, int status, const KakaoMapSettings& settings) {
  // Only the URL's host is lowered, so apiHost has to be set in lower case to match.
  return (status == 401 || status == 403) && url.host().toLower() == QString::fromStdString(settings.apiHost);
}

bool isKakaoQuotaResponse(const QUrl& url, int status, const KakaoMapSettings& settings) {
  if (status != 429) return false;
  const QString host = url.host().toLower();
  // The leading dot demands a subdomain: "map1.daum.net" matches, "mapdaum.net" does not.
  const QString olderDomain = QLatin1Char('.') + QString::fromStdString(settings.olderNetworkDomain);
  return host == QString::fromStdString(settings.apiHost) || host == QString::fromStdString(settings.tileHost) ||
         host == QString::fromStdString(settings.secondTileHost) ||
         (host.startsWith(QLatin1String("map")) && host.endsWith(olderDomain));
}

std::optional<KakaoKeyProblem> kakaoConsoleProblem(const QString& line) {
  // A line that fits both patterns counts as rejected.
  if (isKakaoKeyRejectedMessage(line)) return KakaoKeyProblem::rejected;
  if (isKakaoQuotaMessage(line)) return KakaoKeyProblem::quota;
  return std::nullopt;
}

std::optional<KakaoKeyProblem> kakaoHttpProblem(const QUrl& url, int status, const KakaoMapSettings& settings) {
  if (isKakaoKeyRejectedResponse(url, status, settings)) return KakaoKeyProblem::rejected;
  if (isKakaoQuotaResponse(url, status, settings)) return KakaoKeyProblem::quota;
  return std::nullopt;
}

}  // namespace orvane::map
