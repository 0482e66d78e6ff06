#include "root/file_import/imported_file_dispatcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/imported_file_limit.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/messages/toast_card.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "support/task_runner.h"
#include "support/test_isolation.h"

namespace orvane::root {
namespace {

using orvane::testing::runTask;

// The texts of the toasts showing, joined by " | ".
std::string shownMessages() {
  std::string texts;
  for (QWidget* widget : QApplication::allWidgets()) {
    auto* card = dynamic_cast<common::ToastCard*>(widget);
    if (card != nullptr && card->isVisible()) texts += (texts.empty() ? "" : " | ") + card->text().toStdString();
  }
  return texts;
}

// Marker files and plan documents opened with the app are read from disk by
// their importers, up to the import limit, with the readers' own errors.
TEST(ImportedDocumentFiles, AreReadFromDiskUpToTheLimitWithTheReadersErrors) {
  platform::ui::Navigator navigator;
  platform::ui::provideScope(&navigator, std::make_shared<platform::ui::Theme>());
  common::LocalizationScope::provide(&navigator, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  navigator.resize(480, 700);
  QPointer<QWidget> page = new QWidget;
  platform::runDetached([](platform::ui::Navigator* n, QWidget* p) -> QCoro::Task<> {
    co_await n->push(std::make_unique<platform::ui::PageRoute>(p));
  }(&navigator, page));
  navigator.show();

  const struct {
    std::string name;
    std::string text;
    long long size;  // a file of zeros this large instead of the text (sparse), when above 0
    std::string shown;
  } files[] = {
      {"nowhere.mrk", R"({"markers":[{"title":"nowhere"}]})", 0, "0 markers imported."},
      {"broken.mrk", R"([{"lat": x}])", 0, "Import failed: broken.mrk: not valid JSON (byte 10)"},
      {"deep.ruv", "{\"map\": " + std::string(200, '[') + std::string(200, ']') + "}", 0,
       "Import failed: deep.ruv: nests deeper than 128 levels (byte 136)"},
      // At the limit the file is read (and is no JSON); one byte more is refused unread.
      {"limit.mrk", "", kMaxImportedFileBytes, "Import failed: limit.mrk: not valid JSON (byte 1)"},
      {"over.ruv", "", kMaxImportedFileBytes + 1, "Couldn't read over.ruv: the file is too large to import."},
  };
  for (const auto& file : files) {
    const std::filesystem::path path = orvane::testing::testHome() / file.name;
    std::ofstream(path, std::ios::binary) << file.text;
    if (file.size > 0) std::filesystem::resize_file(path, static_cast<std::uintmax_t>(file.size));
    runTask(dispatchImportedFile(page, path.string()));
    EXPECT_THAT(shownMessages(), ::testing::HasSubstr(file.shown)) << file.name;
    std::filesystem::remove(path);
  }
}

}  // namespace
}  // namespace orvane::root
