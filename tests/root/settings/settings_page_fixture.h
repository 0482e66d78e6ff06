/*
 * Gives settings page tests a common start, a way to act and ways to look at the result. open()
 * builds the window, the navigator and the page; tap() clicks a row and lets the page come to rest
 * through settle(); the lookups then find sections and rows by object name. The chosen locale and
 * the display settings outlive a single test, so they are reset on both sides of each one.
 */
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/settings/display_settings.h"
#include "common/settings/settings_test_support.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/settings/settings_option.h"
#include "common/widgets/settings/settings_page.h"
#include "common/widgets/settings/settings_section.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/theme.h"
#include "root/locales/root_localization.h"

namespace orvane::root::testing {

// A window with the root's messages (following the chosen locale) and a
// navigator showing one settings page, in an en_US platform locale.
class SettingsPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::chosenLocaleNotifier().setValue(std::nullopt);
    common::DisplaySettings::instance().resetForTesting();
  }
  void TearDown() override {
    // The window goes first, so that no open page reacts to the resets below. Work and deletions
    // still queued are then finished here and do not run into the next test.
    window.reset();
    common::chosenLocaleNotifier().setValue(std::nullopt);
    common::DisplaySettings::instance().resetForTesting();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  template <typename Page>
  Page* open(QSize size = {480, 900}) {
    // A second call in the same test replaces the window and deletes the earlier one, so pointers
    // from the first call are dead after it.
    window = std::make_unique<QWidget>();
    window->resize(size);
    // Comes before the page is made, so the messages are in place when the page first looks for
    // its texts.
    provideRootLocalization(window.get());
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(size);
    window->show();
    auto* page = new Page;
    pushed = navigator->push(std::make_unique<platform::ui::PageRoute>(page));
    settle();
    return page;
  }

  void settle() {
    clock.settle();
    platform::drainMicrotasks();
    QCoreApplication::processEvents();
    // processEvents() does not deliver deleteLater() requests made at this level, so they are sent
    // by hand. This is one round only: work queued by a late step may need another settle().
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The section named `key` (its title's message key), or nullptr.
  common::SettingsSection* section(const char* key) const {
    return dynamic_cast<common::SettingsSection*>(window->findChild<QWidget*>(key));
  }

  // The message keys of the sections shown, in order.
  std::vector<std::string> sectionKeys(const common::SettingsPage& page) const {
    std::vector<std::string> keys;
    // Looks at direct children only, so a section nested more deeply is not listed.
    for (QObject* child : page.column()->children()) {
      if (auto* s = dynamic_cast<common::SettingsSection*>(child)) keys.push_back(s->objectName().toStdString());
    }
    return keys;
  }

  common::SettingsOptionRow* row(const QString& name) const {
    // The cast also gives nullptr when a widget has the name but is no option row.
    return dynamic_cast<common::SettingsOptionRow*>(window->findChild<QWidget*>(name));
  }

  // The names of the checked rows below `view`.
  std::vector<std::string> checkedRows(const QWidget& view) const {
    std::vector<std::string> names;
    for (QWidget* child : view.findChildren<QWidget*>()) {
      if (auto* r = dynamic_cast<common::SettingsOptionRow*>(child); r != nullptr && r->isSelected()) {
        names.push_back(r->objectName().toStdString());
      }
    }
    return names;
  }

  void tap(const QString& rowName) {
    common::SettingsOptionRow* target = row(rowName);
    // Leaves only this helper when it fails; the calling test goes on.
    ASSERT_NE(target, nullptr) << rowName.toStdString();
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    settle();
  }

  // Saves the page's whole column (beyond the window's height) as a PNG.
  static void snapshot(common::SettingsPage& page, const QString& name) {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/root_view_snapshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(page.grab().save(dir + "/" + name + ".png"));
    QWidget* column = page.column();
    // heightForWidth() is negative for a widget whose height does not depend on its width; the
    // size hint is used then. The new size is not undone here.
    column->resize(column->width(), column->heightForWidth(column->width()) > 0
                                        ? column->heightForWidth(column->width())
                                        : column->sizeHint().height());
    QImage all(column->size(), QImage::Format_ARGB32);
    all.fill(platform::ui::Theme::of(column).colors().background);
    // Only the children are drawn, without the column's own background, hence the fill above.
    column->render(&all, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_TRUE(all.save(dir + "/" + name + "_all.png"));
  }

  // Built before SetUp() runs, so the locale and the manual clock are in place before there is a
  // page.
  common::testing::ScopedDefaultLocale platformLocale{"en_US"};
  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
  QCoro::Task<nlohmann::json> pushed;
};

}  // namespace orvane::root::testing
