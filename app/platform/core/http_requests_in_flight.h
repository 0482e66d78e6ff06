#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvane::platform {

// A request sent with HttpClient on the calling thread that has not ended yet.
// Serials count the thread's requests from 1 in the order they were sent.
struct HttpRequestInFlight {
  std::uint64_t serial = 0;
  std::string method{};
  std::string url{};  // as sent, before any redirect
};

// The requests in flight on the calling thread, oldest first.
std::vector<HttpRequestInFlight> httpRequestsInFlightList();

// The serial of the last request sent on the calling thread; 0 before any.
std::uint64_t lastHttpRequestSerial();

// cancelHttpRequests (http_client.h) for the requests with a serial above
// `serial` only: those sent after it.
void cancelHttpRequestsSentAfter(std::uint64_t serial);

}  // namespace orvane::platform
