#pragma once

// A viewfinder page on a navigator, as the home page opens it, with the
// English catalogue: the fixture of the tests of the page's sheets.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/sheets/single_choice_sheet.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/pins/home_map_pins.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/ui/page_route.h"
#include "support/viewfinder_page_fixture.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/viewfinder_page_state.h"
#include "viewfinder/page/viewfinder_setting_values.h"

namespace orvane::viewfinder::testing {

class ViewfinderPageSheetTest : public common::testing::ViewTest {
 protected:
  void SetUp() override {
    resetViewfinderSettingValuesForTesting();
    openWindow({960, 800});
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    common::context::PlanningContext::instance().place().setValue(std::nullopt);
    map::cameraPinLocation().setValue(std::nullopt);
    geodata::clearHgtMemoryCaches();
    previousSink_ = platform::setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
  }
  void TearDown() override {
    // A load the test started (a new background reloads the scene) ends
    // before the page goes, so that no build is left running.
    if (page) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return !page || !page->sceneLoading(); }, orvane::testing::kSceneLoadWaitMs));
    }
    platform::setLogSink(previousSink_);
    ViewTest::TearDown();
    common::context::PlanningContext::instance().place().setValue(std::nullopt);
    pendingViewfinderBackground().setValue(std::nullopt);
    for (const char* key : {"vf_background", "vf_settingsSheetExtent", "vf_exposureIso", "vf_exposureShutter",
                            "vf_exposurePreview", "vf_sunImageType", "vf_hideDaylight", "vf_pinnedSettings"}) {
      platform::Preferences::instance().remove(key);
    }
    resetViewfinderSettingValuesForTesting();
    geodata::clearHgtMemoryCaches();
  }

  // Opens the page at `place` (none: the app knows no position).
  ViewfinderPage* openPage(std::optional<common::GeoPoint> place, ViewfinderConfiguration params = {.key = "vr"}) {
    common::context::PlanningContext::instance().place().setValue(place);
    page = new ViewfinderPage(std::move(params));
    platform::runDetached(
        navigator->push(std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = "vr"})));
    settle();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->sceneLoading(); }, orvane::testing::kSceneLoadWaitMs));
    settle();
    return page;
  }
  // Lets sheets open, close and follow their size.
  void relayout() {
    for (int i = 0; i < 3; ++i) {
      QApplication::processEvents();
      settle();
    }
  }
  template <typename View>
  View* shown(const char* name = nullptr) const {
    // By the dynamic type: not every view type declares its meta-object.
    for (QWidget* widget : window->findChildren<QWidget*>(name ? QString::fromLatin1(name) : QString())) {
      auto* view = dynamic_cast<View*>(widget);
      if (view != nullptr && view->isVisible()) return view;
    }
    return nullptr;
  }
  // The labels of the choice sheet's rows, top to bottom (each row's texts joined by " | ").
  static std::vector<std::string> choiceRows(const common::SingleChoiceSheet& sheet) {
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < sheet.params().options.size(); ++i) {
      const common::ChoiceOption& option = sheet.params().options[i];
      rows.push_back(option.label.toStdString() + (option.subtitle ? " | " + option.subtitle->toStdString() : ""));
    }
    return rows;
  }
  // Whether a label anywhere in the application shows `text`.
  static bool textShown(const QString& text) {
    for (QWidget* widget : QApplication::allWidgets()) {
      auto* label = qobject_cast<QLabel*>(widget);
      if (label != nullptr && label->isVisible() && label->text() == text) return true;
    }
    return false;
  }
  bool logged(const std::string& line) const {
    return std::find(logLines.begin(), logLines.end(), line) != logLines.end();
  }
  void snapshot(const char* name) {
    EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/" + name + ".png")) << name;
  }

  QPointer<ViewfinderPage> page;
  std::vector<std::string> logLines;

 private:
  platform::LogSink previousSink_;
};

}  // namespace orvane::viewfinder::testing
