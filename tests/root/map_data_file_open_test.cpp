/*
 * Sends real files from a temporary folder through the import dispatcher and compares the toasts
 * it leaves with the expected sentences. The files are made while the table of cases is built. A
 * navigator with a theme and English messages then takes a fresh page for each case, the import
 * runs to its end, and the visible toasts are read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>

#include <filesystem>
#include <fstream>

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
#include "root/file_import/imported_file_dispatcher.h"
#include "support/task_runner.h"

namespace orvane::root {
namespace {

using orvane::testing::runTask;

// The texts of the snack bars and toasts showing, joined by " | ".
std::string shownMessages() {
  // Toasts are picked by C++ type from all the application's widgets, whichever window holds them;
  // hidden ones are skipped. Two showing "A" and "B" give "A | B".
  std::string texts;
  for (QWidget* widget : QApplication::allWidgets()) {
    auto* card = dynamic_cast<common::ToastCard*>(widget);
    if (card != nullptr && card->isVisible()) texts += (texts.empty() ? "" : " | ") + card->text().toStdString();
  }
  return texts;
}

// A GPX or KML file opened with the app is read from the disk by its import;
// what cannot be read is said as for every file: by its size before a byte
// is read, or as damaged once the reader meets the fault.
TEST(MapDataFileOpen, WhatCannotBeReadIsSaid) {
  QTemporaryDir folder;
  const auto pathOf = [&](const char* name) { return folder.filePath(name).toStdString(); };
  const auto write = [&](const char* name, const std::string& text) {
    std::ofstream(pathOf(name), std::ios::binary) << text;
    return pathOf(name);
  };
  // A few bytes are written and the file is then stretched to the wanted size, so an oversized
  // file needs no content of that length.
  const auto sized = [&](const char* name, std::uintmax_t size) {
    const std::string path = write(name, "<gpx>");
    std::filesystem::resize_file(path, size);
    return path;
  };
  constexpr auto kLimit = static_cast<std::uintmax_t>(base::kMaxImportedFileBytes);
  struct Case {
    std::string path;
    std::string message;
  };
  // One byte over the limit is enough to be refused. "missing.kml" is named but never written, and
  // "nothing.gpx" is well formed, so it gets a message of its own.
  const Case cases[] = {
      {sized("over.gpx", kLimit + 1), "Couldn't read over.gpx: the file is too large to import."},
      {pathOf("missing.kml"), "Couldn't read missing.kml: the file could not be opened."},
      {write("broken.kml", "<kml><Document><Placemark></Document></kml>"),
       "Couldn't read broken.kml: the file is damaged or is not a GPX or KML file."},
      {write("cut.gpx", "<gpx><wpt lat=\"1\" lon=\"2\"><name>Cut"),
       "Couldn't read cut.gpx: the file is damaged or is not a GPX or KML file."},
      {write("nothing.gpx", "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\"></gpx>"),
       "nothing.gpx has no points, paths or areas to import."},
  };
  platform::ui::Navigator navigator;
  platform::ui::provideScope(&navigator, std::make_shared<platform::ui::Theme>());
  common::LocalizationScope::provide(&navigator, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  navigator.resize(480, 700);
  for (const Case& c : cases) {
    QPointer<QWidget> page = new QWidget;
    // The push is detached so that the test need not wait for the page to close. Navigator and
    // page are passed as arguments because a coroutine keeps its parameters, while captures would
    // go with the temporary lambda.
    platform::runDetached([](platform::ui::Navigator* n, QWidget* p) -> QCoro::Task<> {
      co_await n->push(std::make_unique<platform::ui::PageRoute>(p));
    }(&navigator, page));
    navigator.show();
    runTask(dispatchImportedFile(page, c.path));
    // A part of the text is enough, as toasts of earlier cases may still be showing.
    EXPECT_THAT(shownMessages(), ::testing::HasSubstr(c.message)) << c.path;
  }
}

}  // namespace
}  // namespace orvane::root
