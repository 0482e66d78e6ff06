// The model download dialog's states and the offline translation switch,
// rendered to PNGs under map_translation_snapshots/.
#include "map/translation/ui/model_download_dialog.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <fstream>

#include "common/l10n/message_lookup.h"
#include "common/widgets/device/device_panels.h"
#include "map/translation/core/offline_language_code.h"
#include "platform/ui/theme.h"
#include "map/translation/offline_translation_engine.h"
#include "map/translation/ui/offline_translation_switch.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

// 1024 * 1024 bytes. The dialog's "MB" texts use this unit too, which is why 50 * kMiB is expected
// to read 50.0.
constexpr std::int64_t kMiB = 1048576;

void provideMessages(QWidget& host, const char* localeName = "en") {
  const auto locale = common::parseLocaleName(localeName);
  common::LocalizationScope::provide(&host, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
}

void snapshot(QWidget& view, const QString& name) {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/map_translation_snapshots");
  QDir().mkpath(dir);
  // A view without a layout keeps the size its test gave it, such as the 420 x 64 page of the
  // switch test.
  if (view.layout() != nullptr) view.adjustSize();
  // save() returns false when the image cannot be written, so an unwritable folder fails the test.
  EXPECT_TRUE(view.grab().save(dir + "/" + name + ".png"));
}

std::vector<QString> visibleTexts(const QWidget& view) {
  std::vector<QString> out;
  for (const QLabel* label : view.findChildren<QLabel*>()) {
    // isVisibleTo() asks whether the label would show if the view did, so this also works for a
    // dialog that was never shown. Hidden labels are left out, which lets tests check that a text
    // is absent.
    if (label->isVisibleTo(&view) && !label->text().isEmpty()) out.push_back(label->text());
  }
  return out;
}

bool shows(const QWidget& view, const QString& text) {
  for (const QString& shown : visibleTexts(view)) {
    // Compares the whole text of a label, so a caption with anything added does not count as
    // shown.
    if (shown == text) return true;
  }
  return false;
}

TEST(ModelDownloadDialog, DownloadProgressFailureAndRetry) {
  QWidget window;
  provideMessages(window);
  // Both objects stand before the dialog, which uses them by reference, so they are destroyed
  // after it.
  platform::ValueNotifier<std::optional<DownloadProgress>> progress{std::nullopt};
  platform::Completer<void> transfer;
  int starts = 0, cancels = 0;
  // The start callback counts the call and then waits on transfer, so the test decides when the
  // download ends and how. Two legs are given, which brings up the text about English as the
  // intermediate language.
  ModelDownloadDialog dialog({QStringLiteral("German → English"), QStringLiteral("English → French")}, 50 * kMiB, progress,
                             [&]() -> QCoro::Task<> {
                               ++starts;
                               co_await transfer;
                             },
                             [&] { ++cancels; }, &window);
  dialog.show();
  EXPECT_TRUE(shows(dialog, "Download Offline Translation Models"));
  EXPECT_TRUE(shows(dialog, "This translation uses English as an intermediate language and needs these models:"));
  EXPECT_TRUE(shows(dialog, "Download Size: 50.0 MB"));
  EXPECT_TRUE(shows(dialog, "Once downloaded, the models work offline."));
  EXPECT_FALSE(shows(dialog, "The download failed. Please try again."));
  auto* download = dialog.findChild<QPushButton*>("download");
  ASSERT_NE(download, nullptr);
  EXPECT_EQ(download->text(), "Download");
  snapshot(dialog, "model_download_idle");

  download->click();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return starts == 1; }));
  EXPECT_FALSE(download->isEnabled());
  auto* bar = dialog.findChild<QProgressBar*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isVisibleTo(&dialog));
  // A QProgressBar whose minimum and maximum are both 0 shows a busy indicator instead of a share.
  EXPECT_EQ(bar->maximum(), 0) << "indeterminate before the first report";
  progress.setValue(DownloadProgress{5 * kMiB, 50 * kMiB});
  // 5 of 50 MiB is one tenth. Comparing with the bar's own maximum keeps the test independent of
  // the scale the dialog picks.
  EXPECT_EQ(bar->value(), bar->maximum() / 10);
  EXPECT_TRUE(shows(dialog, "Downloading Offline Models: 5.0 / 50.0 MB"));
  snapshot(dialog, "model_download_progress");

  // The error is thrown again at co_await transfer inside the start callback and reaches the
  // dialog from there. The dialog answers with its own localised text, not with the message of the
  // exception.
  transfer.completeError(std::make_exception_ptr(std::runtime_error("Offline model download failed")));
  progress.setValue(std::nullopt);
  // The failure is handled in a resumed coroutine, so the button's return is awaited before the
  // label and the text are read.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return download->isEnabled(); }));
  EXPECT_EQ(download->text(), "Retry");
  EXPECT_TRUE(shows(dialog, "The download failed. Please try again."));
  snapshot(dialog, "model_download_failed");

  dialog.findChild<QPushButton*>("cancel")->click();
  EXPECT_EQ(cancels, 1);
}

TEST(ModelDownloadDialog, OneLegNamesNoIntermediateLanguage) {
  platform::ValueNotifier<std::optional<DownloadProgress>> progress{std::nullopt};
  QWidget context;
  provideMessages(context);
  // The name lookup knows only de and hands other codes back unchanged, so "de:en" becomes "German
  // → en". This shows that each side of the pair goes through the callback.
  const QString leg = modelLegLabel(&context, "de:en", [](const std::string& code) {
    return code == "de" ? QStringLiteral("German") : QString::fromStdString(code);
  });
  EXPECT_EQ(leg, "German → en");
  // 3 * kMiB / 2 is 1572864 bytes, shown as 1.5 MB. With a single leg the sentence about an
  // intermediate language must be missing.
  ModelDownloadDialog dialog({leg}, 3 * kMiB / 2, progress, []() -> QCoro::Task<> { co_return; }, [] {}, &context);
  EXPECT_FALSE(shows(dialog, "This translation uses English as an intermediate language and needs these models:"));
  EXPECT_TRUE(shows(dialog, "Download Size: 1.5 MB"));
  EXPECT_EQ(megabytesText(50 * kMiB), "50.0");
}

TEST(OfflineLanguageCode, LocaleTagsToEngineCodes) {
  // Region parts are dropped, as in pt-BR to pt, except for Chinese, where they choose the script:
  // TW and HK give zh-Hant, CN and a bare zh give zh-Hans. Hyphen and underscore both separate,
  // and the case of the region does not matter.
  const std::vector<std::pair<const char*, const char*>> cases{
      {"en", "en"},          {"pt-BR", "pt"},    {"nn", "nb"},           {"no", "nb"},        {"nb_NO", "nb"},
      {"zh", "zh-Hans"},     {"zh-CN", "zh-Hans"}, {"zh_Hant", "zh-Hant"}, {"zh-tw", "zh-Hant"}, {"zh-HK", "zh-Hant"},
      {"iw", "he"},          {"in", "id"},       {"fil", "tl"}};
  for (const auto& [tag, code] : cases) EXPECT_EQ(offlineLanguageCode(tag), code) << tag;
  // The opposite direction for Norwegian: no maps to nb above, and nb maps back to no here.
  EXPECT_EQ(baseLanguageCode("nb"), "no");
}

TEST(OfflineTranslationSwitch, ShownOnlyForALanguageWithModels) {
  // The page's messages are in English in both rounds. The catalogue mentions en only in the
  // first, as de:en, so the switch may appear only there.
  for (const bool english : {true, false}) {
    QTemporaryDir assets;
    // The stream is a temporary that closes at the end of this statement, so the manifest is
    // complete on disk before the engine reads it. Its digest has 64 characters and its URL names
    // the host given to the engine, as parsing requires.
    std::ofstream(QDir(assets.path()).filePath("models.json").toStdString())
        << R"({"pairs":{")" << (english ? "de:en" : "de:fr")
        << R"(":{"files":{"m":{"url":"https://m.example/a","size":3,"sha256":")" << std::string(64, 'a') << R"("}}}}})";
    // Declared before page, so the page and the switch in it are destroyed while the engine still
    // exists.
    OfflineTranslationEngine engine({.assetRoot = assets.path() + "/", .modelFileHost = "m.example", .modelFolder = {}});
    QWidget page;
    provideMessages(page);
    page.setAutoFillBackground(true);
    QPalette palette = page.palette();
    palette.setColor(QPalette::Window, platform::ui::Theme::application().colors().surface);
    page.setPalette(palette);
    page.resize(420, 64);
    // Created before the engine is initialised, so the row has to follow the engine's later change
    // and cannot rely on its state at construction.
    auto* row = new OfflineTranslationSwitch(engine, &page);
    page.show();
    orvane::testing::runTask(engine.ensureInitialized());
    // A row that stays hidden gives no event to wait for, so the loop runs for a fixed time to let
    // pending updates arrive in both rounds.
    orvane::testing::runLoopFor(std::chrono::milliseconds(50));
    EXPECT_EQ(row->isVisibleTo(&page), english);
    if (!english) continue;
    EXPECT_TRUE(shows(*row, "Offline Community Translation"));
    // The lookup goes by object name as a plain QWidget. A static_cast of null stays null, so the
    // check below still catches a missing toggle.
    auto* toggle = static_cast<common::CompactSwitch*>(row->findChild<QWidget*>("offlineTranslationToggle"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->isOn());
    snapshot(page, "offline_translation_switch_off");
    // Changed through the engine and not by a click, so the toggle has to pick up the new state
    // from there.
    orvane::testing::runTask(engine.setEnabled(true));
    EXPECT_TRUE(toggle->isOn());
    snapshot(page, "offline_translation_switch_on");
    orvane::testing::runTask(engine.setEnabled(false));
  }
}

}  // namespace
}  // namespace orvane::map
