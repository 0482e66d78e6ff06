#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/core/http_client.h"

namespace orvane::common::inline backend {

// Downloads of the files a backend row points to (a field {"__type": "File",
// "url": ...}). The row says where the file is, so a row that names any other
// host would make the app fetch from wherever it points.

// A row's file address outside the backend's file hosts, refused. `address`
// is the address without its user, query and fragment, which may carry keys.
class BackendFileHostError : public std::runtime_error {
 public:
  explicit BackendFileHostError(std::string address);

  const std::string& address() const noexcept { return address_; }

 private:
  std::string address_;
};

// Whether a row's file address may be downloaded: an https address of the
// backend's file storage (isBackendFileUrl), or an address in the endpoint's
// scheme whose host and port are the endpoint's (a backend that serves its
// files itself) or the file host setting written as "host:port" (a backend
// that serves them from another address of its own).
bool isBackendFileDownloadUrl(std::string_view url);

// Logs and throws BackendFileHostError unless isBackendFileDownloadUrl; the
// log line gives the address as the error does.
void requireBackendFileDownloadUrl(std::string_view url);

// GET of a row's file address, checked first (requireBackendFileDownloadUrl),
// without the backend's keys: the file host needs none of them.
QCoro::Task<platform::HttpResponse> downloadBackendFile(platform::HttpClient http, std::string url,
                                                        std::chrono::milliseconds timeout);

}  // namespace orvane::common::backend
