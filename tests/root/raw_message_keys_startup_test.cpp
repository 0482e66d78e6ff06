// The main screens of the running app, opened as a new user opens them, in
// English and in languages of other scripts: no label, button, tooltip or
// field shows a message key where its text belongs. A view that looks its
// texts up before it stands under the application's messages shows keys.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <set>
#include <stdexcept>

#include "common/l10n/chosen_locale.h"
#include "common/l10n/message_lookup.h"
#include "home/rail/home_actions.h"
#include "map/overlays/settings_and_about/ui/routes.h"
#include "planning/alignment/ui/alignment_find_panel.h"
#include "planning/alignment/ui/alignment_parameters_panel.h"
#include "platform/core/async.h"
#include "root/main_tool_paths.h"
#include "root/settings/ui/routes.h"
#include "user_data/account_page/ui/account_page.h"

namespace orvane::root {
namespace {

using namespace std::chrono_literals;

// Whether `word` is a key of either catalogue above `context`.
bool isMessageKey(const QWidget* context, const std::string& word) {
  const auto* scope = common::LocalizationScope::nearest(context);
  if (scope == nullptr) return false;
  for (const auto& messages : {scope->viviz(), scope->cards()}) {
    try {
      messages->message(word);
      return true;
    } catch (const std::out_of_range&) {
    } catch (const std::invalid_argument&) {
      return true;  // a key whose text needs arguments
    }
  }
  return false;
}

// Every text a widget shows or speaks.
QStringList shownTexts(const QWidget* widget) {
  QStringList texts{widget->toolTip(), widget->accessibleName(), widget->windowTitle()};
  if (const auto* label = qobject_cast<const QLabel*>(widget)) texts << label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) texts << button->text();
  if (const auto* line = qobject_cast<const QLineEdit*>(widget)) texts << line->text() << line->placeholderText();
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) {
    texts << plain->toPlainText() << plain->placeholderText();
  }
  return texts;
}

class RawMessageKeysStartupTest : public MainToolPathsTest, public ::testing::WithParamInterface<const char*> {
 protected:
  QSize viewSize() const override { return {1000, 900}; }

  void SetUp() override {
    MainToolPathsTest::SetUp();
    if (HasFatalFailure()) return;
    common::chosenLocaleNotifier().setValue(common::parseLocaleName(GetParam()));
    settle();
  }

  // The message keys that visible widgets show, each with where it stood.
  void expectNoRawKeys(const char* screen) {
    static const QRegularExpression kKeyLike(QStringLiteral("\\b[a-z][a-z0-9]*(?:_[a-z0-9]+)+\\b"));
    std::set<std::string> found;
    for (QWidget* widget : view->findChildren<QWidget*>()) {
      if (!widget->isVisibleTo(view.get())) continue;
      for (const QString& text : shownTexts(widget)) {
        for (auto match = kKeyLike.globalMatch(text); match.hasNext();) {
          const std::string word = match.next().captured().toStdString();
          if (isMessageKey(widget, word)) {
            found.insert(word + " (" + widget->metaObject()->className() + " " +
                         widget->objectName().toStdString() + ")");
          }
        }
      }
    }
    std::string list;
    for (const std::string& entry : found) list += "\n  " + entry;
    EXPECT_TRUE(found.empty()) << screen << " in " << GetParam() << " shows message keys:" << list;
  }

  // Opens `route`, looks at it, and closes it unless it has closed itself
  // (a list page without items may).
  void expectNoRawKeysOn(const char* route, const char* screen) {
    platform::ui::Route* below = root->navigator().currentRoute();
    platform::runDetached(root->navigator().pushNamed(route));
    platform::ui::Route* opened = nullptr;
    if (!settleUntil([&] { return (opened = root->navigator().currentRoute()) != below; })) {
      ADD_FAILURE() << screen << " did not open";
      return;
    }
    settle();
    expectNoRawKeys(screen);
    if (root->navigator().currentRoute() == opened) root->navigator().pop();
    settle();
  }

  template <typename Panel>
  void openAndCloseSheet(planning::AlignmentTab* tab, const char* tile, const char* screen) {
    QWidget* opener = tileView(tab, QString::fromUtf8(tile));
    ASSERT_NE(opener, nullptr) << tile;
    QTest::mouseClick(opener, Qt::LeftButton);
    QPointer<Panel> panel;
    ASSERT_TRUE(settleUntil([&] {
      panel = findWidget<Panel>();
      return panel && panel->isVisible();
    })) << screen;
    settle();
    expectNoRawKeys(screen);
    snapshot((std::string("raw_keys_") + tile + "_" + GetParam()).c_str());
    EXPECT_TRUE(closeSheetOf(panel));
  }
};

TEST_P(RawMessageKeysStartupTest, TheMainScreensShowTextsNotKeys) {
  expectNoRawKeys("the privacy consent");
  home::HomePage* home = openHomePage();
  ASSERT_NE(home, nullptr);
  expectNoRawKeys("the home page");

  expectNoRawKeysOn(home::kHomeMenuRoute, "the home menu");
  expectNoRawKeysOn(map::kSettingsIndexRoute, "the settings page");
  expectNoRawKeysOn(kLanguageSettingsRoute, "the language settings");
  expectNoRawKeysOn(user_data::kAccountPageRouteName, "the account page");

  // The ephemeris page at a place with a scene pin, each of its tabs, and the
  // alignment finder's sheets before anything is picked in them.
  planning::AlignmentTab* alignment = openAlignmentTab();
  ASSERT_NE(alignment, nullptr);
  planning::EphemerisPage* page = ephemerisPage();
  for (int tab = 0; tab < planning::EphemerisPageState::kTabCount; ++tab) {
    QTest::mouseClick(page->tabBar()->button(tab), Qt::LeftButton);
    settleUntil([&] { return page->tabBody(tab) != nullptr && page->tabBody(tab)->isVisible(); });
    settle();
    expectNoRawKeys(("ephemeris tab " + std::to_string(tab)).c_str());
  }
  QTest::mouseClick(page->tabBar()->button(2), Qt::LeftButton);
  settleUntil([&] { return alignment->isVisible(); });
  openAndCloseSheet<planning::AlignmentParametersPanel>(alignment, "ephemeris.alignment.body",
                                                       "the alignment parameters sheet");
  openAndCloseSheet<planning::AlignmentFindPanel>(alignment, "ephemeris.alignment.find", "the alignment find sheet");
}

INSTANTIATE_TEST_SUITE_P(Languages, RawMessageKeysStartupTest, ::testing::Values("en", "de", "zh", "ar"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace orvane::root
