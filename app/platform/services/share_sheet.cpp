/*
 * Two replaceable hooks, a share sheet and a haptic function, sit in function-local statics, and
 * the free functions reach them only through the accessors. Neither accessor locks, so installing
 * a hook while another thread uses it is a data race.
 */
#include "platform/services/share_sheet.h"

#include <QGuiApplication>
#include <QClipboard>

namespace orvane::platform::services {

namespace {

std::shared_ptr<ShareSheet>& installedSheet() {
  static std::shared_ptr<ShareSheet> sheet = std::make_shared<ClipboardShareSheet>();
  return sheet;
}

std::function<void(HapticKind)>& hapticFeedback() {
  static std::function<void(HapticKind)> feedback;
  return feedback;
}

}  // namespace

QCoro::Task<ShareOutcome> ClipboardShareSheet::share(ShareRequest request) {
  // Files are checked before the clipboard is touched, so a refused request leaves the user's
  // clipboard as it was.
  if (!request.files.empty()) {
    co_return ShareOutcome{ShareOutcome::Status::unavailable,
                           QStringLiteral("sharing files is not available on this desktop")};
  }
  QString text = request.text;
  if (!request.subject.isEmpty()) text = request.subject + QStringLiteral("\n\n") + text;
  QGuiApplication::clipboard()->setText(text);
  co_return ShareOutcome{ShareOutcome::Status::success, QStringLiteral("clipboard")};
}

ShareSheet& shareSheet() { return *installedSheet(); }

void setShareSheet(std::shared_ptr<ShareSheet> sheet) {
  // A null sheet brings back the clipboard one, which keeps the dereference in shareSheet() valid.
  installedSheet() = sheet ? std::move(sheet) : std::make_shared<ClipboardShareSheet>();
}

QCoro::Task<ShareOutcome> shareContent(ShareRequest request) { return shareSheet().share(std::move(request)); }

void playHaptic(HapticKind kind) {
  if (const auto& feedback = hapticFeedback()) feedback(kind);
}

void setHapticFeedback(std::function<void(HapticKind)> feedback) { hapticFeedback() = std::move(feedback); }

}  // namespace orvane::platform::services
