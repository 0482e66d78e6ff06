/*
 * Exercises the credentials page as a user would: the tests push it onto the navigator, work its
 * cards and sections by object name, and compare the widgets with the shared store. Changes flow
 * both ways, since edits are saved after a short pause and values set in the store show up in the
 * open page. Because of that, tests settle after a change and wait out the timers where a delay is
 * part of the behaviour. Checks that need a hidden web page run through a port filled with
 * recording pages. State kept outside the store, such as the tile host, is reset by the tests that
 * touch it.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include "common/terrain/three_d_tiles_ground.h"
#include "map/engines/google_3d_auto_ground.h"
#include "map/engines/providers/credentials_backup.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/engines/providers/ui/credential_key_row.h"
#include "map/engines/providers/ui/credentials_seed_section.h"
#include "map/engines/providers/ui/provider_card_header.h"
#include "map/engines/providers/ui/provider_card_notes.h"
#include "map/engines/providers/ui/provider_layer_menu.h"
#include "map/engines/providers/ui/provider_category_section.h"
#include "map/engines/providers/ui/provider_credential_card.h"
#include "map/engines/providers/ui/provider_credentials_page.h"
#include "map/engines/providers/ui/credentials_view_fixture.h"
#include "map/state/home_map_controller.h"
#include "platform/core/preferences.h"
#include "support/in_memory_secure_store.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

// The page in the English window of the map views, over the application's
// credentials store in an in-memory keyring; nobody is signed in.
class ProviderCredentialsPageTest : public testing::CredentialsViewTest {
 protected:
  // The optional provider is the card to focus and the optional category the section to open for.
  // The route takes the page over, so the returned pointer is good only until the page is popped
  // and its deletion has run.
  ProviderCredentialsPage* open(std::optional<std::string> provider = std::nullopt,
                                std::optional<std::string> category = std::nullopt) {
    auto* page = new ProviderCredentialsPage(store, backup, std::move(provider), std::move(category));
    navigator->push(std::make_unique<platform::ui::PageRoute>(page));
    settle();
    return page;
  }
  // A missing child is reported by name and null is returned, because a fatal assertion cannot be
  // used in a function that returns a value.
  template <typename T>
  static T* child(QWidget* parent, const char* name) {
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // The condition is never true, so the loop runs for the full time and lets timers fire, and
  // settle() then handles what they caused.
  void wait(std::chrono::milliseconds time) {
    runLoopUntil([] { return false; }, time);
    settle();
  }

  // The order of these three matters: sync is built from account, and backup from sync and
  // account, so each must come after what it refers to. Destruction runs the other way round.
  user_data::AccountService account;
  user_data::UserDataSyncService sync{account};
  CredentialsBackup backup{store, sync, account};
};

TEST_F(ProviderCredentialsPageTest, ShowsOneSectionPerCategoryWithTheVisibleCards) {
  ProviderCredentialsPage* page = open();
  for (const char* id : {"geocoder", "google_3d_tiles", "elevation", "map", "streetview", "timezone"}) {
    ASSERT_NE(page->section(id), nullptr) << id;
    EXPECT_NE(page->findChild<QPushButton*>(QString("categoryChip_") + id), nullptr) << id;
  }
  // An English interface outside China lists no China-region provider.
  ProviderCategorySection* geocoder = page->section("geocoder");
  // The section's rule and the card's real visibility are both checked. The hidden provider still
  // has a card object, since the page hides such cards and does not leave them out.
  EXPECT_TRUE(geocoder->isProviderVisible(*findProviderDefinition("google_geocoding")));
  EXPECT_FALSE(geocoder->isProviderVisible(*findProviderDefinition("baidu_geocoding")));
  EXPECT_FALSE(page->card("baidu_geocoding")->isVisible());
  EXPECT_TRUE(page->card("google_geocoding")->isVisible());
  window->resize(900, 1400);
  navigator->resize(window->size());
  settle();
  EXPECT_TRUE(window->grab().save(snapshotPath("provider_credentials_page")));
}

TEST_F(ProviderCredentialsPageTest, AFocusedCesiumCardAsksForItsKeyUntilFocusIsCleared) {
  // Both cards belong to the 3D tiles section. The Cesium one is on show only because it is
  // focused, as clearing the focus below proves, while Google's stays throughout.
  ProviderCredentialsPage* page = open("cesium_ion");
  ProviderCredentialCard* cesium = page->card("cesium_ion");
  ProviderCredentialCard* google = page->card("google_3d_tiles");
  EXPECT_TRUE(cesium->isVisible());
  EXPECT_TRUE(google->isVisible());
  EXPECT_EQ(cesium->focusAction(), CredentialFocusAction::addKey);
  EXPECT_TRUE(child<CardHintText>(cesium, "getKeyHint")->isVisible());
  EXPECT_EQ(child<CardHintText>(cesium, "getKeyHint")->text(), "Tap Info to see how to get a key");
  EXPECT_FALSE(child<CardHintText>(google, "getKeyHint")->isVisible());
  page->scrollToSection(cesium);
  // Gives the scrolling time to finish, so the picture shows the card in its final place.
  wait(400ms);
  EXPECT_TRUE(window->grab().save(snapshotPath("provider_credentials_cesium_focus")));
  page->clearFocus();
  settle();
  EXPECT_FALSE(cesium->isVisible()) << "only the preferred provider is left";
  EXPECT_TRUE(google->isVisible());
}

TEST_F(ProviderCredentialsPageTest, TheElevationPickerWarnsAboutMissingKeysAndPaidServices) {
  ProviderCredentialsPage* page = open();
  ProviderCategorySection* elevation = page->section("elevation");
  struct Case {
    const char* stored;
    const char* selected;
    bool needsKey;
    bool paid;
  };
  // An unknown stored name behaves like "auto" and falls back to srtm90. Needing a key and being
  // paid are separate properties: gpxz has only the first, google_elevation has both.
  const Case cases[] = {{"auto", "srtm90", false, false},
                        {"nonsense", "srtm90", false, false},
                        {"copernicus", "copernicus", false, false},
                        {"gpxz", "gpxz", true, false},
                        {"google_elevation", "google_elevation", true, true}};
  for (const Case& c : cases) {
    // The choice is changed in the store while the page is open, so this also shows that the
    // section follows the store without being rebuilt.
    store.setProviderChoice("elevation", c.stored);
    settle();
    EXPECT_EQ(elevation->selectedElevationChoice(), c.selected) << c.stored;
    auto* picker = child<QComboBox>(elevation, "elevationPicker");
    EXPECT_EQ(picker->currentData().toString().toStdString(), c.selected);
    auto* warning = child<QLabel>(elevation, "needsKeyWarning");
    EXPECT_EQ(warning->isVisible(), c.needsKey) << c.stored;
    EXPECT_EQ(child<QWidget>(elevation, "paidServiceNotice")->isVisible(), c.paid) << c.stored;
  }
  store.setProviderChoice("elevation", "gpxz");
  settle();
  EXPECT_EQ(child<QLabel>(elevation, "needsKeyWarning")->text(), "Enter and enable GPXZ below to use it.");
  // An active key silences the warning.
  runTask(store.setProviderCredential("gpxz", "k"));
  // The warning asks for the key to be entered and enabled, so both are done before it is expected
  // to go.
  store.setProviderEnabled("gpxz", true);
  settle();
  EXPECT_FALSE(child<QLabel>(elevation, "needsKeyWarning")->isVisible());
}

TEST_F(ProviderCredentialsPageTest, TypedKeysSaveAfterAPauseAndLeavingSavesThemAsTyped) {
  ProviderCredentialsPage* page = open();
  ProviderCredentialCard* gpxz = page->card("gpxz");
  auto* field = child<QLineEdit>(gpxz, "keyField");
  // setText() on the field counts as an edit, so the card is dirty and a save is pending at once,
  // while the store still has the old value until the pause is over.
  field->setText("  ?key=abc123 ");
  EXPECT_TRUE(gpxz->dirty());
  EXPECT_TRUE(gpxz->commitPending());
  wait(450ms);
  EXPECT_EQ(store.credentialFor("gpxz"), "abc123") << "the pause saves the normalised key";
  EXPECT_EQ(field->text(), "abc123");
  EXPECT_FALSE(gpxz->dirty());

  // The same form of text takes the other path here, because the page is popped before the pause
  // is over. Compare the results: after a pause "?key=abc123" becomes "abc123", while leaving
  // keeps "?key=xyz" and drops only the blanks around it.
  field->setText("  ?key=xyz ");
  navigator->pop();
  settle();
  // Qt holds deferred deletions back until control returns to the loop they were posted from. They
  // are sent by hand here, so that the popped page is really gone before the store is read.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  settle();
  EXPECT_EQ(store.credentialFor("gpxz"), "?key=xyz") << "leaving saves it trimmed only";
}

TEST_F(ProviderCredentialsPageTest, TheCardShowsWhatItsFieldHolds) {
  // The seed is stored so that a key field can later be given the same value by mistake, which is
  // what the seed warning is about.
  runTask(store.storeCredentialSeed("ABCD-EFGH-JKMN-PQRS"));
  ProviderCredentialsPage* page = open();
  ProviderCredentialCard* mapbox = page->card("mapbox");
  ProviderCredentialCard* maptiler = page->card("maptiler");
  auto* mapboxField = child<QLineEdit>(mapbox, "keyField");
  EXPECT_FALSE(child<CardActionChip>(mapbox, "applyToAllChip")->isVisible());
  EXPECT_EQ(mapboxField->echoMode(), QLineEdit::Password);
  mapboxField->setText("pk.token");
  // The chip follows the text in the field, not the saved key: it appears before the pause that
  // would store the token. A provider without a key group never gets it, as the MapTiler field
  // shows next.
  EXPECT_TRUE(child<CardActionChip>(mapbox, "applyToAllChip")->isVisible());
  EXPECT_FALSE(child<QWidget>(mapbox, "seedWarning")->isVisible());
  child<QLineEdit>(maptiler, "keyField")->setText("some-key");
  EXPECT_FALSE(child<CardActionChip>(maptiler, "applyToAllChip")->isVisible()) << "no key group";
  // The seed in lower case must still be recognised, so the comparison cannot depend on the case
  // of the letters.
  mapboxField->setText("abcd-efgh-jkmn-pqrs");
  EXPECT_TRUE(child<QWidget>(mapbox, "seedWarning")->isVisible());
  QTest::mouseClick(child<QToolButton>(mapbox, "showHideButton"), Qt::LeftButton);
  EXPECT_EQ(mapboxField->echoMode(), QLineEdit::Normal);
  EXPECT_FALSE(mapbox->obscured());
  QTest::mouseClick(child<QToolButton>(mapbox, "clearButton"), Qt::LeftButton);
  EXPECT_TRUE(mapboxField->text().isEmpty());
  EXPECT_FALSE(child<QToolButton>(mapbox, "clearButton")->isVisible());
}

TEST_F(ProviderCredentialsPageTest, ACardsReachabilityComesFromTheStoreOrItsSwitch) {
  struct Case {
    std::optional<const char*> stored;
    bool enabled;
    CredentialReachability expected;
  };
  // A stored verdict that is a known name wins even over a switch that is off. An unknown name or
  // none falls back to the switch: on gives working, off gives unknown.
  const Case cases[] = {{"slow", false, CredentialReachability::slow},
                        {"bogus", true, CredentialReachability::working},
                        {"bogus", false, CredentialReachability::unknown},
                        {std::nullopt, true, CredentialReachability::working}};
  for (const Case& c : cases) {
    if (c.stored) {
      store.storeProviderReachability("thunderforest", *c.stored);
    } else {
      // Written explicitly because the rows share one store, and the verdict of the row before
      // would otherwise still be there.
      store.storeProviderReachability("thunderforest", "");
    }
    store.setProviderEnabled("thunderforest", c.enabled);
    // A card made directly on the window, without a page. It reads the store as it is built, so
    // each row makes a new one after its values are set, and it is destroyed at the end of the
    // row.
    ProviderCredentialCard card(store, {.provider = findProviderDefinition("thunderforest")}, window.get());
    EXPECT_EQ(card.reachability(), c.expected) << c.stored.value_or("none");
  }
}

TEST_F(ProviderCredentialsPageTest, AStoredKeyNeverOverwritesAnEditInProgress) {
  ProviderCredentialsPage* page = open();
  ProviderCredentialCard* card = page->card("timezonedb");
  auto* field = child<QLineEdit>(card, "keyField");
  // The field is untouched at this point, so the new value may replace its text. Once "mine" is
  // typed the card is dirty, and the second outside change must stay out of the field.
  runTask(store.setProviderCredential("timezonedb", "from-elsewhere"));
  settle();
  EXPECT_EQ(field->text(), "from-elsewhere");
  field->setText("mine");
  runTask(store.setProviderCredential("timezonedb", "other"));
  settle();
  EXPECT_EQ(field->text(), "mine");
  wait(450ms);
  EXPECT_EQ(store.credentialFor("timezonedb"), "mine") << "the edit wins when it is saved";
}

TEST_F(ProviderCredentialsPageTest, CheckingWithoutAKeyAsksForOne) {
  ProviderCredentialsPage* page = open();
  ProviderCredentialCard* card = page->card("locationiq");
  // runTask() drives the coroutine to its end, so the result can be read directly. The same
  // message is both returned and shown on the card's status line.
  const CredentialCheckResult result = runTask(card->runCardCheck());
  EXPECT_EQ(result.reachability, CredentialReachability::unknown);
  EXPECT_EQ(result.message, "Enter a key first.");
  EXPECT_EQ(child<ProviderCardNote>(card, "statusLine")->text(), "Enter a key first.");
  // The switch of a provider that cannot be checked is not turned on without a key.
  runTask(card->toggleProviderEnabled());
  EXPECT_FALSE(store.providerEnabledFlag("locationiq"));
}

TEST_F(ProviderCredentialsPageTest, TheSeedSectionTriesATypedSeedOnceItHasTheShape) {
  ProviderCredentialsPage* page = open();
  CredentialsSeedSection* seed = page->seedSection();
  auto* field = child<QLineEdit>(seed, "seedField");
  const std::string typed = "ABCD-EFGH-JKMN";
  // Each prefix of the 14 characters is typed in turn. Only the full three groups of four have the
  // shape of a seed, so no attempt may be pending for the first 13.
  for (std::size_t i = 1; i <= typed.size(); ++i) {
    field->setText(QString::fromStdString(typed.substr(0, i)));
    EXPECT_EQ(seed->typedSeedPending(), i == typed.size()) << typed.substr(0, i);
  }
  wait(700ms);  // tried (nobody is signed in, so no backup blocks it)
  EXPECT_FALSE(seed->typedSeedPending());
  // One character is removed and typed again. The text passes through an incomplete shape, yet the
  // section remembers what it has tried and does not start a second attempt.
  field->setText("ABCD-EFGH-JKM");
  field->setText("ABCD-EFGH-JKMN");
  EXPECT_FALSE(seed->typedSeedPending()) << "the same shape is not tried again";
}

TEST_F(ProviderCredentialsPageTest, CollapsingTheSeedSectionIsRemembered) {
  ProviderCredentialsPage* page = open();
  CredentialsSeedSection* seed = page->seedSection();
  EXPECT_TRUE(child<QWidget>(seed, "seedBody")->isVisible());
  QTest::mouseClick(child<QToolButton>(seed, "seedToggle"), Qt::LeftButton);
  EXPECT_FALSE(child<QWidget>(seed, "seedBody")->isVisible());
  EXPECT_TRUE(platform::Preferences::instance().getBool("cred_seed_section_collapsed").value_or(false));
  // Emptying and reloading the store drops what it holds in memory, so the new section below can
  // only know the collapsed state from what was saved.
  store.resetForTesting();
  runTask(store.load());
  CredentialsSeedSection again(store, backup, window.get());
  EXPECT_TRUE(again.collapsed());
  // Saved as open again, so that later tests do not find the section collapsed.
  store.storeSeedSectionCollapsed(false);
}

TEST_F(ProviderCredentialsPageTest, GenerateMakesASeedAndTheLastSyncIsShownInLocalTime) {
  ProviderCredentialsPage* page = open();
  CredentialsSeedSection* seed = page->seedSection();
  runTask(seed->regenerateSeed());
  // Four groups of four characters with three dashes between them make 19.
  EXPECT_EQ(store.seed().size(), 19u);
  EXPECT_EQ(seed->fieldText().toStdString(), store.seed());
  // Built in local time and expected back in local time, so the test gives the same text whatever
  // time zone the machine is set to. A label formatted in UTC would fail wherever the offset is
  // not zero.
  const QDateTime local(QDate(2025, 3, 3), QTime(7, 5), Qt::LocalTime);
  runTask(store.recordCredentialsSync(local.toMSecsSinceEpoch(), store.fingerprint(), 0));
  settle();
  EXPECT_EQ(child<QLabel>(seed, "seedLastSynced")->text(), "Last synced 2025-03-03 07:05");
  EXPECT_TRUE(window->grab().save(snapshotPath("provider_credentials_seed")));
}

// The cards are titled with the providers' names in the interface's language.
TEST_F(ProviderCredentialsPageTest, TheCardsShowTheProvidersLocalisedNames) {
  ProviderCredentialsPage* page = open();
  // Looks through the card's descendants for the header by its C++ type. With no header found the
  // result is an empty string, which fails the comparison and does not crash.
  const auto titleOf = [page](const char* id) {
    for (QWidget* child : page->card(id)->findChildren<QWidget*>()) {
      if (auto* header = dynamic_cast<ProviderCardHeader*>(child)) return header->titleLabel()->text();
    }
    return QString();
  };
  EXPECT_EQ(titleOf("amap_tiles"), "AMap Map Tiles") << "the catalogue's own name is \"AMap\"";
  EXPECT_EQ(titleOf("google_geocoding"), "Google Geocoding");
  EXPECT_EQ(titleOf("timezonedb"), "TimeZoneDB") << "no message: the catalogue's name";
}

TEST_F(ProviderCredentialsPageTest, TheRestartPromptComesOnceASecondAfterTheLastChange) {
  bool changed = false;
  // The hook is static and shared by all pages, and this lambda refers to a local variable. It
  // must therefore be emptied at the end of the test, or a later page would call it after the
  // variable is gone.
  ProviderCredentialsPage::mapboxTokenChangedSinceStart() = [&changed] { return changed; };
  ProviderCredentialsPage* page = open();
  changed = true;
  runTask(store.setProviderCredential("mapbox", "pk.one"));
  settle();
  EXPECT_TRUE(page->restartPromptPending());
  // The first check comes 500 + 700 = 1200 ms after the first change but only 700 ms after the
  // second, so a timer that was not restarted would already have shown the prompt. A further 500
  // ms brings it to 1200 ms after the second change, and the prompt must be there.
  wait(500ms);
  runTask(store.setProviderCredential("mapbox", "pk.two"));
  settle();
  wait(700ms);
  EXPECT_FALSE(page->restartPromptShown()) << "the second change restarted the second";
  wait(500ms);
  EXPECT_TRUE(page->restartPromptShown());
  ProviderCredentialsPage::mapboxTokenChangedSinceStart() = {};
}

}  // namespace
}  // namespace orvane::map

namespace orvane::map {
namespace {

TEST_F(ProviderCredentialsPageTest, TheGoogleTilesCardOffersItsStylesAndStoresTheChoice) {
  ProviderCredentialsPage* page = open();
  ProviderCredentialCard* google = page->card("google_china_tiles");
  auto* menu = child<ProviderLayerMenu>(google, "providerLayerMenu");
  ASSERT_EQ(menu->options().size(), 3u);
  EXPECT_EQ(menu->options()[0].label, "Google Standard");
  EXPECT_EQ(menu->chosenIds().size(), 3u) << "every style counts while none is stored";
  // While nothing is stored all three styles count as chosen, so unticking one has to write out
  // the two that remain, in the order of the options.
  menu->setOptionChosen("googleSatellite", false);
  EXPECT_EQ(store.providerLayers("google_china_tiles"),
            (std::vector<std::string>{"googleStandard", "googleTerrain"}));
  // findChild() is used directly because null is the expected answer here, whereas child() would
  // report it as a failure.
  EXPECT_EQ(page->card("mapbox")->findChild<ProviderLayerMenu*>("providerLayerMenu"), nullptr);
  EXPECT_NE(page->card("maptiler")->findChild<ProviderLayerMenu*>("providerLayerMenu"), nullptr) << "keyed tile providers have one too";
}

}  // namespace
}  // namespace orvane::map

#include "map/engines/google_tile_host.h"

namespace orvane::map {
namespace {

TEST_F(ProviderCredentialsPageTest, TheGoogleCardPinsTheTileHost) {
  // The tile host's state lies outside the credentials store, so the fixture does not reset it. It
  // is cleared before the page reads it and again at the end, for the tests that follow.
  resetGoogleTileHostForTesting();
  ProviderCredentialsPage* page = open("google_china_tiles", "map");
  ProviderCredentialCard* card = page->card("google_china_tiles");
  ASSERT_NE(card, nullptr);
  auto* hostMode = child<QComboBox>(card, "mirrorDropDown");
  ASSERT_NE(hostMode, nullptr);
  EXPECT_EQ(hostMode->currentText(), "Default (International)");
  QStringList entries;
  for (int i = 0; i < hostMode->count(); ++i) entries << hostMode->itemText(i);
  EXPECT_EQ(entries, (QStringList{"Default (International)", "International", "China", "Custom"}));
  // setCurrentIndex() changes the shown entry without the activated signal that a user's choice
  // sends, so the signal is emitted as well. Index 2 is the third entry of the list above,
  // "China".
  hostMode->setCurrentIndex(2);
  emit hostMode->activated(2);
  wait(50ms);
  EXPECT_EQ(hostMode->currentText(), "China");
  // The choice must arrive in three places: the chosen mode, the host now in use, and the saved
  // preference that outlives this run.
  EXPECT_EQ(googleTileHostState().mode.value(), GoogleTileHostMode::china);
  EXPECT_EQ(googleTileHostState().active.value(), GoogleTileHost::china);
  EXPECT_EQ(platform::Preferences::instance().getString(kPrefGoogleTileHostMode), "china");
  window->resize(900, 1400);
  navigator->resize(window->size());
  settle();
  EXPECT_TRUE(window->grab().save(snapshotPath("provider_credentials_google_host")));
  resetGoogleTileHostForTesting();
}

// The mirror chooser of the Google tiles card: a custom host is the card's
// key, saved after a pause; a non-custom entry removes it at once.
TEST_F(ProviderCredentialsPageTest, TheGoogleCardsMirrorChooserKeepsACustomHostAsItsKey) {
  resetGoogleTileHostForTesting();
  ProviderCredentialsPage* page = open("google_china_tiles", "map");
  ProviderCredentialCard* card = page->card("google_china_tiles");
  ASSERT_NE(card, nullptr);
  auto* chooser = card->findChild<QWidget*>("mirrorChooser");
  auto* list = child<QComboBox>(card, "mirrorDropDown");
  auto* field = child<QLineEdit>(card, "mirrorHostField");
  ASSERT_TRUE(chooser && list && field);
  EXPECT_FALSE(field->isVisible());
  // Picks an entry by its data and not by its text or position, then sends the signal that a
  // user's choice would. The short wait lets the resulting change of mode go through.
  const auto choose = [&](const char* value) {
    const int index = list->findData(QString::fromLatin1(value));
    list->setCurrentIndex(index);
    emit list->activated(index);
    wait(50ms);
  };

  // Custom with an empty field: the China mode, the field shown.
  choose("__custom__");
  EXPECT_TRUE(field->isVisible());
  EXPECT_EQ(list->currentData().toString(), "__custom__");
  // An empty custom entry has no host to use yet, so choosing it leaves the China mode in force
  // until one is typed.
  EXPECT_EQ(googleTileHostState().mode.value(), GoogleTileHostMode::china);
  // A space stays in the field; a letter after it replaces the field with the trimmed host.
  QTest::keyClicks(field, " ");
  EXPECT_EQ(field->text(), " ");
  // (Loopback hosts on the discard port: a probe never leaves the machine.)
  QTest::keyClicks(field, "1");
  EXPECT_EQ(field->text(), "1");
  QTest::keyClicks(field, "27.0.0.1:9");
  // Taken from the card's own delay with 100 ms to spare, so the wait stays right if the delay is
  // changed.
  wait(std::chrono::milliseconds(ProviderCredentialCard::kCommitDelayMs + 100));
  EXPECT_EQ(store.credentialFor("google_china_tiles"), "127.0.0.1:9");

  // A host from elsewhere (a restored backup) shows at once, without a selection.
  runTask(store.setProviderCredential("google_china_tiles", "127.0.0.2:9"));
  settle();
  EXPECT_EQ(field->text(), "127.0.0.2:9");
  EXPECT_FALSE(field->hasSelectedText());

  // Default after a custom host: the field emptied and hidden, the host removed, the mode auto.
  choose("__default__");
  EXPECT_FALSE(field->isVisible());
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(googleTileHostState().mode.value(), GoogleTileHostMode::automatic);
  // The view and the mode have changed by now, but the key is removed from the store by a task
  // that may still be running, so this is polled and not read once.
  EXPECT_TRUE(runLoopUntil([&] { return store.credentialFor("google_china_tiles").empty(); }, 10s));
  resetGoogleTileHostForTesting();
}

TEST_F(ProviderCredentialsPageTest, AStoredCustomMirrorOpensTheChooserOnCustom) {
  resetGoogleTileHostForTesting();
  // Both values are stored before the page is opened, since the chooser's first state is what is
  // tested. A stored host outranks the official mode, and the field shows it without the blanks.
  runTask(store.setProviderCredential("google_china_tiles", "  127.0.0.3:9 "));
  runTask(setGoogleTileHostMode(GoogleTileHostMode::official));
  ProviderCredentialsPage* page = open("google_china_tiles", "map");
  ProviderCredentialCard* card = page->card("google_china_tiles");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(child<QComboBox>(card, "mirrorDropDown")->currentData().toString(), "__custom__");
  EXPECT_TRUE(child<QLineEdit>(card, "mirrorHostField")->isVisible());
  EXPECT_EQ(child<QLineEdit>(card, "mirrorHostField")->text(), "127.0.0.3:9");
  resetGoogleTileHostForTesting();
}

}  // namespace
}  // namespace orvane::map

#include "map/engines/providers/ports.h"
#include "map/engines/providers/provider_key_check.h"
#include "map/engines/street_view_check.h"
#include "platform/core/completer.h"
#include "support/recording_web_page.h"
#include "support/scoped_port_fill.h"

namespace orvane::map {
namespace {

// Waits for a check without blocking the test, which has to play the hidden page meanwhile. The
// shared pointer is taken by value, so the coroutine keeps the place for the result alive until it
// is written.
QCoro::Task<> keepCheck(QCoro::Task<CredentialCheckResult> task,
                        std::shared_ptr<std::optional<CredentialCheckResult>> result) {
  *result = co_await task;
}

// Types a Google key into the card, starts its check and lets the hidden page
// come up and load; answers where the check's result lands.
std::shared_ptr<std::optional<CredentialCheckResult>> startHiddenPageCheck(ProviderCredentialCard* card,
                                                                          orvane::testing::RecordingWebPages& pages) {
  card->findChild<QLineEdit*>("keyField")->setText("AIzaSyExampleKey");
  // Counted before the check starts, as the record keeps growing over several checks. The wait
  // then looks for exactly one more page, so a page from the case before cannot be mistaken for
  // this one.
  const int made = pages.record->pagesMade;
  auto result = std::make_shared<std::optional<CredentialCheckResult>>();
  // The returned task may be dropped: a QCoro task starts at once and runs on without its handle,
  // and the result arrives through the shared pointer.
  keepCheck(card->runCardCheck(), result);
  EXPECT_TRUE(runLoopUntil([&] { return pages.record->pagesMade == made + 1 && pages.last(); }, 30s));
  // The wait above can time out with no page there, so the pointer is tested here and callers
  // assert on it again before using it.
  if (pages.last()) pages.last()->finishLoad();
  return result;
}

// The Google Maps card's check runs a hidden map (a recording page here)
// and shows what it reported; the home map is never given the hidden map.
TEST_F(ProviderCredentialsPageTest, TheGoogleMapsCardIsCheckedByAHiddenMap) {
  orvane::testing::RecordingWebPages pages;
  orvane::testing::ScopedPortFill<ProviderWebChecksPort> checks(
      providerWebChecksPort, [](ProviderWebChecksPort& port) {
        port.webMapCheck = [](const QWidget* view, std::string providerId, std::string key) {
          // The limit is cut to half a second because the silent case below can only end by
          // running into it.
          return runStreetViewCheck(view, std::move(providerId), std::move(key), credentialTextsFor(view),
                                    {.limit = 500ms});
        };
      });
  HomeMapController::instance().resetForTesting();
  ProviderCredentialsPage* page = open("google_maps_js", "map");
  ProviderCredentialCard* card = page->card("google_maps_js");
  ASSERT_NE(card, nullptr);
  window->resize(900, 1100);
  navigator->resize(window->size());
  struct Case {
    const char* how;
    const char* report;  // the hidden page's message, none for silence
    CredentialReachability reachability;
    const char* status;
    bool enabled;
    const char* snapshot;
  };
  // The order counts: the working case goes first and turns the provider on, so the rejected one
  // after it shows that a failed check turns it off again. In the silent case the page sends
  // nothing, and running out of time is read as unreachable.
  const Case cases[] = {
      {"working", R"({"type":"ready","data":{}})", CredentialReachability::working,
       "Google Maps is reachable and working.", true, "provider_credentials_google_maps_working"},
      {"rejected", R"({"type":"error","data":{"message":"gm_authFailure"}})", CredentialReachability::invalid,
       "Google Maps rejected this value.", false, "provider_credentials_google_maps_rejected"},
      {"silent", nullptr, CredentialReachability::unreachable,
       "Google Maps is not reachable from your current network.", false, "provider_credentials_google_maps_silent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const auto result = startHiddenPageCheck(card, pages);
    ASSERT_NE(pages.last(), nullptr);
    if (c.report) pages.last()->callHandler("Orvane", {QString::fromLatin1(c.report)});
    ASSERT_TRUE(runLoopUntil([&] { return result->has_value(); }, 30s));
    settle();
    EXPECT_EQ((*result)->reachability, c.reachability);
    EXPECT_EQ(child<ProviderCardNote>(card, "statusLine")->text(), QString::fromLatin1(c.status));
    EXPECT_EQ(store.providerEnabledFlag("google_maps_js"), c.enabled);
    EXPECT_EQ(homeMapCamera().attachedMapView(), nullptr);
    // The next case waits for a new page of its own, so this one has to be gone before the loop
    // goes round.
    EXPECT_TRUE(runLoopUntil([&] { return pages.last() == nullptr; }, 30s)) << "the hidden map goes";
    settle();
    EXPECT_TRUE(card->grab().save(snapshotPath(QString::fromLatin1(c.snapshot))));
  }
  HomeMapController::instance().resetForTesting();
}

TEST_F(ProviderCredentialsPageTest, CardsShowTheRequestsCountedOnAllDevices) {
  store.recordProviderUsage("gpxz", 1);
  store.recordProviderUsage("opentopodata", 1234);
  // Opening the page starts a refresh of its own, which is why the other device's numbers are set
  // only afterwards.
  ProviderCredentialsPage* page = open(std::string("gpxz"), std::string("elevation"));
  // Signed out, the page's refresh finds no other device; a later pull does.
  EXPECT_TRUE(store.remoteUsage().empty());
  // Nested by device, provider and day. The 6 requests counted there are added to the 1234 counted
  // here, which gives the 1240 expected below, while gpxz has only its own 1.
  store.setRemoteProviderUsage({{"other-device", {{"opentopodata", {{"2024-01-01", 6}}}}}});
  settle();
  const auto chip = [&](const char* id) { return child<QPushButton>(page->card(id), "usageCount")->text(); };
  EXPECT_EQ(chip("gpxz"), "Used once");
  EXPECT_EQ(chip("opentopodata"), "Used 1240 times");
  EXPECT_EQ(chip("google_elevation"), "Not used yet");
  // A new count shows at once.
  store.recordProviderUsage("google_elevation", 2);
  settle();
  EXPECT_EQ(chip("google_elevation"), "Used 2 times");
  window->resize(900, 1400);
  navigator->resize(window->size());
  settle();
  EXPECT_TRUE(page->section("elevation")->grab().save(snapshotPath("provider_credentials_usage_counts")));
}

}  // namespace
}  // namespace orvane::map

#include "map/engines/providers/ui/three_d_tiles_route_chooser.h"
#include "support/recording_url_launcher.h"

namespace orvane::map {
namespace {

TEST_F(ProviderCredentialsPageTest, TheThreeDTilesRouteChipsStoreTheRouteAndTheHelpExplainsTheEeaRoute) {
  ProviderCredentialsPage* page = open(std::nullopt, "google_3d_tiles");
  ThreeDTilesRouteChooser* chooser = page->section("google_3d_tiles")->routeChooser();
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(page->section("geocoder")->routeChooser(), nullptr);
  EXPECT_EQ(chooser->worldChip()->text(), "World");
  EXPECT_EQ(chooser->eeaChip()->text(), "EEA (European)");
  EXPECT_EQ(chooser->helpButton()->toolTip(), "Why EEA?");
  EXPECT_TRUE(chooser->worldChip()->isChecked());
  EXPECT_FALSE(chooser->eeaChip()->isChecked());

  QTest::mouseClick(chooser->eeaChip(), Qt::LeftButton);
  settle();
  // The route is kept as the provider choice of the 3D tiles category, so the EEA chip stores the
  // name of a provider. That choice is also what brings the Cesium card into view.
  EXPECT_EQ(store.providerChoice("google_3d_tiles", ""), "cesium_ion");
  EXPECT_TRUE(chooser->eeaChip()->isChecked());
  EXPECT_FALSE(chooser->worldChip()->isChecked());
  EXPECT_TRUE(page->card("cesium_ion")->isVisible());
  window->resize(900, 1000);
  navigator->resize(window->size());
  page->scrollToSection(chooser);
  wait(400ms);
  EXPECT_TRUE(window->grab().save(snapshotPath("provider_credentials_3d_route_eea")));

  // A tap on the chip already chosen stores the same route again and keeps it chosen.
  QTest::mouseClick(chooser->eeaChip(), Qt::LeftButton);
  settle();
  EXPECT_EQ(store.providerChoice("google_3d_tiles", ""), "cesium_ion");
  EXPECT_TRUE(chooser->eeaChip()->isChecked());

  // A route that neither chip stands for leaves both unchecked and must not fall back to World.
  // The known route is then set again for the rest of the test.
  chooser->setRoute("somewhere_else");
  EXPECT_FALSE(chooser->worldChip()->isChecked());
  EXPECT_FALSE(chooser->eeaChip()->isChecked());
  chooser->setRoute("cesium_ion");

  // In place before the sheet is opened, so the link is recorded and no browser is started.
  orvane::testing::RecordingUrlLauncher launcher;
  QTest::mouseClick(chooser->helpButton(), Qt::LeftButton);
  QWidget* sheet = nullptr;
  // The sheet is assigned inside the condition, so the pointer found by the last poll is the one
  // used afterwards.
  ASSERT_TRUE(runLoopUntil([&] { return (sheet = window->findChild<QWidget*>("eeaRouteExplanation")) != nullptr; }, 5s));
  settle();
  EXPECT_TRUE(child<QLabel>(sheet, "eeaRouteExplanationBody")->text().contains("Since 8 July 2025"));
  EXPECT_TRUE(window->grab().save(snapshotPath("provider_credentials_3d_route_why_eea")));
  QTest::mouseClick(child<QPushButton>(sheet, "eeaRouteLearnMore"), Qt::LeftButton);
  settle();
  ASSERT_EQ(launcher.opened().size(), 1u);
  EXPECT_EQ(launcher.opened()[0].url, "https://developers.google.com/maps/comms/eea/map-tiles");
  EXPECT_NE(window->findChild<QWidget*>("eeaRouteExplanation"), nullptr) << "Learn More leaves the sheet open";
  QTest::mouseClick(child<QPushButton>(sheet, "eeaRouteClose"), Qt::LeftButton);
  EXPECT_TRUE(runLoopUntil(
      [&] {
        // Settling inside the condition lets the closing sheet go on to its deletion between two
        // looks at the window.
        settle();
        return window->findChild<QWidget*>("eeaRouteExplanation") == nullptr;
      },
      5s));
}

}  // namespace
}  // namespace orvane::map

namespace orvane::map {
namespace {

// The Street View card's check: "ready" counts only once it has stood for the
// settle time, so an authentication failure right after it still refuses the
// key; other errors are read by whether they mention a key.
TEST_F(ProviderCredentialsPageTest, TheAutoGroundSwitchStoresTheSettingAndFollowsItsOtherSwitch) {
  auto& autoGround = common::terrain::threeDTilesAutoGroundSetting();
  auto& preferences = platform::Preferences::instance();
  // The setting is shared by the whole process, so it is put to a known state before the page
  // reads it. Since the switch starts off, the two clicks below must give on and then off.
  setGoogle3dAutoGround(false);
  ProviderCredentialsPage* page = open(std::nullopt, "google_3d_tiles");
  auto* row = child<QWidget>(page->section("google_3d_tiles"), "autoGroundToggle");
  ASSERT_NE(row, nullptr);
  auto* toggle = child<QCheckBox>(row, "switch");
  ASSERT_NE(toggle, nullptr);
  EXPECT_FALSE(toggle->isChecked());
  for (const bool on : {true, false}) {
    QTest::mouseClick(toggle, Qt::LeftButton);
    settle();
    // Both the live value and the saved preference are compared, as a click that changed only one
    // would be lost at the next start or not take effect now.
    EXPECT_EQ(autoGround.value(), on);
    EXPECT_EQ(preferences.getBool("g3d_auto_ground"), std::optional<bool>(on));
  }
  // The offline summary's switch sets the same flag; this one follows it.
  setGoogle3dAutoGround(true);
  settle();
  EXPECT_TRUE(toggle->isChecked());
  setGoogle3dAutoGround(false);
  settle();
  EXPECT_FALSE(toggle->isChecked());
  // Removes the entry and does not leave it at false, so that later tests find the setting as if
  // it had never been made.
  preferences.remove("g3d_auto_ground");
}

TEST_F(ProviderCredentialsPageTest, TheStreetViewCheckLetsReadySettleBeforeItCountsAsWorking) {
  orvane::testing::RecordingWebPages pages;
  orvane::testing::ScopedPortFill<ProviderWebChecksPort> checks(
      providerWebChecksPort, [](ProviderWebChecksPort& port) {
        port.webMapCheck = [](const QWidget* view, std::string providerId, std::string key) {
          return runStreetViewCheck(view, std::move(providerId), std::move(key), credentialTextsFor(view),
                                    {.limit = 3s, .readySettle = 300ms});
        };
      });
  HomeMapController::instance().resetForTesting();
  ProviderCredentialsPage* page = open("google_streetview", "streetview");
  ProviderCredentialCard* card = page->card("google_streetview");
  ASSERT_NE(card, nullptr);
  const QString ready = R"({"type":"ready","data":{}})";
  // The text is put into the JSON as it is, without escaping, so it must not contain quotes or
  // backslashes.
  const auto error = [](const char* text) {
    return QStringLiteral(R"({"type":"error","data":{"message":"%1"}})").arg(QString::fromLatin1(text));
  };
  struct Case {
    const char* how;
    std::vector<QString> reports;
    CredentialReachability reachability;
    const char* message;
  };
  // The second row is the point of the test: the refusal follows ready within the settle time and
  // must win. The last two rows differ in that one message speaks of a key, which makes the key
  // invalid, and the other does not, which only makes the service unreachable.
  const Case cases[] = {
      {"ready twice", {ready, ready}, CredentialReachability::working,
       "Google Streetview is reachable and working."},
      {"ready then refused", {ready, error("gm_authFailure")}, CredentialReachability::invalid,
       "Google authentication failed."},
      {"key error", {error("The API key is not valid")}, CredentialReachability::invalid,
       "The API key is not valid"},
      {"other error", {error("Street View error")}, CredentialReachability::unreachable, "Street View error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const auto result = startHiddenPageCheck(card, pages);
    ASSERT_NE(pages.last(), nullptr);
    // The reports are sent one after another with no wait between them, so a refusal after ready
    // always falls within the settle time.
    for (const QString& report : c.reports) pages.last()->callHandler("Orvane", {report});
    if (c.reports.front() == ready) EXPECT_FALSE(result->has_value()) << "ready alone does not decide at once";
    ASSERT_TRUE(runLoopUntil([&] { return result->has_value(); }, 30s));
    EXPECT_EQ((*result)->reachability, c.reachability);
    EXPECT_EQ((*result)->message, c.message);
    // Each case counts on a fresh page, so the hidden view must be gone before the next check is
    // started.
    EXPECT_TRUE(runLoopUntil([&] { return pages.last() == nullptr; }, 30s)) << "the hidden view goes";
    settle();
  }
  HomeMapController::instance().resetForTesting();
}

// The check's verdict belongs to the store: a page closed while the check
// runs takes nothing of it along.
TEST_F(ProviderCredentialsPageTest, AVerdictThatComesAfterThePageClosedIsStillStored) {
  // Holds the check open until the test decides. The port's function keeps a copy of the
  // completer, and completing this one below releases the check that waits on the copy.
  const platform::Completer<CredentialCheckResult> verdict;
  orvane::testing::ScopedPortFill<ProviderWebChecksPort> checks(
      providerWebChecksPort, [verdict](ProviderWebChecksPort& port) {
        // A coroutine lambda reads its captures from the lambda object and not from its own frame,
        // so the port has to keep this function until the check has ended.
        port.webMapCheck = [verdict](const QWidget*, std::string, std::string) -> QCoro::Task<CredentialCheckResult> {
          co_return co_await verdict;
        };
      });
  ProviderCredentialsPage* page = open("google_maps_js", "map");
  ProviderCredentialCard* card = page->card("google_maps_js");
  ASSERT_NE(card, nullptr);
  card->findChild<QLineEdit*>("keyField")->setText("AIzaSyExampleKey");
  auto result = std::make_shared<std::optional<CredentialCheckResult>>();
  keepCheck(card->runCardCheck(), result);
  // Turns null when the card is destroyed, which lets the test prove that the card is gone before
  // it gives the verdict. Without that proof, a card still alive could be the one that stores the
  // result.
  const QPointer<ProviderCredentialCard> shown(card);
  navigator->pop();
  settle();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(shown.isNull());
  // From here on only the check itself can write the verdict. Both the stored reachability and the
  // enabled flag are expected, so the whole effect of a passed check has to work without the card.
  verdict.complete(CredentialCheckResult{.reachability = CredentialReachability::working, .message = "working"});
  ASSERT_TRUE(runLoopUntil([&] { return result->has_value(); }, 30s));
  EXPECT_EQ(store.storedProviderReachability("google_maps_js"),
            std::string(reachabilityName(CredentialReachability::working)));
  EXPECT_TRUE(store.providerEnabledFlag("google_maps_js"));
}

}  // namespace
}  // namespace orvane::map
