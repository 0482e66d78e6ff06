#pragma once

#include <qcoro/qcorotask.h>

#include <memory>
#include <string>
#include <vector>

#include "user_data/account/account_service.h"
#include "user_data/account/login_channel.h"
#include "user_data/account/login_qr_scanner_page.h"

namespace orvane::user_data {

// Handles the texts the scanner read at once: a sign-in code from the live
// camera is approved as `account`'s user; one in a chosen photo is refused
// (a screenshot must not sign anybody in); an application link closes the page
// and opens; anything else only shows why nothing happened. Ignored while the
// page is done or busy.
QCoro::Task<> onScannerDetect(std::shared_ptr<LoginQrScannerPage> page, std::vector<std::string> texts,
                              bool fromPhoto, AccountService& account);

// Approves one sign-in code read by the live camera and reports on the page's
// status line. After a "scanned" answer the page waits for the rotated code of
// the same channel; a code that failed once is not sent again while the page
// stays open.
QCoro::Task<> approveScannedLoginCode(std::shared_ptr<LoginQrScannerPage> page, ScannedLoginCode code,
                                      AccountService& account);

}  // namespace orvane::user_data
