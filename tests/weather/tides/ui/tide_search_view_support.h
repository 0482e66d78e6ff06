/*
 * Gives view tests a parent window with English messages and saves a widget's rendering as a PNG
 * to look at. The picture is compared with nothing, so a snapshot fails a test only when it can't
 * be written.
 */
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QPalette>
#include <QLayout>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

#include "common/l10n/message_lookup.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"

namespace orvane::weather::tidetest {

// A window with the English messages, for the views under test.
struct EnglishWindow {
  EnglishWindow() {
    common::LocalizationScope::provide(&window, root::lookupCardMessages({"en", std::nullopt, std::nullopt}),
                                       root::lookupAppLocalizations({"en", std::nullopt, std::nullopt}));
    window.resize(420, 900);
  }
  QWidget window;
};

// Saves a look at the widget (`width` wide) under ui_snapshots beside the test executable.
inline void saveSnapshot(QWidget& widget, const char* name, int width = 380, int minHeight = 60) {
  // heightForWidth is negative for a widget without height-for-width, and the size hint then wins;
  // the layout below may still ask for more.
  int height = std::max(widget.sizeHint().height(), widget.heightForWidth(width));
  if (QLayout* layout = widget.layout()) {
    layout->activate();
    height = std::max({height, layout->totalMinimumSize().height(),
                       layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : 0});
  }
  widget.resize(width, std::max(minHeight, height));
  widget.setAutoFillBackground(true);
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, platform::ui::Theme::of(&widget).colors().background);
  widget.setPalette(palette);
  const QString folder = QCoreApplication::applicationDirPath() + "/ui_snapshots";
  // Saving an image does not create folders, so the path is made first.
  QDir().mkpath(folder);
  EXPECT_TRUE(widget.grab().save(folder + "/" + name + ".png"));
}

}  // namespace orvane::weather::tidetest
