/*
 * Appends the opening lines of a report to the caller's string. The full header writes its title
 * and leaves the rest to the identity writer, which a report with its own title can call directly.
 * Platform and time are written in any case; without an identity nothing follows them.
 */
#include "camera/report/report_header.h"

namespace orvane::camera {
namespace {

std::string text(const QString& value) { return value.toStdString(); }

}  // namespace

std::string utcNowIso(const base::DateTime& nowUtc) { return nowUtc.toUtc().toIso8601String(); }

void writeReportIdentityLines(std::string& out, const std::optional<platform::services::ReportIdentity>& identity,
                              const std::string& platformLabel, const base::DateTime& nowUtc) {
  out += "platform: " + platformLabel + "\n";
  out += "when: " + utcNowIso(nowUtc) + "\n";
  if (!identity) return;
  // An identity that could not be resolved carries its reason in the user id.
  const std::string user = text(identity->userName.isEmpty() ? identity->userId : identity->userName);
  const std::string email = text(identity->email);
  // An e-mail alone still gives the line, with the name part left empty; a name alone drops the
  // brackets.
  if (!user.empty() || !email.empty()) out += "user: " + user + (email.empty() ? "" : " <" + email + ">") + "\n";
  const std::string device = text(identity->deviceId);
  const std::string os = text(identity->systemVersion);
  // Either part is enough: an empty device id with system version 14 gives "device:   os: 14".
  if (!device.empty() || !os.empty()) out += "device: " + device + (os.empty() ? "" : "  os: " + os) + "\n";
  if (!identity->appVersion.isEmpty()) out += "app: " + text(identity->appVersion) + "\n";
}

void writeReportHeader(std::string& out, const std::optional<platform::services::ReportIdentity>& identity,
                       const std::string& platformLabel, const base::DateTime& nowUtc) {
  out += "Orvane astronomy camera report\n";
  writeReportIdentityLines(out, identity, platformLabel, nowUtc);
}

}  // namespace orvane::camera
