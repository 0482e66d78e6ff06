#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "map/engines/providers/core/credential_check_result.h"

namespace orvane::map {

// How the providers' own status codes read. Each table gives none for a
// code that means success; codes are compared as text.

// Google web services ("status", with the answer's "error_message").
std::optional<CredentialCheckResult> googleStatusVerdict(const CredentialTexts& texts, std::string_view status,
                                                         std::string_view errorMessage);
// Tencent location service ("status").
std::optional<CredentialCheckResult> tencentStatusVerdict(const CredentialTexts& texts, std::string_view status);
// Baidu ("status").
std::optional<CredentialCheckResult> baiduStatusVerdict(const CredentialTexts& texts, std::string_view status);
// AMap ("infocode").
std::optional<CredentialCheckResult> amapInfocodeVerdict(const CredentialTexts& texts, std::string_view infocode);
// Huawei Site Kit ("returnCode").
std::optional<CredentialCheckResult> huaweiReturnCodeVerdict(const CredentialTexts& texts,
                                                             std::string_view returnCode);
// The HTTP status of the Mapbox style probe.
std::optional<CredentialCheckResult> mapboxHttpVerdict(const CredentialTexts& texts, int httpStatus);

// The verdict of a probe's answer before its status and time are judged:
// the provider tables above for JSON bodies that carry their fields, a
// rejection for HTTP 401 and 403, none otherwise (a body that is not JSON
// included).
std::optional<CredentialCheckResult> classifyProbeResponse(const CredentialTexts& texts, std::string_view providerId,
                                                           int httpStatus, std::string_view body);

// Whether a 3D-tiles error text reads as a refused key.
bool looksLikeKeyRejection(std::string_view errorText);

// The outcome of a 3D-tiles view that reported `errorText`.
CredentialCheckResult classifyThreeDTilesError(const CredentialTexts& texts, std::string_view errorText, bool isCesium);

// The outcome of a hidden Google web map that reported `errorText` for the
// provider called `name`. The page's key-failure hook is a rejection; the
// Maps API's error classes ("...MapError") are key or project problems,
// except the quota one, which is slow; any other text (a script or page that
// did not load) is a rejection only when it reads as one.
CredentialCheckResult classifyGoogleWebMapError(const CredentialTexts& texts, std::string_view errorText,
                                                std::string_view name);

// The outcome of the hidden Street View probe that reported `errorText`: the
// Maps script's authentication failure is a refused key ("Google
// authentication failed."); any other text is a refused key when it mentions
// a key in any case, else the service out of reach, the text itself being the
// message.
CredentialCheckResult classifyStreetViewError(const CredentialTexts& texts, std::string_view errorText);

}  // namespace orvane::map
