#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "user_data/account/login_qr_scanner_page.h"

namespace orvane::user_data::testing {

// A scanner page that records what the approval showed; messages are their keys.
class RecordingScannerPage : public LoginQrScannerPage {
 public:
  struct Status {
    std::string text;
    std::optional<std::chrono::milliseconds> clearAfter;  // none: a progress status
    bool operator==(const Status&) const = default;
  };

  bool isShown() const override { return shown; }
  std::string message(std::string_view key) const override { return std::string(key); }
  void setScannerStatus(std::string text, std::chrono::milliseconds clearAfter) override {
    statuses.push_back({std::move(text), clearAfter});
  }
  void showScannerProgress(std::string text) override { statuses.push_back({std::move(text), std::nullopt}); }
  bool hasStatus() const override { return statusShowing; }
  void closeWithNotice(std::string text) override {
    shown = false;
    notice = std::move(text);
  }
  void openAppLinkFromScan(std::string link) override {
    done = true;
    shown = false;
    openedLink = std::move(link);
  }

  const Status& lastStatus() const { return statuses.back(); }

  bool shown = true;
  bool statusShowing = false;
  std::vector<Status> statuses;
  std::optional<std::string> notice;
  std::optional<std::string> openedLink;
};

}  // namespace orvane::user_data::testing
