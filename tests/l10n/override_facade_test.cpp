// The user's edited texts over the generated catalogues: the per-key
// accessors read through the facade, which answers edits and falls back to
// the generated texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/l10n/message_override_facade.h"
#include "common/l10n/message_override_store.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_locales.h"
#include "l10n/generated/viviz_messages.h"
#include "support/task_runner.h"

namespace orvane::l10n {
namespace {

// Builds the generated cards catalogue of one locale and passes it through the override wrap. The
// result is shared and const; the cards::Messages accessors are built from a reference to it, so
// the tests keep it alive for as long as they read.
std::shared_ptr<const common::AppLocalizations> wrapped(std::string_view locale) {
  return common::wrapMessagesWithOverrides(cards::makeLocaleMessages(locale));
}

TEST(OverrideFacade, WithoutEditsTheGeneratedTextsAreRead) {
  const auto english = wrapped("en");
  // With no edit stored for English the wrap gives an object that is not a facade. This relies on
  // the other tests removing their edits, since the store is one shared instance.
  EXPECT_FALSE(english->isOverrideFacade());
  EXPECT_EQ(cards::Messages(*english).measureAngleInvalid(), "Check the angles — the base has to be below the top.");
  EXPECT_EQ(cards::Messages(*wrapped("fr")).lmCalibratePrompt("-1.0"),
            "Mesure actuelle IL -1.0. Choisissez la scène réelle :");
}

TEST(OverrideFacade, AnEditReplacesItsKeyInItsLocaleOnly) {
  auto& store = common::MessageOverrideStore::instance();
  // The expected text is read from the unwrapped German catalogue, so the check with the added
  // blank holds whatever the generated wording is.
  const std::string generated = cards::Messages(*cards::makeLocaleMessages("de")).measureAngleInvalid();
  store.setOverrideText("cards", "lm_calibrate_prompt", "de", "", "Messung {ev}, Szene wählen");
  store.setOverrideText("cards", "measure_angle_invalid", "de", "", generated + " ");

  const auto german = wrapped("de");
  ASSERT_TRUE(german->isOverrideFacade());
  const cards::Messages messages(*german);
  EXPECT_EQ(messages.lmCalibratePrompt("12.3"), "Messung 12.3, Szene wählen");
  EXPECT_EQ(messages.measureAngleInvalid(), generated + " ") << "an edit that only adds a blank still applies";
  EXPECT_EQ(messages.textCamera(), "Kamera") << "unedited keys read the generated text";
  // German edits are stored at this point, yet English still gets no facade: the choice is made
  // per locale.
  EXPECT_FALSE(wrapped("en")->isOverrideFacade());

  // A broken pattern still shows the value where its placeholder stands.
  store.setOverrideText("cards", "lm_calibrate_prompt", "de", "", "Messung {ev} {");
  // The edit was made after the wrap and is read through the same accessor object, so an existing
  // facade follows later changes of the store.
  EXPECT_EQ(messages.lmCalibratePrompt("12.3"), "Messung 12.3 {");

  // The argument order differs between the two calls: removing takes namespace, locale, key, while
  // setting takes namespace, key, locale. They are all strings, so the compiler does not notice a
  // swap.
  store.removeOverride("cards", "de", "lm_calibrate_prompt");
  store.removeOverride("cards", "de", "measure_angle_invalid");
  EXPECT_EQ(messages.lmCalibratePrompt("12.3"), "Aktuelle Messung EV 12.3. Wähle die tatsächliche Szene:");
  // Runs the store's pending save to its end, so that no write is still under way when the next
  // test uses the same instance.
  orvane::testing::runTask(store.whenSaved());
}

// Counts reach an edit as numbers under their message's names, so an edited
// plural still chooses its form.
TEST(OverrideFacade, AnEditedCountMessageGetsItsCountByName) {
  auto& store = common::MessageOverrideStore::instance();
  store.setOverrideText("cards", "ser_export_saved", "ru", "",
                        "{files, plural, one{# файл готов} few{# файла готовы} many{# файлов готовы} other{# файла}}");
  store.setOverrideText("cards", "ser_player_speed", "ru", "", "×{speed}");

  const auto russian = wrapped("ru");
  const cards::Messages messages(*russian);
  // In Russian 21 takes the "one" form, as it ends in 1 but not in 11, and 5 takes "many". The #
  // in the chosen form is replaced by the count.
  EXPECT_EQ(messages.serExportSaved(21), "21 файл готов");
  EXPECT_EQ(messages.serExportSaved(5), "5 файлов готовы");
  EXPECT_EQ(messages.serPlayerSpeed(4), "×4");

  store.removeOverride("cards", "ru", "ser_export_saved");
  store.removeOverride("cards", "ru", "ser_player_speed");
  // Once its edit is gone the same accessor reads the generated plural again.
  EXPECT_EQ(messages.serExportSaved(5), "Экспорт завершён · 5 файлов");
  orvane::testing::runTask(store.whenSaved());
}

// An edit belongs to its key's own namespace: the same key edited in the
// other catalogue changes nothing.
TEST(OverrideFacade, AnEditInTheOtherNamespaceHasNoEffect) {
  auto& store = common::MessageOverrideStore::instance();
  store.setOverrideText("viviz", "action_cancel", "en", "", "Stop");
  store.setOverrideText("cards", "airplane_chase_navigate", "en", "", "Go");
  const auto cardsEnglish = wrapped("en");
  const auto vivizEnglish = common::wrapMessagesWithOverrides(viviz::makeLocaleMessages("en"));
  EXPECT_EQ(cards::Messages(*cardsEnglish).actionCancel(), "Cancel");
  EXPECT_EQ(viviz::Messages(*vivizEnglish).airplaneChaseNavigate(), "Drive to the spot");

  store.setOverrideText("viviz", "hmsel_could_not_save_marker", "en", "", "Marker not saved ({error})");
  // An edit in the key's own namespace does apply, with {error} filled from the argument. The
  // temporary wrap lives until the end of this statement, which is long enough for the read.
  EXPECT_EQ(viviz::Messages(*common::wrapMessagesWithOverrides(viviz::makeLocaleMessages("en")))
                .hmselCouldNotSaveMarker("offline"),
            "Marker not saved (offline)");
  store.removeOverride("viviz", "en", "action_cancel");
  store.removeOverride("cards", "en", "airplane_chase_navigate");
  store.removeOverride("viviz", "en", "hmsel_could_not_save_marker");
  orvane::testing::runTask(store.whenSaved());
}

}  // namespace
}  // namespace orvane::l10n
