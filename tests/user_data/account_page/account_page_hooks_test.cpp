// The account page's hooks over a recording backend and the generated
// message catalogues.
#include "user_data/account_page/account_page_hooks.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <memory>
#include <optional>
#include <string>

#include "common/format/date_formatters.h"
#include "root/locales/message_classes.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/account_sheet/recording_account_sheet.h"
#include "user_data/tracks/ports.h"

namespace orvane::user_data {
namespace {

using orvane::testing::failureOf;
using orvane::testing::runTask;

std::shared_ptr<const common::AppLocalizations> messagesOf(const char* locale) {
  return root::lookupAppLocalizations(common::parseLocaleName(locale));
}

TEST(AccountPageHooks, TheComposedMessages) {
  EXPECT_EQ(signedInMessage(*messagesOf("en"), "ann_lee"), "Signed in. Account: ann_lee");
  EXPECT_EQ(signedInMessage(*messagesOf("de"), "ann_lee"), "Angemeldet. Konto: ann_lee");

  const common::FormatContext format{.localeName = "en_US"};
  const base::DateTime retry = base::DateTime::local(2026, 1, 5, 14, 30);
  const std::string retryText = deviceRetryMessage(*messagesOf("en"), format, retry);
  // The expected date comes from the same formatter and context, so this checks that the date is
  // inserted without fixing its format. The last check makes sure no unfilled placeholder is left
  // in the text.
  EXPECT_NE(retryText.find(common::formatDateTime(format, retry)), std::string::npos) << retryText;
  EXPECT_NE(retryText.find("support@orvane.app"), std::string::npos) << retryText;
  EXPECT_EQ(retryText.find("{date}"), std::string::npos) << retryText;
}

// The backend is asked even when the outcome is 0; only the message is dropped, as nullopt. The
// values 1 and 2 sit on either side of the switch from "marker" to "markers".
TEST(AccountPageHooks, TheRealignActionNamesTheCountAndIsSilentForNone) {
  const struct {
    int realigned;
    std::optional<std::string> text;
  } cases[] = {{0, std::nullopt}, {1, "1 marker re-aligned"}, {2, "2 markers re-aligned"}, {37, "37 markers re-aligned"}};
  for (const auto& c : cases) {
    testing::RecordingSheetBackend backend;
    backend.realigned = c.realigned;
    EXPECT_EQ(runTask(realignMarkersAction(messagesOf("en"), backend)), c.text) << c.realigned;
    EXPECT_EQ(backend.calls, std::vector<std::string>{"realignStoredMarkers"});
  }
}

// The recording backend fails a call with the exception stored under that function's name. Code
// 141 has to be absorbed, so the task ends normally. Codes 209, 100 and 101 must come out as the
// same exception type with the code unchanged, so that the caller can still react to them.
TEST(AccountPageHooks, RevokingIgnoresOnlyAFailedOrMissingFunction) {
  testing::RecordingSheetBackend done;
  runTask(revokeDeviceIdentity(done));
  EXPECT_EQ(done.calls, std::vector<std::string>{"orvaneIdentityRevoke"});

  testing::RecordingSheetBackend missing;
  missing.failures["orvaneIdentityRevoke"] =
      std::make_exception_ptr(CloudRequestException("Invalid function: \"orvaneIdentityRevoke\"", 141));
  runTask(revokeDeviceIdentity(missing));

  for (const int code : {209, 100, 101}) {
    testing::RecordingSheetBackend refusing;
    refusing.failures["orvaneIdentityRevoke"] = std::make_exception_ptr(CloudRequestException("refused", code));
    const auto failure = failureOf<CloudRequestException>(revokeDeviceIdentity(refusing));
    ASSERT_TRUE(failure) << code;
    EXPECT_EQ(failure->code(), code);
  }
}

TEST(AccountPageHooks, TheDeviceLinkSectionIsTheCardHiddenInTheSandbox) {
  // Checked before the port is filled below, as the section is null only while nothing supplies a
  // card.
  EXPECT_EQ(deviceLinkCardSection(), nullptr) << "no device link in this application";
  // Optional, so that a callback that never ran (empty) differs from one that was passed false. It
  // is declared before the port because the lambda writes to it by reference.
  std::optional<bool> askedShowInSandbox;
  orvane::testing::ScopedPortFill<DeviceLinkCardPort> port{deviceLinkCardPort, [&](DeviceLinkCardPort& links) {
                                                     links.deviceLinkStatusCard = [&](bool showInSandbox) -> QWidget* {
                                                       askedShowInSandbox = showInSandbox;
                                                       return new QLabel(QStringLiteral("device link"));
                                                     };
                                                   }};
  // The card comes back without a parent widget, so the test has to own and delete it.
  std::unique_ptr<QWidget> card(deviceLinkCardSection());
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(askedShowInSandbox, false);
}

}  // namespace
}  // namespace orvane::user_data
