#pragma once

#include <QString>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

namespace orvane::platform::services {

// Who and what a diagnostic report comes from.
struct ReportIdentity {
  QString userId;         // the signed-in user's object id, or empty
  QString userName;       // that user's user name, or empty
  QString deviceId;       // the account service's device identifier
  QString systemVersion;  // the operating system's version text, trimmed; empty when unreadable
  QString appVersion;     // version name and build number: "2.4.1 (311)"
  QString email;          // the signed-in user's e-mail address, or empty

  friend bool operator==(const ReportIdentity&, const ReportIdentity&) = default;
};

// Builds the identity of the running application (the home page installs one
// that reads the signed-in user, the device id and the versions).
using ReportIdentityProvider = std::function<QCoro::Task<ReportIdentity>()>;

// Installs the identity provider (an empty function removes it).
void setReportIdentityProvider(ReportIdentityProvider provider);

// The identity from the installed provider, or none while none is installed.
// Never fails: a failing provider gives an identity whose userId is
// "unresolved (<the failure's text>)" and whose other fields are empty.
QCoro::Task<std::optional<ReportIdentity>> resolveReportIdentity();

}  // namespace orvane::platform::services
