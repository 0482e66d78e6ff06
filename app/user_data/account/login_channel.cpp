#include "user_data/account/login_channel.h"

#include <QString>
#include <QUrl>
#include <cstdint>

#include "base/text_trim.h"
#include "user_data/account/cloud_request_exception.h"

namespace orvane::user_data {
namespace {

std::optional<std::string> textMember(const nlohmann::json& map, const char* key) {
  if (!map.is_object()) return std::nullopt;
  const auto it = map.find(key);
  if (it == map.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

std::string loginQrPayload(std::string_view channelId, std::string_view nonce) {
  std::string payload(kLoginQrPrefix);
  payload.append(channelId).append(":").append(nonce);
  return payload;
}

std::string channelQrPayload(const LoginChannel& channel) { return loginQrPayload(channel.channelId, channel.nonce); }

LoginChannel parseLoginChannelTicket(const nlohmann::json& result) {
  LoginChannel channel;
  auto channelId = textMember(result, "channelId");
  auto claimKey = textMember(result, "claimKey");
  auto nonce = textMember(result, "nonce");
  if (!channelId || channelId->empty() || !claimKey || claimKey->empty() || !nonce || nonce->empty()) {
    throw CloudRequestException("The backend did not open a login channel.", CloudErrorCode::invalidSignInResponse);
  }
  channel.channelId = std::move(*channelId);
  channel.claimKey = std::move(*claimKey);
  channel.nonce = std::move(*nonce);
  const auto rotateAfter = result.find("rotateAfterMs");
  if (rotateAfter == result.end() || !rotateAfter->is_number()) return channel;
  // Every number kind compares exactly against these bounds as a double: the
  // upper one is far below 2^53.
  const double milliseconds = rotateAfter->get<double>();
  if (!(milliseconds >= 1)) return channel;
  if (milliseconds > static_cast<double>(kLongestLoginCodeRotation.count())) {
    throw CloudRequestException("The backend's login channel rotates its code after " + rotateAfter->dump() +
                                    " ms, longer than a timer can wait.",
                                CloudErrorCode::invalidSignInResponse);
  }
  channel.rotateAfter = std::chrono::milliseconds(static_cast<std::int64_t>(milliseconds));
  return channel;
}

LoginChannelStatus parseLoginChannelStatus(const nlohmann::json& result) {
  LoginChannelStatus status;
  if (auto text = textMember(result, "status")) status.status = std::move(*text);
  status.sessionToken = textMember(result, "sessionToken");
  status.nonce = textMember(result, "nonce");
  return status;
}

LoginChannelRotation parseLoginChannelRotation(const nlohmann::json& result) {
  LoginChannelRotation rotation;
  if (auto text = textMember(result, "status")) rotation.status = std::move(*text);
  rotation.nonce = textMember(result, "nonce");
  return rotation;
}

LoginApproval parseLoginApproval(const nlohmann::json& result) {
  LoginApproval approval;
  if (!result.is_object()) return approval;
  const auto approved = result.find("approved");
  approval.approved = approved != result.end() && approved->is_boolean() && approved->get<bool>();
  if (auto text = textMember(result, "status")) {
    approval.status = std::move(*text);
  } else {
    approval.status = approval.approved ? "approved" : "";
  }
  return approval;
}

std::optional<ScannedLoginCode> parseLoginQrPayload(std::string_view text) {
  const std::string_view trimmed = base::trimmedText(text);
  if (!trimmed.starts_with(kLoginQrPrefix)) return std::nullopt;
  const std::string_view rest = trimmed.substr(kLoginQrPrefix.size());
  const auto colon = rest.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == rest.size()) return std::nullopt;
  return ScannedLoginCode{std::string(rest.substr(0, colon)), std::string(rest.substr(colon + 1))};
}

std::optional<ScannedLoginCode> loginCodeFromBarcodes(const std::vector<std::string>& texts) {
  for (const auto& text : texts) {
    if (auto code = parseLoginQrPayload(text)) return code;
  }
  return std::nullopt;
}

ScannedAppLink appLinkFromBarcodes(const std::vector<std::string>& texts) {
  ScannedAppLink found;
  for (const auto& text : texts) {
    const std::string_view trimmed = base::trimmedText(text);
    const QUrl url(QString::fromUtf8(trimmed.data(), static_cast<qsizetype>(trimmed.size())), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == QLatin1String("orvane") || scheme == QLatin1String("orvaneearth"))) {
      found.link = std::string(trimmed);
      return found;
    }
    found.sawOtherCode = true;
  }
  return found;
}

bool isStaleLoginCodeError(const std::exception& error) {
  if (dynamic_cast<const CloudRequestException*>(&error) == nullptr) return false;
  const std::string message = QString::fromUtf8(error.what()).toLower().toStdString();
  return message.find("out of date") != std::string::npos || message.find("expired") != std::string::npos ||
         message.find("already used") != std::string::npos;
}

}  // namespace orvane::user_data
