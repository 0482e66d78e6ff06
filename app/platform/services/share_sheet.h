#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

namespace orvane::platform::services {

// One file handed to a share: its bytes or its path, a MIME type and an
// optional name.
struct SharedFile {
  std::optional<QByteArray> bytes{};
  QString path{};
  QString mimeType{};
  QString fileName{};
};

// What a share passes on: a text, a subject and files (each may be empty).
struct ShareRequest {
  QString text{};
  QString subject{};
  std::vector<SharedFile> files{};
};

// What the share reports: success, dismissed or unavailable, and a raw text.
struct ShareOutcome {
  enum class Status { success, dismissed, unavailable };
  Status status;
  QString raw;
};

// The platform's share sheet.
class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual QCoro::Task<ShareOutcome> share(ShareRequest request) = 0;
};

// This desktop's share sheet, which has no system share service: a request
// without files puts its text (after the subject and a blank line, when there
// is one) on the clipboard and reports success with raw "clipboard"; one with
// files reports unavailable, saying why, so that callers offer a save instead.
class ClipboardShareSheet final : public ShareSheet {
 public:
  QCoro::Task<ShareOutcome> share(ShareRequest request) override;
};

// The share sheet in use (a ClipboardShareSheet until another is installed).
ShareSheet& shareSheet();
void setShareSheet(std::shared_ptr<ShareSheet> sheet);

// Hands `request` to the share sheet and passes on what it reports.
QCoro::Task<ShareOutcome> shareContent(ShareRequest request);

// Haptic feedback kinds: a light tick, a firmer tick, a confirmation.
enum class HapticKind { light, medium, success };

// Asks for haptic feedback. Desktops have nothing to feel, so the request is
// ignored unless a feedback function is installed; ignoring it is no failure.
void playHaptic(HapticKind kind);
void setHapticFeedback(std::function<void(HapticKind)> feedback);

}  // namespace orvane::platform::services
