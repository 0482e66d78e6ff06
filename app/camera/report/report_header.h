#pragma once

#include <optional>
#include <string>

#include "base/date_time.h"
#include "platform/services/report_identity.h"

namespace orvane::camera {

// The report's time, `nowUtc` (the caller's clock), in ISO 8601 UTC with
// milliseconds (and microseconds when they are not zero) and a closing "Z":
// 2025-03-14T21:07:45.123Z.
std::string utcNowIso(const base::DateTime& nowUtc);

// The lines every diagnostic report starts with after its title: "platform: ",
// "when: " and, from an identity, the user (with " <" + e-mail + ">" when
// there is one), device (with "  os: " + OS) and app lines, each only when it
// has something to say.
void writeReportIdentityLines(std::string& out, const std::optional<platform::services::ReportIdentity>& identity,
                              const std::string& platformLabel, const base::DateTime& nowUtc);

// "Orvane astronomy camera report" and the identity lines.
void writeReportHeader(std::string& out, const std::optional<platform::services::ReportIdentity>& identity,
                       const std::string& platformLabel, const base::DateTime& nowUtc);

}  // namespace orvane::camera
