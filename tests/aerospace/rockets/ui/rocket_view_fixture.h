/*
 * Gives a widget test a themed, English-language column to build in and a way to write it out as a
 * picture. SetUp prepares the host before the test body runs, add appends views from top to
 * bottom, and save lays the column out and grabs it to a PNG, failing the test if the file can't
 * be written. Views go in before save, which closes the column with a stretch.
 */
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <string>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace::testing {

// A host widget with the theme and the English messages, laid out as a column.
class RocketViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::provideScope(&host, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&host, orvane::l10n::cards::makeLocaleMessages("en"),
                                       orvane::l10n::viviz::makeLocaleMessages("en"));
    QPalette palette = host.palette();
    palette.setColor(QPalette::Window, platform::ui::Theme::of(&host).colors().background);
    host.setPalette(palette);
    host.setAutoFillBackground(true);
    host.resize(420, 300);
    new QVBoxLayout(&host);
  }
  template <class W>
  W* add(W* widget) {
    host.layout()->addWidget(widget);
    return widget;
  }
  void save(const char* name) {
    static_cast<QVBoxLayout*>(host.layout())->addStretch(1);
    host.show();
    host.adjustSize();
    // Content with a height hint of 500 gives a picture 500 high; shorter content keeps the 300
    // from SetUp.
    host.resize(420, std::max(300, host.sizeHint().height()));
    host.layout()->activate();
    QCoreApplication::processEvents();
    EXPECT_TRUE(host.grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }
  static QColor textColour(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

  QWidget host;
};

}  // namespace orvane::aerospace::testing
