#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "home/update_check/app_update_check.h"
#include "home/update_check/core/update_record.h"

class QWidget;

namespace orvane::home {

// The update check against the backend's newest published build, for a host
// without its own software-update service.

// The market this build is published for.
inline constexpr const char* kUpdateMarket = "macos";

// The installed build number; 0 when the package information gives none
// that is a number.
std::int64_t installedVersionCode();

// Why the newest update record could not be had.
enum class UpdateQueryErrorKind {
  unreachable,  // no answer: no connection, a time limit, no backend address
  refused,      // the backend answered a status other than 200
  unreadable,   // the answer is not an update record reply
};

class UpdateQueryError : public std::runtime_error {
 public:
  UpdateQueryError(UpdateQueryErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  UpdateQueryErrorKind kind() const noexcept { return kind_; }

 private:
  UpdateQueryErrorKind kind_;
};

// The newest record of the package and market ("Update", newest versionCode
// first, 10 s); none when the backend holds none. Throws UpdateQueryError
// when the query fails.
QCoro::Task<std::optional<UpdateRecord>> fetchLatestUpdateRecord(std::string packageName, std::string marketName);

// Offers a newer published build: without `manual` it stays silent for a code
// prompted less than 72 hours ago; while `context` is shown it shows the
// prompt and remembers it. Answers offered for a newer build, unreachable
// when the query failed (logged), else up to date.
QCoro::Task<UpdateCheckOutcome> checkPublishedVersion(const QWidget* context, bool manual);

// Whether the address answers 200..399: HEAD within 8 s, else a one-byte GET
// within 10 s. Never fails.
QCoro::Task<bool> isUpdateLinkReachable(std::string url);

// Opens the first reachable single-file link (else the first one) in the
// browser; nothing without a single-file link.
QCoro::Task<> openUpdateDownload(std::vector<std::vector<std::string>> linkGroups);

// What the update offer says.
struct UpdatePromptTexts {
  QString title;
  QString message;
  QString updateLabel;
  QString cancelLabel;
};

// The offer: the application icon, the title, the message and a row of the
// cancel and update buttons; update closes it and opens the download. The
// check offers "title_update_available", "message_update_available" with the
// version label, "action_update" and "action_cancel".
QCoro::Task<> showUpdatePrompt(const QWidget* context, UpdatePromptTexts texts,
                               std::vector<std::vector<std::string>> linkGroups);

}  // namespace orvane::home
