/*
 * Drives the provider setup guide screens through real widgets: the foldable section of guide
 * buttons, the page a button opens, and the steps, links, tabs and notes on it. The fixture gives
 * each test a freshly reset credentials store and a Berlin time zone, since the zone decides which
 * guides and caution notes appear. Tests then build a section or push a page on the navigator, let
 * the UI settle, click, and read back widget text, visibility or stored state. The store and the
 * time zone source outlive a single test, so both are put back afterwards.
 */
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "map/engines/google_tile_host.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/engines/providers/provider_setup_guides.h"
#include "map/engines/providers/ui/guide_step_tabs.h"
#include "map/engines/providers/ui/guide_step_views.h"
#include "map/engines/providers/ui/provider_setup_guide_page.h"
#include "map/engines/providers/ui/setup_guides_section.h"
#include "map/regions/map_view_fixture.h"
#include "platform/services/url_launcher.h"
#include "support/in_memory_secure_store.h"
#include "support/recording_url_launcher.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using orvane::testing::runTask;

// The guide views carry object names; they have no meta-object of their own.
template <typename T>
QList<T*> all(const QWidget* root, const char* name) {
  // The lookup goes by object name first and then narrows with dynamic_cast, because findChildren
  // cannot tell apart classes without their own meta-object. Only descendants are searched, never
  // root itself, and a view of another type under the same name is dropped.
  QList<T*> found;
  for (QWidget* view : root->findChildren<QWidget*>(QString::fromLatin1(name))) {
    if (auto* typed = dynamic_cast<T*>(view)) found << typed;
  }
  return found;
}
// Gives the first match or null, so a test can also use it to prove that a view is absent.
template <typename T>
T* one(const QWidget* root, const char* name) {
  const QList<T*> found = all<T>(root, name);
  return found.isEmpty() ? nullptr : found.front();
}

class ProviderSetupGuidePageTest : public testing::MapViewTest {
 protected:
  // The base fixture comes first. The store is then emptied and its load run to completion, so no
  // test begins with the fold state or credentials left by an earlier one.
  void SetUp() override {
    MapViewTest::SetUp();
    store.resetForTesting();
    runTask(store.load());
    resetGoogleTileHostForTesting();
    googleTileTimeZoneSource() = [] { return std::optional<std::string>("Europe/Berlin"); };
  }
  // The time zone lambda sits in a global hook, so it must be cleared here or it would carry over
  // into later tests.
  void TearDown() override {
    MapViewTest::TearDown();
    store.resetForTesting();
    googleTileTimeZoneSource() = {};
    resetGoogleTileHostForTesting();
  }

  // The id must belong to an existing guide, as the page is built from the dereferenced result.
  // The navigator takes over the route, so callers use the returned pointer only while that route
  // lives.
  ProviderSetupGuidePage* openGuide(std::string_view id) {
    const ProviderSetupGuide* guide = findSetupGuide(id);
    EXPECT_NE(guide, nullptr);
    auto* page = new ProviderSetupGuidePage(*guide);
    navigator->push(std::make_unique<platform::ui::PageRoute>(page));
    settle();
    return page;
  }
  static QStringList stepTitles(QWidget* page) {
    QStringList titles;
    for (QLabel* label : page->findChildren<QLabel*>("stepTitle")) titles << label->text();
    return titles;
  }

  // As a member, the keyring is in place before SetUp loads the store and stays until TearDown has
  // finished.
  orvane::testing::ScopedInMemorySecureStore keyring;
  ProviderCredentialsStore& store = ProviderCredentialsStore::instance();
};

TEST_F(ProviderSetupGuidePageTest, TheSectionListsTheGuidesOfThisDeviceAndFoldsForGood) {
  auto* section = new SetupGuidesSection(store, home);
  section->show();
  settle();
  QStringList labels;
  for (QPushButton* button : section->guideButtons()) labels << button->text();
  EXPECT_EQ(labels, (QStringList{"Google", "Cesium ion", "Mapbox"})) << "English outside mainland China";
  EXPECT_TRUE(section->findChild<QLabel*>("guidesIntro")->isVisible());
  // The button names the action it offers, not the present state: "Collapse" while the section is
  // open.
  EXPECT_EQ(section->toggleButton()->text(), "Collapse");

  QTest::mouseClick(section->toggleButton(), Qt::LeftButton);
  settle();
  EXPECT_TRUE(section->collapsed());
  EXPECT_EQ(section->toggleButton()->text(), "Expand");
  EXPECT_FALSE(section->findChild<QLabel*>("guidesIntro")->isVisible());
  EXPECT_FALSE(section->guideButtons().front()->isVisible());
  // The fold is kept in the store rather than in the widget, which is how the second section below
  // learns of it.
  EXPECT_TRUE(store.howtoSectionCollapsed());

  // A new section (the page opened again) starts folded.
  auto* again = new SetupGuidesSection(store, home);
  again->show();
  settle();
  EXPECT_TRUE(again->collapsed());
  EXPECT_FALSE(again->guideButtons().front()->isVisible());
}

TEST_F(ProviderSetupGuidePageTest, InMainlandChinaEveryGuideIsListedAndGoogleWarnsOfTheVpn) {
  // SetUp has already chosen Berlin, so the host is reset and the zone replaced before the section
  // and page are built.
  resetGoogleTileHostForTesting();
  googleTileTimeZoneSource() = [] { return std::optional<std::string>("Asia/Shanghai"); };
  auto* section = new SetupGuidesSection(store, home);
  QStringList labels;
  for (QPushButton* button : section->guideButtons()) labels << button->text();
  EXPECT_EQ(labels, (QStringList{"Google", "Cesium ion", "Mapbox", "AMap", "Baidu", "Tencent", "Huawei"}));
  ProviderSetupGuidePage* page = openGuide("google");
  QStringList notes;
  for (QLabel* label : page->findChildren<QLabel*>("cautionText")) notes << label->text();
  // Stops the test on a wrong count, since notes[0] is read next.
  ASSERT_EQ(notes.size(), 2) << "the China note and the coverage note, no EEA note";
  EXPECT_TRUE(notes[0].contains("mainland China without a VPN"));
}

TEST_F(ProviderSetupGuidePageTest, AGuideButtonOpensItsPage) {
  auto* section = new SetupGuidesSection(store, home);
  section->show();
  settle();
  // Index 2 is Mapbox in the Berlin list: Google 0, Cesium ion 1, Mapbox 2.
  QTest::mouseClick(section->guideButtons().at(2), Qt::LeftButton);
  settle();
  auto* page = one<ProviderSetupGuideBody>(navigator->currentRoute()->page(), "providerSetupGuideBody");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(stepTitles(page), (QStringList{"Create a free account", "Copy your public token", "Leave the token as it is",
                                           "Verify it below"}));
}

TEST_F(ProviderSetupGuidePageTest, AStepShowsItsNumberAndLinkAndCopiesTheAddress) {
  // Must exist before the click, so that the opened address lands in its list.
  orvane::testing::RecordingUrlLauncher launcher;
  ProviderSetupGuidePage* page = openGuide("cesium");
  const auto rows = all<GuideStepRow>(page, "guideStepRow");
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(rows[0]->badge()->number(), 1);
  EXPECT_EQ(rows[3]->badge()->number(), 4);
  EXPECT_EQ(rows[3]->linkRow(), nullptr) << "a step without a link has no link row";
  GuideLinkRow* link = rows[0]->linkRow();
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->openButton()->text(), "Open Sign Up");
  QTest::mouseClick(link->openButton(), Qt::LeftButton);
  ASSERT_EQ(launcher.opened().size(), 1u);
  EXPECT_EQ(launcher.opened()[0].url, "https://ion.cesium.com/signup");
  QTest::mouseClick(link->copyButton(), Qt::LeftButton);
  EXPECT_EQ(QApplication::clipboard()->text(), "https://ion.cesium.com/signup");
  EXPECT_EQ(link->copyButton()->toolTip(), "Copy Link");
}

TEST_F(ProviderSetupGuidePageTest, AStepWithoutALabelShowsItsAddress) {
  const GuideStep step{.title = {"cred_guide_amap_key_title"}, .body = {"cred_guide_amap_key_body"},
                       .linkUrl = "https://example.org/keys"};
  // With no number passed, the row has no badge; with no link label in the step, the button falls
  // back to the address itself.
  auto* row = new GuideStepRow(std::nullopt, step, home);
  EXPECT_EQ(row->badge(), nullptr);
  ASSERT_NE(row->linkRow(), nullptr);
  EXPECT_EQ(row->linkRow()->openButton()->text(), "https://example.org/keys");
}

TEST_F(ProviderSetupGuidePageTest, TheGoogleGuideRunsInFourTabsWithGooglesOwnSetupLinks) {
  ProviderSetupGuidePage* page = openGuide("google");
  EXPECT_EQ(all<StepNumberBadge>(page, "stepNumberBadge").size(), 0) << "no numbered steps";
  EXPECT_EQ(one<ManualSetupSection>(page, "manualSetupSection"), nullptr);
  auto* tabs = one<GuideStepTabs>(page, "guideStepTabs");
  ASSERT_NE(tabs, nullptr);
  QStringList chips;
  for (QPushButton* chip : tabs->chips()) chips << chip->text();
  EXPECT_EQ(chips, (QStringList{"1. Account and Billing", "2. Enable the APIs", "3. Create the key", "4. Verify Key"}));
  EXPECT_EQ(tabs->selectedIndex(), 0);

  // Yields the address of a tab's first link, or an empty string for a tab without links, so the
  // verify tab can be checked the same way.
  const auto firstLink = [&](int tab) -> QString {
    const auto links = all<GuideLinkRow>(tabs->content(tab), "guideLinkRow");
    return links.isEmpty() ? QString() : links.front()->address();
  };
  const QString flow = "https://developers.google.com/maps/documentation/tile/get-api-key?setupProd=";
  EXPECT_EQ(firstLink(0), flow + "prerequisites");
  EXPECT_EQ(firstLink(1), flow + "enable");
  EXPECT_EQ(firstLink(2), flow + "configure");
  EXPECT_TRUE(firstLink(3).isEmpty()) << "the verify tab has no setup link";
  EXPECT_EQ(stepTitles(tabs->content(0)), (QStringList{"Create a Cloud project", "Turn on billing"}));
  EXPECT_EQ(stepTitles(tabs->content(2)), (QStringList{"Create the key", "Set a budget alert (Optional)"}));
  QStringList apis;
  // The setup link leads this list, which is why firstLink(1) above ends in "enable" and not in
  // the address of a single API.
  for (GuideLinkRow* row : all<GuideLinkRow>(tabs->content(1), "guideLinkRow")) apis << row->openButton()->text();
  EXPECT_EQ(apis, (QStringList{"Open Google Setup", "Map Tiles API", "Geocoding API", "Elevation API",
                               "Time Zone API", "Maps JavaScript API"}));

  QTest::mouseClick(tabs->chips()[2], Qt::LeftButton);
  settle();
  EXPECT_EQ(tabs->selectedIndex(), 2);
  EXPECT_TRUE(tabs->content(2)->isVisible());
  EXPECT_FALSE(tabs->content(0)->isVisible());
  // The EEA note on a device in Berlin, no China note.
  QStringList notes;
  for (QLabel* label : page->findChildren<QLabel*>("cautionText")) notes << label->text();
  // Berlin and Shanghai both give two notes, so the count alone cannot tell them apart; the text
  // of the note does.
  ASSERT_EQ(notes.size(), 2);
  EXPECT_TRUE(notes[1].contains("European Economic Area"));
  // The navigator is resized by hand to match the window, and the layout settles before the grab.
  // The check is only that the image could be saved; no pixels are compared.
  window->resize(700, 1300);
  navigator->resize(window->size());
  settle();
  EXPECT_TRUE(window->grab().save(snapshotPath("provider_setup_guide_google")));
}

TEST_F(ProviderSetupGuidePageTest, AGuideWithAccountStepsGetsAFoldedManualSection) {
  // Works on a copy, so the shared Mapbox guide stays unchanged while it borrows Google's account
  // steps and loses its target provider.
  ProviderSetupGuide guide = *findSetupGuide("mapbox");
  guide.accountSteps = findSetupGuide("google")->accountSteps;
  guide.targetProviderId.reset();
  auto* body = new ProviderSetupGuideBody(guide, home);
  body->show();
  settle();
  auto* manual = one<ManualSetupSection>(body, "manualSetupSection");
  ASSERT_NE(manual, nullptr);
  EXPECT_EQ(manual->header()->text(), "Manual Project, Billing and Key Setup");
  EXPECT_FALSE(manual->expanded());
  QTest::mouseClick(manual->header(), Qt::LeftButton);
  EXPECT_TRUE(manual->expanded());
  // Counted inside the manual section only, so numbered steps elsewhere in the body do not add to
  // the four.
  EXPECT_EQ(all<StepNumberBadge>(manual, "stepNumberBadge").size(), 4);
  EXPECT_EQ(one<GuideVerifySection>(body, "guideVerifySection")->panel(), nullptr) << "no target provider, no panel";
}

}  // namespace
}  // namespace orvane::map
