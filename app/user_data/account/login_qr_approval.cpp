#include "user_data/account/login_qr_approval.h"

#include <chrono>
#include <exception>
#include <utility>

#include "platform/core/log.h"
#include "user_data/account/cloud_request_exception.h"

namespace orvane::user_data {

using namespace std::chrono_literals;

QCoro::Task<> onScannerDetect(std::shared_ptr<LoginQrScannerPage> page, std::vector<std::string> texts,
                              bool fromPhoto, AccountService& account) {
  if (page->done || page->busy) co_return;
  std::optional<ScannedLoginCode> code = loginCodeFromBarcodes(texts);
  if (!code) {
    const ScannedAppLink link = appLinkFromBarcodes(texts);
    if (link.link) {
      page->openAppLinkFromScan(*link.link);
    } else if (fromPhoto) {
      page->setScannerStatus(page->message(texts.empty() ? "scan_qr_image_no_code" : "scan_qr_not_orvane"), 3s);
    } else if (link.sawOtherCode && !page->hasStatus()) {
      page->setScannerStatus(page->message("scan_qr_not_orvane"));
    }
    co_return;
  }
  if (fromPhoto) {
    page->setScannerStatus(page->message("scan_qr_login_no_photo"), 4s);
    co_return;
  }
  auto approval = approveScannedLoginCode(std::move(page), std::move(*code), account);
  co_await std::move(approval);
}

QCoro::Task<> approveScannedLoginCode(std::shared_ptr<LoginQrScannerPage> page, ScannedLoginCode code,
                                      AccountService& account) {
  if (!account.currentUser()) {
    page->setScannerStatus(page->message("scan_qr_login_signin_first"), 3s);
    co_return;
  }
  const std::string key = code.channelId + ":" + code.nonce;
  if (page->lastFailedCode == key) co_return;
  if (page->rememberedChannelId &&
      (*page->rememberedChannelId != code.channelId || page->rememberedNonce == code.nonce)) {
    co_return;
  }
  page->busy = true;
  page->showScannerProgress(page->message("computer_login_authorizing"));
  std::string failure;
  bool stale = false;
  try {
    auto request = account.approveLoginChannel(code.channelId, code.nonce);
    const LoginApproval approval = co_await std::move(request);
    if (!page->isShown()) co_return;
    if (approval.isWaitingForRescan()) {
      page->rememberedChannelId = code.channelId;
      page->rememberedNonce = code.nonce;
      page->showScannerProgress(page->message("computer_login_confirming"));
      page->busy = false;
      co_return;
    }
    page->done = true;
    page->closeWithNotice(page->message("computer_login_scan_success"));
    co_return;
  } catch (const CloudRequestException& error) {
    stale = isStaleLoginCodeError(error);
    failure = error.what();
    if (error.code()) failure += " [" + std::to_string(*error.code()) + "]";
  } catch (const std::exception& error) {
    failure = error.what();
  }
  platform::logLine("Login code approval failed: " + failure);
  if (!page->isShown()) co_return;
  page->rememberedChannelId.reset();
  page->rememberedNonce.reset();
  page->lastFailedCode = key;
  page->busy = false;
  if (stale) {
    page->setScannerStatus(page->message("scan_qr_login_no_photo"), 8s);
  } else {
    page->setScannerStatus(failure, 5s);
  }
}

}  // namespace orvane::user_data
