#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "common/net/core/ntp_sample.h"

namespace orvane::common::inline net {

// The UDP port of an SNTP server named without one.
inline constexpr int kSntpPort = 123;

// Asks one server ("time.example.org", or "host:port" for another port than
// 123) for the time by SNTP (RFC 4330, version 3 client request): looks the
// name up (4 s limit), sends one request from any IPv4 address and waits at
// most `waitLimit` for the server's reply. Answers none, and logs
// "timesync: <server> — <error>", when there is no address, no reply in time
// or a reply that is not a usable server answer (see parseNtpReply). Never
// throws.
QCoro::Task<std::optional<NtpSample>> queryNtpServer(
    std::string server, std::chrono::milliseconds waitLimit = std::chrono::seconds(4));

// Picks one of several servers' answers: with three or more, those whose
// offset lies more than 1000 ms from the median offset are dropped (logged);
// then the smallest round trip wins, the earliest on a tie. None for none.
std::optional<NtpSample> pickNtpSample(const std::vector<NtpSample>& samples);

}  // namespace orvane::common::net
