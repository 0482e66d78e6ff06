#pragma once

#include <string>
#include <string_view>

#include "platform/core/http_client.h"

namespace orvane::common::inline backend {

// Preference keys of the cloud backend's deployment settings. All are empty
// until the deployment sets them; nothing is built in.
inline constexpr const char* kBackendEndpointKey = "backend.endpoint";              // https base URL
inline constexpr const char* kBackendApplicationIdKey = "backend.application_id";  // sent on every request
inline constexpr const char* kBackendRestKeyKey = "backend.rest_key";              // sent on every request
inline constexpr const char* kBackendFileHostKey = "backend.file_host";            // the hosting service's file host
// The hosting service's domains ("example-hosting.io"), a list of texts:
// their subdomains also serve the backend's files.
inline constexpr const char* kBackendFileDomainsKey = "backend.file_domains";

// The endpoint setting without one trailing "/".
std::string backendBaseUrl();

// The two keys every backend request carries, in this order:
// "X-Parse-Application-Id" and "X-Parse-REST-API-Key".
platform::HttpHeaders backendKeyHeaders();

// The three headers of every generic backend request, in this order:
// "X-Parse-Application-Id", "X-Parse-REST-API-Key" and "X-Orvane-Device-Name"
// (this computer's host name, see deviceNameHeaderValue).
platform::HttpHeaders backendAuthHeaders();

// Whether `text` is an https URL of the backend's file storage: its host
// (ignoring case) is the endpoint's host, the file host, one of the file
// domains or a subdomain of one. False for text that is not a URL or has no
// host.
bool isBackendFileUrl(std::string_view text);

}  // namespace orvane::common::backend
