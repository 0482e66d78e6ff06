#pragma once

#include <chrono>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::user_data {

// The prefix of the text of a sign-in QR code: "orvanelogin:<channel id>:<nonce>".
inline constexpr std::string_view kLoginQrPrefix = "orvanelogin:";

// A login channel the device that wants to sign in opened on the backend.
struct LoginChannel {
  std::string channelId{};
  std::string claimKey{};
  std::string nonce{};
  std::chrono::milliseconds rotateAfter{10000};
};

// The poll answer's "result": where the channel stands.
struct LoginChannelStatus {
  std::string status = "expired";
  std::optional<std::string> sessionToken{};
  std::optional<std::string> nonce{};

  bool isApproved() const { return status == "approved"; }
  bool isScanned() const { return status == "scanned"; }
  bool isFinished() const { return status == "expired" || status == "consumed"; }
  bool operator==(const LoginChannelStatus&) const = default;
};

// The rotation answer's "result": the channel's new nonce while it lives.
struct LoginChannelRotation {
  std::string status = "expired";
  std::optional<std::string> nonce{};

  bool isRotationActive() const { return status == "pending" || status == "scanned"; }
  bool operator==(const LoginChannelRotation&) const = default;
};

// The approval answer's "result".
struct LoginApproval {
  bool approved = false;
  std::string status;

  // The backend saw the code but waits for the rotated one to be scanned.
  bool isWaitingForRescan() const { return !approved && status == "scanned"; }
  bool operator==(const LoginApproval&) const = default;
};

// Channel id and nonce read from a scanned sign-in code.
struct ScannedLoginCode {
  std::string channelId;
  std::string nonce;
  bool operator==(const ScannedLoginCode&) const = default;
};

// "orvanelogin:<channel id>:<nonce>".
std::string loginQrPayload(std::string_view channelId, std::string_view nonce);
std::string channelQrPayload(const LoginChannel& channel);

// The longest rotation period a login channel may ask for: the longest wait
// of the timer that rotates the code (2^31 - 1 ms, about 24.8 days).
inline constexpr std::chrono::milliseconds kLongestLoginCodeRotation{2147483647};

// The channel of a creation answer's "result": "channelId", "claimKey" and
// "nonce" (texts), "rotateAfterMs" (10 s when missing or not a positive
// number; a fraction of a millisecond dropped); "expiresAt" is not kept.
// Fails with CloudRequestException (invalidSignInResponse) when one of the
// three texts is missing or empty, or when "rotateAfterMs" is longer than
// kLongestLoginCodeRotation.
LoginChannel parseLoginChannelTicket(const nlohmann::json& result);

// The records read from the backend's answers; a missing or mistyped member
// takes its default, so reading never fails.
LoginChannelStatus parseLoginChannelStatus(const nlohmann::json& result);
LoginChannelRotation parseLoginChannelRotation(const nlohmann::json& result);
LoginApproval parseLoginApproval(const nlohmann::json& result);

// The sign-in code in one scanned text: trimmed, it starts with the prefix and
// has a ":" after it with at least one character on each side; the channel id
// runs to the first ":" after the prefix, the nonce is the rest.
std::optional<ScannedLoginCode> parseLoginQrPayload(std::string_view text);
// The first scanned text that holds a sign-in code.
std::optional<ScannedLoginCode> loginCodeFromBarcodes(const std::vector<std::string>& texts);

// The first scanned text that is a link of the application (a URI whose scheme
// is "orvane" or "orvaneearth" in any case), and whether a text before it (or
// any text, when there is no link) was some other code.
struct ScannedAppLink {
  std::optional<std::string> link;
  bool sawOtherCode = false;
  bool operator==(const ScannedAppLink&) const = default;
};
ScannedAppLink appLinkFromBarcodes(const std::vector<std::string>& texts);

// The backend refused a code because it was rotated, expired or used already.
bool isStaleLoginCodeError(const std::exception& error);

}  // namespace orvane::user_data
