#include "map/engines/kakao_key_problem.h"

#include <QRegularExpression>

namespace orvane::map {

KakaoMapSettings& kakaoMapSettings() {
  static KakaoMapSettings settings;
  return settings;
}

std::optional<KakaoKeyProblem> kakaoConsoleProblem(const QString& line) {
  static const QRegularExpression rejected(
      QStringLiteral("wrong appkey|invalid.{0,15}(key|appkey)|key.{0,25}(reject|revok)|not authorized|"
                     "domain.{0,30}(not registered|unauthorized)"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression quota(
      QStringLiteral("over.?quota|quota.{0,50}(exceed|exhaust)|(exceed|exhaust).{0,50}quota|"
                     "daily.{0,30}limit.{0,30}exceed|too many requests|"
                     "\uC0AC\uC6A9\uB7C9.{0,20}\uCD08\uACFC|\uCFFC\uD130.{0,20}\uCD08\uACFC"),
      QRegularExpression::CaseInsensitiveOption);
  if (rejected.match(line).hasMatch()) return KakaoKeyProblem::rejected;
  if (quota.match(line).hasMatch()) return KakaoKeyProblem::quota;
  return std::nullopt;
}

std::optional<KakaoKeyProblem> kakaoHttpProblem(const QUrl& url, int status, const KakaoMapSettings& settings) {
  const QString host = url.host().toLower();
  const bool api = host == QString::fromStdString(settings.apiHost);
  if (api && (status == 401 || status == 403)) return KakaoKeyProblem::rejected;
  if (status != 429) return std::nullopt;
  const QString olderDomain = QLatin1Char('.') + QString::fromStdString(settings.olderNetworkDomain);
  const bool mapHost = api || host == QString::fromStdString(settings.tileHost) ||
                       host == QString::fromStdString(settings.secondTileHost) ||
                       (host.startsWith(QLatin1String("map")) && host.endsWith(olderDomain));
  return mapHost ? std::optional(KakaoKeyProblem::quota) : std::nullopt;
}

}  // namespace orvane::map
