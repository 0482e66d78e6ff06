#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::user_data {

// What the sign-in approval needs of the QR scanner page: its flags, the
// channel it waits on, its status line and its exits. The page that owns the
// camera implements it; the approval keeps the page alive while it awaits and
// asks isShown() afterwards.
class LoginQrScannerPage {
 public:
  virtual ~LoginQrScannerPage() = default;

  // Set once the page has finished (closed, or a link opened from it).
  bool done = false;
  // Set while an approval request is on its way.
  bool busy = false;
  // The channel whose rotated code the page waits for after a "scanned" answer.
  std::optional<std::string> rememberedChannelId;
  std::optional<std::string> rememberedNonce;
  // "<channel id>:<nonce>" of the last code whose approval failed.
  std::optional<std::string> lastFailedCode;

  // Whether the page is still on screen.
  virtual bool isShown() const = 0;
  // The text of a message of the application's catalogue.
  virtual std::string message(std::string_view key) const = 0;
  // Shows a status and clears it after `clearAfter`; a new status restarts the clearing.
  virtual void setScannerStatus(std::string text, std::chrono::milliseconds clearAfter = std::chrono::seconds(2)) = 0;
  // Shows a status that stays until the next one.
  virtual void showScannerProgress(std::string text) = 0;
  // Whether a status is showing.
  virtual bool hasStatus() const = 0;
  // Closes the page and shows `notice` where the user lands.
  virtual void closeWithNotice(std::string notice) = 0;
  // Marks the page done, closes it and opens the application link.
  virtual void openAppLinkFromScan(std::string link) = 0;
};

}  // namespace orvane::user_data
