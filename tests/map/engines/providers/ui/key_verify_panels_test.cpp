/*
 * Drives the key verification panels by simulated clicks and typing, with a local HTTP server
 * answering in place of the web services, and checks both what is shown and what reaches the
 * credentials store. The fixture redirects the shared probe hosts to that server before a test
 * body runs and puts them back afterwards. A typical test registers the server's replies, builds a
 * panel, sets a key and clicks verify, then runs the event loop until a result, dialog or message
 * appears. When a passed key can be used by further services, the flow stops at a question that
 * the test has to answer before the final message comes.
 */
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/messages/toast_card.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/engines/providers/provider_key_check.h"
#include "map/engines/providers/provider_setup_guides.h"
#include "map/engines/providers/ui/credential_form_pieces.h"
#include "map/engines/providers/ui/guide_step_tabs.h"
#include "map/engines/providers/ui/key_verify_panels.h"
#include "map/engines/providers/ui/provider_setup_guide_page.h"
#include "map/regions/map_view_fixture.h"
#include "platform/ui/route.h"
#include "support/in_memory_secure_store.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;
using orvane::testing::LocalHttpServer;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

// The server's replies are registered under these paths, and requests() compares them for
// equality, so a panel asking another path gets no prepared reply and counts as zero.
constexpr const char* kGeocode = "/maps/api/geocode/json";
constexpr const char* kElevation = "/maps/api/elevation/json";
constexpr const char* kTimezone = "/maps/api/timezone/json";
constexpr const char* kMapboxStyle = "/styles/v1/mapbox/satellite-v9";

// The panels on the English window, their checks asking a local server in
// place of Google's and Mapbox's; the web-view checks have no hidden view
// here, so they answer that no automatic check is available.
class KeyVerifyPanelsTest : public testing::MapViewTest {
 protected:
  // The hosts are copied before they are redirected, because TearDown writes that copy back. The
  // store is a singleton, so it is emptied and then loaded from this test's own keyring; without
  // that, a key saved by an earlier test could fill a panel or hide the reuse question.
  void SetUp() override {
    MapViewTest::SetUp();
    saved = providerProbeHosts();
    providerProbeHosts().googleWebServices = server.baseUrl();
    providerProbeHosts().mapboxApi = server.baseUrl();
    store.resetForTesting();
    runTask(store.load());
    messenger = std::make_unique<common::SnackBarMessenger>(window.get(), home);
  }
  // The messenger was built on the window and home, so it goes before the base fixture takes the
  // views down. The hosts are shared by the whole process and must be restored, or later tests
  // would ask a server that no longer exists.
  void TearDown() override {
    messenger.reset();
    MapViewTest::TearDown();
    providerProbeHosts() = saved;
    store.resetForTesting();
  }

  // Passes home as the last constructor argument, so a panel type used here must take its parent
  // there. The panel is shown and settled before it is returned, ready for clicks.
  template <typename Panel, typename... Args>
  Panel* panel(Args&&... args) {
    auto* made = new Panel(std::forward<Args>(args)..., home);
    made->show();
    settle();
    return made;
  }
  static void type(KeyEntryField* field, const QString& text) { field->lineEdit()->setText(text); }
  // No message reads as an empty string, which is why the waits below can poll for text without
  // checking for a card first.
  QString snack() const {
    common::ToastCard* card = messenger->current();
    return card == nullptr ? QString() : card->text();
  }
  // The key-reuse question once it is shown, answered with the button of that name.
  bool answerReuse(const char* button) {
    QWidget* dialog = nullptr;
    // The dialog is looked up afresh on each poll, since the checks must finish before the
    // question is pushed as the top route. After ten seconds without it the method returns false,
    // so a caller's ASSERT_TRUE ends the test before a null dialog is used.
    if (!runLoopUntil([&] {
          platform::ui::Route* top = navigator->currentRoute();
          dialog = top != nullptr && top->page() != nullptr && top->page()->objectName() == "credentialGroupDialog"
                       ? top->page()
                       : nullptr;
          return dialog != nullptr;
        },
        10s)) {
      return false;
    }
    // The text is copied before the click, because answering the question can take the dialog and
    // its label away.
    reuseText = dialog->findChild<QLabel*>("groupDialogBody")->text();
    QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
    settle();
    return true;
  }
  std::size_t requests(const char* path) const {
    std::size_t count = 0;
    for (const auto& request : server.requests()) count += request.path == path ? 1 : 0;
    return count;
  }

  LocalHttpServer server;
  ProviderProbeHosts saved;
  // Constructed with the fixture, so it is already in place when SetUp loads the store.
  orvane::testing::ScopedInMemorySecureStore keyring;
  ProviderCredentialsStore& store = ProviderCredentialsStore::instance();
  std::unique_ptr<common::SnackBarMessenger> messenger;
  QString reuseText;
};

// Two services accept the key and one denies it, while the two that need a web view stay
// unchecked. The key must therefore be saved for exactly two services, and the report must still
// list all five.
TEST_F(KeyVerifyPanelsTest, AGoogleKeyIsCheckedAgainstEveryServiceAndSavedWhereItPassed) {
  server.route("GET", kGeocode, {.body = R"({"status":"OK","results":[]})"});
  server.route("GET", kElevation, {.body = R"({"status":"OK","results":[]})"});
  // None of the three replies sets a status, so they differ only in their JSON: the denial has to
  // be read from the status field of the body, not from the HTTP answer.
  server.route("GET", kTimezone, {.body = R"({"status":"REQUEST_DENIED","error_message":"API not enabled."})"});
  auto* google = panel<GoogleKeyVerifyPanel>(*findSetupGuide("google"), store);
  EXPECT_FALSE(google->statusLine("google_geocoding")->isVisible()) << "no rows before a verification";
  EXPECT_EQ(google->verifyButton()->text(), "Verify Key");
  EXPECT_EQ(google->keyField()->lineEdit()->placeholderText(), "AIza…  (Google API key)");
  type(google->keyField(), "  ?key=AIzaSyGood  ");
  QTest::mouseClick(google->verifyButton(), Qt::LeftButton);
  // Read straight after the click with no wait between, so the panel has to turn busy within the
  // click itself and cannot leave a moment in which the button is still enabled.
  EXPECT_TRUE(google->busy());
  EXPECT_FALSE(google->verifyButton()->isEnabled());
  EXPECT_EQ(google->verifyButton()->text(), "Verifying…");
  ASSERT_TRUE(answerReuse("applyToAll"));
  // The question lists the services that passed, so the denied time zone service is missing from
  // it.
  EXPECT_TRUE(reuseText.endsWith("\n\n• Google Geocoding\n• Google Elevation")) << reuseText.toStdString();
  ASSERT_TRUE(runLoopUntil([&] { return !snack().isEmpty(); }, 10s));
  EXPECT_EQ(snack(), "Google key saved to 2 services.");
  EXPECT_FALSE(google->busy());

  EXPECT_EQ(store.credentialFor("google_geocoding"), "AIzaSyGood") << "the pasted query fragment is its value";
  EXPECT_EQ(store.credentialFor("google_elevation"), "AIzaSyGood");
  EXPECT_EQ(store.credentialFor("google_timezone"), "");
  EXPECT_EQ(store.storedProviderReachability("google_geocoding"), "working");
  const auto shown = [&](const char* id) { return google->statusLine(id)->statusLabel()->text(); };
  EXPECT_TRUE(google->statusLine("google_geocoding")->isVisible());
  EXPECT_EQ(shown("google_geocoding"), "Enabled and working");
  EXPECT_EQ(shown("google_timezone"), "REQUEST_DENIED: the request was denied. API not enabled.");
  EXPECT_EQ(shown("google_3d_tiles"), "Enabled, not checked");
  EXPECT_EQ(google->errorLines(),
            (std::vector<std::string>{"Google Geocoding: Enabled and working", "Google Elevation: Enabled and working",
                                      "Google Timezone: REQUEST_DENIED: the request was denied. API not enabled.",
                                      "Google 3D Tiles: Enabled, not checked",
                                      "Google Streetview: Enabled, not checked"}));
  EXPECT_FALSE(google->copyErrorButton()->isVisible()) << "the report is for staff only";
  EXPECT_TRUE(window->grab().save(snapshotPath("google_key_verify_panel")));

  // The same key again: nobody holds another one, so no question and no message.
  messenger->hideCurrent();
  // The earlier message was hidden first, so an empty snack() afterwards proves that no new one
  // came. The services are still asked again: one geocoding request for each of the two
  // verifications makes 2.
  QTest::mouseClick(google->verifyButton(), Qt::LeftButton);
  ASSERT_TRUE(runLoopUntil([&] { return !google->busy(); }, 10s));
  settle();
  EXPECT_NE(navigator->currentRoute()->page()->objectName(), "credentialGroupDialog");
  EXPECT_EQ(snack(), "");
  EXPECT_EQ(requests(kGeocode), 2u);
}

// No reply is registered on purpose: the empty, the malformed Google and the malformed Mapbox
// values must all be refused locally. Both panels share one server, so the single check at the end
// covers the three clicks.
TEST_F(KeyVerifyPanelsTest, EmptyOrImplausibleKeysNeverReachAService) {
  auto* google = panel<GoogleKeyVerifyPanel>(*findSetupGuide("google"), store);
  QTest::mouseClick(google->verifyButton(), Qt::LeftButton);
  settle();
  EXPECT_EQ(snack(), "Enter a key first.");
  // Begins with the right prefix, so only the blanks and parentheses can be what gets it refused.
  type(google->keyField(), "AIza key(with) blank");
  QTest::mouseClick(google->verifyButton(), Qt::LeftButton);
  settle();
  EXPECT_EQ(snack(), "This doesn't look like a Google API key (they start with \"AIza\"). Paste the key for Google again.");
  EXPECT_FALSE(google->busy());

  auto* mapbox = panel<ProviderKeyVerifyPanel>(*findSetupGuide("mapbox"), "mapbox", QString("pk.…  hint"), store);
  type(mapbox->keyField(), "pk.<bad>");
  QTest::mouseClick(mapbox->verifyButton(), Qt::LeftButton);
  settle();
  EXPECT_EQ(snack(), "Mapbox rejected this value.");
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(KeyVerifyPanelsTest, AVerifiedMapboxTokenIsSavedAndOfferedToTheMapboxServicesWithoutAKey) {
  server.route("GET", kMapboxStyle, {.body = R"({"version":8})"});
  // With a key already held for terrain, geocoding is the one Mapbox service left without any,
  // which is why the question has a single bullet and the final message counts 1.
  runTask(store.setProviderCredential("mapbox_terrain", "pk.kept"));
  auto* mapbox = panel<ProviderKeyVerifyPanel>(*findSetupGuide("mapbox"), "mapbox",
                                               QString("pk.…  (public access token)"), store);
  EXPECT_FALSE(mapbox->statusLine()->isVisible());
  type(mapbox->keyField(), "pk.token");
  QTest::mouseClick(mapbox->verifyButton(), Qt::LeftButton);
  ASSERT_TRUE(answerReuse("applyToAll"));
  EXPECT_TRUE(reuseText.endsWith("\n\n• Mapbox Geocoding")) << reuseText.toStdString();
  // A shorter message about the panel's own key may be on screen first. The wait passes over it,
  // or the next line could compare the wrong text.
  ASSERT_TRUE(runLoopUntil([&] { return !snack().isEmpty() && snack() != "Mapbox key applied."; }, 10s));
  EXPECT_EQ(snack(), "Mapbox key applied to 1 more service.");
  EXPECT_EQ(store.credentialFor("mapbox"), "pk.token");
  EXPECT_EQ(store.storedProviderReachability("mapbox"), "working");
  EXPECT_EQ(store.credentialFor("mapbox_geocoding"), "pk.token");
  EXPECT_EQ(store.credentialFor("mapbox_terrain"), "pk.kept") << "a held key is never overwritten";
  EXPECT_TRUE(mapbox->statusLine()->isVisible());
  EXPECT_EQ(mapbox->errorLines(), (std::vector<std::string>{"Mapbox: Enabled and working"}));
}

TEST_F(KeyVerifyPanelsTest, ARefusedTokenIsNeitherSavedNorOffered) {
  server.route("GET", kMapboxStyle, {.status = 401, .body = "{}"});
  auto* mapbox = panel<ProviderKeyVerifyPanel>(*findSetupGuide("mapbox"), "mapbox", QString(), store);
  type(mapbox->keyField(), "pk.refused");
  QTest::mouseClick(mapbox->verifyButton(), Qt::LeftButton);
  // A refused token brings no reuse question to answer, so the wait is on the panel's own result.
  ASSERT_TRUE(runLoopUntil([&] { return mapbox->result().has_value(); }, 10s));
  settle();
  EXPECT_EQ(mapbox->result()->reachability, CredentialReachability::invalid);
  EXPECT_EQ(store.credentialFor("mapbox"), "");
  EXPECT_EQ(mapbox->statusLine()->statusLabel()->text(), "401 Unauthorized: the access token is invalid or missing.");
}

TEST_F(KeyVerifyPanelsTest, LeavingWhileACheckRunsSavesNothing) {
  // The delayed reply leaves time to delete the panel after the request has arrived but before its
  // answer. The 600 ms wait further down outlasts the 300 ms delay, so a late answer that still
  // saved the key would be caught.
  server.route("GET", kMapboxStyle, {.body = R"({"version":8})", .delay = 300ms});
  auto* mapbox = panel<ProviderKeyVerifyPanel>(*findSetupGuide("mapbox"), "mapbox", QString(), store);
  type(mapbox->keyField(), "pk.late");
  QTest::mouseClick(mapbox->verifyButton(), Qt::LeftButton);
  ASSERT_TRUE(runLoopUntil([&] { return !server.requests().empty(); }, 10s));
  delete mapbox;
  runLoopUntil([] { return false; }, 600ms);
  settle();
  EXPECT_EQ(store.credentialFor("mapbox"), "");
  EXPECT_EQ(snack(), "");
}

TEST_F(KeyVerifyPanelsTest, TheErrorReportGoesToTheClipboard) {
  auto* google = panel<GoogleKeyVerifyPanel>(*findSetupGuide("google"), store);
  // The panel shown is Google's but the guide is Huawei's, so the provider named in the copied
  // text must come from the guide. Each given line becomes a bullet starting with a dash.
  copyKeyErrorForAi(google, *findSetupGuide("huawei"), {"Huawei Site Kit: Enabled but rejected"});
  EXPECT_EQ(QApplication::clipboard()->text(),
            "The Huawei Site Kit (华为位置服务) key you gave me failed verification in the Orvane Zuzur app. The app "
            "reported:\n\n- Huawei Site Kit: Enabled but rejected\n\nFind the cause in my account and fix it yourself, "
            "following the same rules as before. Then give me a new key, with only the key in your reply.");
  EXPECT_EQ(snack(), "Error copied. Paste it back to your AI assistant.");
}

TEST_F(KeyVerifyPanelsTest, AKeyTypedOnTheVerifyTabSurvivesSwitchingTabs) {
  auto* page = new ProviderSetupGuidePage(*findSetupGuide("google"));
  navigator->push(std::make_unique<platform::ui::PageRoute>(page));
  settle();
  GuideStepTabs* tabs = nullptr;
  for (QWidget* view : page->findChildren<QWidget*>("guideStepTabs")) tabs = dynamic_cast<GuideStepTabs*>(view);
  ASSERT_NE(tabs, nullptr);
  QTest::mouseClick(tabs->chips()[3], Qt::LeftButton);
  // The same pointer is used after both tab switches. That works only while switching hides the
  // tab's content and does not rebuild it, which is what keeps the half-typed key.
  auto* field = tabs->content(3)->findChild<QLineEdit*>();
  ASSERT_NE(field, nullptr);
  QTest::keyClicks(field, "AIzaHalf");
  QTest::mouseClick(tabs->chips()[0], Qt::LeftButton);
  EXPECT_FALSE(field->isVisible());
  QTest::mouseClick(tabs->chips()[3], Qt::LeftButton);
  EXPECT_TRUE(field->isVisible());
  EXPECT_EQ(field->text(), "AIzaHalf");
}

}  // namespace
}  // namespace orvane::map
