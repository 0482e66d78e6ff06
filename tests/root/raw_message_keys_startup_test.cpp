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

#include "common/context/planning_context.h"
#include "common/l10n/chosen_locale.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "home/date_time/time_slider_state.h"
#include "home/menu/list_pages.h"
#include "home/page/home_page.h"
#include "home/rail/home_actions.h"
#include "home/shell/ui/home_side_split.h"
#include "map/overlays/settings_and_about/ui/routes.h"
#include "map/pins/home_map_pins.h"
#include "planning/alignment/alignment_state.h"
#include "planning/alignment/ui/alignment_find_panel.h"
#include "planning/alignment/ui/alignment_parameters_panel.h"
#include "planning/alignment/ui/alignment_tab.h"
#include "planning/ephemeris/ephemeris_page_model.h"
#include "planning/ephemeris/ui/ephemeris_page.h"
#include "planning/ephemeris/ui/ephemeris_tile.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "root/settings/ui/routes.h"
#include "support/app_start_fixture.h"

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

// Every text a visible widget under `top` shows or speaks.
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

class RawMessageKeysStartupTest : public orvane::testing::AppStartTest,
                                  public ::testing::WithParamInterface<const char*> {
 protected:
  QSize viewSize() const override { return {1000, 900}; }

  void SetUp() override {
    orvane::testing::AppStartTest::SetUp();
    if (HasFatalFailure()) return;
    common::chosenLocaleNotifier().setValue(common::parseLocaleName(GetParam()));
    settle();
  }
  void TearDown() override {
    if (auto* shown = ephemerisPage()) shown->model().closeTool();
    home::TimeSliderState::instance().setTimeScaleStep(4);
    map::scenePinLocation().setValue(std::nullopt);
    planning::resetAlignmentStateForTesting();
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    platform::Preferences::instance().remove(planning::EphemerisPageModel::kTabIndexKey);
    orvane::testing::AppStartTest::TearDown();
  }

  bool settleUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 60s) {
    return orvane::testing::runLoopUntil(
        [&] {
          clock.advance(std::chrono::milliseconds(16));
          platform::drainMicrotasks();
          return done();
        },
        limit);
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

  home::HomePage* openHomePage() {
    settle();
    auto* split = dynamic_cast<home::HomeSideSplit*>(currentPage());
    if (split == nullptr) return nullptr;
    auto* gate = dynamic_cast<PrivacyGate*>(split->map());
    if (gate == nullptr) return nullptr;
    if (gate->consentScreen() != nullptr) {
      expectNoRawKeys("the privacy consent");
      QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
    }
    settle();
    return dynamic_cast<home::HomePage*>(gate->content());
  }

  template <typename T>
  T* findWidget() const {
    for (QWidget* widget : view->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<T*>(widget)) return found;
    }
    return nullptr;
  }

  planning::EphemerisPage* ephemerisPage() const {
    return view ? view->findChild<planning::EphemerisPage*>(QStringLiteral("home.datetime.ephemeris")) : nullptr;
  }

  QWidget* tileView(planning::AlignmentTab* tab, const QString& key) const {
    const auto tiles = tab->headerTiles();
    const auto& views = tab->tileRow()->tileViews();
    for (std::size_t i = 0; i < tiles.size() && i < views.size(); ++i) {
      if (tiles[i].key == key) return views[i];
    }
    return nullptr;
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
    platform::ui::Navigator::of(panel)->pop();
    EXPECT_TRUE(settleUntil([&] { return panel.isNull() || !panel->isVisible(); }));
  }
};

TEST_P(RawMessageKeysStartupTest, TheMainScreensShowTextsNotKeys) {
  home::HomePage* home = openHomePage();
  ASSERT_NE(home, nullptr);
  expectNoRawKeys("the home page");

  expectNoRawKeysOn(home::kHomeMenuRoute, "the home menu");
  expectNoRawKeysOn(map::kSettingsIndexRoute, "the settings page");
  expectNoRawKeysOn(kLanguageSettingsRoute, "the language settings");
  expectNoRawKeysOn(home::kUserMarkerListRoute, "the marker list");

  // The ephemeris page, each of its tabs, and the alignment finder's sheets
  // before anything is picked in them.
  planning::EphemerisPage* page = ephemerisPage();
  ASSERT_NE(page, nullptr);
  home::TimeSliderState::instance().setTimeScaleStep(0);
  common::setPlanningLocation({46.0, 7.9});
  map::scenePinLocation().setValue(common::GeoPoint{46.02, 7.95});
  for (int tab = 0; tab < planning::EphemerisPageModel::kTabCount; ++tab) {
    QTest::mouseClick(page->tabBar()->button(tab), Qt::LeftButton);
    settleUntil([&] { return page->tabBody(tab) != nullptr && page->tabBody(tab)->isVisible(); });
    settle();
    expectNoRawKeys(("ephemeris tab " + std::to_string(tab)).c_str());
  }
  QTest::mouseClick(page->tabBar()->button(2), Qt::LeftButton);
  settleUntil([&] { return dynamic_cast<planning::AlignmentTab*>(page->tabBody(2)) != nullptr; });
  auto* alignment = dynamic_cast<planning::AlignmentTab*>(page->tabBody(2));
  ASSERT_NE(alignment, nullptr);
  openAndCloseSheet<planning::AlignmentParametersPanel>(alignment, "ephemeris.alignment.body",
                                                       "the alignment parameters sheet");
  openAndCloseSheet<planning::AlignmentFindPanel>(alignment, "ephemeris.alignment.find", "the alignment find sheet");
}

INSTANTIATE_TEST_SUITE_P(Languages, RawMessageKeysStartupTest, ::testing::Values("en", "de", "zh", "ar"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace orvane::root
