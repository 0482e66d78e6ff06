// The exposure table page of an eclipse as the user works with it: the bell
// opens the countdown dialog and starts the live reminders, the export
// button opens the export sheet, and its readable CSV entry saves the file
// (this desktop cannot hand files to other applications), which is read back.
#include <gtest/gtest.h>

#include <QLabel>
#include <QDir>
#include <algorithm>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>

#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/widgets/dialogs/file_panels.h"
#include "home/shell/ui/home_side_split.h"
#include "planning/eclipse_catalogue/core/eclipse_local_circumstances.h"
#include "planning/eclipse_planner/exports/eclipse_exposure_export.h"
#include "planning/eclipse_planner/exports/ui/eclipse_export_sheet.h"
#include "planning/eclipse_planner/reminders/eclipse_reminders.h"
#include "planning/eclipse_planner/reminders/ui/eclipse_table_page_extras.h"
#include "planning/eclipse_planner/ui/eclipse_exposure_table_page.h"
#include "planning/eclipse_planner/ui/choice_stepper_row.h"
#include "planning/eclipse_planner/ui/planner_picker_sheet.h"
#include "common/settings/exposure_settings.h"
#include "platform/core/preferences.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"

namespace orvane::root {
namespace {

// Save panels that put the file in the test's folder under its suggested name.
class FolderFilePanels final : public common::FilePanels {
 public:
  explicit FolderFilePanels(std::string folder) : folder_(std::move(folder)) {}
  QCoro::Task<std::optional<std::string>> saveFile(const QWidget*, std::string suggestedName,
                                                   std::optional<std::string>,
                                                   std::vector<unsigned char> bytes) override {
    const QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    co_return planning::writeExportFiles(folder_, {{QString::fromStdString(suggestedName), "text/csv", data}}).front();
  }
  QCoro::Task<std::optional<common::PickedFile>> openFile(const QWidget*, std::string) override {
    co_return std::nullopt;
  }

 private:
  std::string folder_;
};

class EclipseTableExportsPathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {900, 1100}; }
  void TearDown() override {
    common::setFilePanels(nullptr);
    common::PlanningContext::instance().clearPlanningTime();
    common::exposureSettings().resetForTesting();
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    orvane::testing::AppStartTest::TearDown();
  }

  template <typename T>
  T* findWidget() const {
    for (QWidget* widget : view->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<T*>(widget); found && found->isVisible()) return found;
    }
    return nullptr;
  }
  bool settleUntil(const std::function<bool()>& done) {
    return orvane::testing::runLoopUntil([&] {
      clock.advance(std::chrono::milliseconds(16));
      platform::drainMicrotasks();
      return done();
    });
  }
  // The home screen, and with it the planning place, exists once the terms are accepted.
  void acceptPrivacyTerms() {
    settle();
    auto* split = dynamic_cast<home::HomeSideSplit*>(currentPage());
    ASSERT_NE(split, nullptr);
    auto* gate = dynamic_cast<PrivacyGate*>(split->map());
    ASSERT_NE(gate, nullptr);
    if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
    settle();
    // Start-up moves the planning place to the start centre of an empty
    // store (39.9042 N) once it has located; the table follows the place,
    // so ours must come after that.
    ASSERT_TRUE(orvane::testing::runLoopUntil([] { return std::abs(common::currentLatitude() - 39.9042) < 1e-6; }));
  }
  // Lets route and sheet transitions finish before a snapshot.
  void finishTransitions() {
    for (int i = 0; i < 60; ++i) {
      clock.advance(std::chrono::milliseconds(16));
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
    }
    settle();
  }
  // The total solar eclipse of 2026-08-12 from northern Spain.
  planning::EclipseExposureTablePage* openSpainTable() {
    const planning::EclipseEntry entry{astro::EclipseFamily::solar, astro::EclipseKind::Total, 1.0,
                                  base::DateTime::utc(2026, 8, 12, 17, 46).millisecondsSinceEpoch()};
    const planning::SelectedEclipseCircumstances circumstances =
        planning::computeSelectedCircumstances(entry, astro::Observer{43, -5, 0});
    settle();
    planning::openEclipseExposureTablePage(currentPage(), entry, circumstances);
    settleUntil([this] {
      auto* page = dynamic_cast<planning::EclipseExposureTablePage*>(currentPage());
      return page != nullptr && !page->rowViews().empty();
    });
    return dynamic_cast<planning::EclipseExposureTablePage*>(currentPage());
  }
};

TEST_F(EclipseTableExportsPathTest, TheBellStartsTheCountdownAndTheSheetExportsTheCsv) {
  acceptPrivacyTerms();
  common::setPlanningLocation({43.0, -5.0});
  settle();
  planning::EclipseExposureTablePage* page = openSpainTable();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->bellButton()->isEnabled());
  ASSERT_TRUE(page->exportButton()->isEnabled());
  finishTransitions();
  snapshot("eclipse_table_with_extras");

  // Each row has its drawing column; a tap on the row moves the planning time there.
  ASSERT_GE(page->rowViews().size(), 3U);
  QWidget* third = page->rowViews()[2];
  ASSERT_NE(third->findChild<QWidget*>("eclipseRowDiscColumn"), nullptr);
  const std::int64_t before = common::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch();
  QTest::mouseClick(third, Qt::LeftButton, {}, QPoint(third->width() / 2, third->height() / 2));
  ASSERT_TRUE(settleUntil([&] {
    const std::int64_t now = common::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch();
    const auto& rows = page->state().rows();
    return now != before && std::any_of(rows.begin(), rows.end(), [now](const planning::EclipseExposureRow& row) {
             return row.time.millisecondsSinceEpoch() == now;
           });
  }));

  // The solar filter's stepper moves to the next filter, and the page shows it.
  auto* filterStepper = page->findChild<planning::ChoiceStepperRow*>(QStringLiteral("eclipseSolarFilterPicker"));
  ASSERT_NE(filterStepper, nullptr);
  EXPECT_EQ(filterStepper->valueLabel()->text(), "Baader 3.8");
  snapshot("eclipse_solar_filter_stepper");
  QTest::mouseClick(filterStepper->nextButton(), Qt::LeftButton);
  EXPECT_EQ(common::exposureSettings().solarFilterId.value(), "nd13");
  ASSERT_TRUE(settleUntil([page] {
    auto* stepper = page->findChild<planning::ChoiceStepperRow*>(QStringLiteral("eclipseSolarFilterPicker"));
    return stepper != nullptr && stepper->valueLabel()->text() == "13-stop";
  }));

  QTest::mouseClick(page->bellButton(), Qt::LeftButton);
  ASSERT_TRUE(settleUntil([this] { return findWidget<planning::CountdownDialog>() != nullptr; }));
  finishTransitions();
  snapshot("eclipse_countdown_dialog");
  QTest::mouseClick(findWidget<planning::CountdownDialog>()->findChild<QWidget*>("countdownStart"), Qt::LeftButton);
  ASSERT_TRUE(settleUntil([] { return planning::eclipseRemindersActive().value(); }));
  EXPECT_TRUE(planning::EclipseTablePageExtras::of(*page).reminders().liveRemindersOn());
  QTest::mouseClick(page->bellButton(), Qt::LeftButton);
  settle();
  EXPECT_FALSE(planning::eclipseRemindersActive().value());

  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  common::setFilePanels(std::make_unique<FolderFilePanels>(folder.path().toStdString()));
  QTest::mouseClick(page->exportButton(), Qt::LeftButton);
  ASSERT_TRUE(settleUntil([this] { return findWidget<planning::EclipseExportSheet>() != nullptr; }));
  finishTransitions();
  snapshot("eclipse_export_sheet");
  QWidget* csv = findWidget<planning::EclipseExportSheet>()->findChild<QWidget*>("readableCsvExportEntry");
  ASSERT_NE(csv, nullptr);
  QTest::mouseClick(csv, Qt::LeftButton);
  // Named after the eclipse's date in the display zone.
  const std::string name =
      planning::exposureCsvFileName(planning::EclipseTablePageExtras::of(*page).exportPlan(), false);
  EXPECT_TRUE(name.starts_with("solar_eclipse_2026_08_1")) << name;
  const QString path = folder.filePath(QString::fromStdString(name));
  ASSERT_TRUE(settleUntil([&] { return QFile::exists(path); }))
      << QDir(folder.path()).entryList(QDir::Files).join(", ").toStdString();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFName,Time,EV,Shutter,Aperture,ISO\n"));
  EXPECT_GE(bytes.count('\n'), static_cast<qsizetype>(page->rowViews().size()) + 1);
  EXPECT_TRUE(bytes.endsWith("\n"));

  // Moved to Reykjavik, the rows' altitudes are those seen from there.
  common::setPlanningLocation({64.15, -21.94});
  settle();
  ASSERT_FALSE(page->rowViews().empty());
  auto* disc = page->rowViews()[0]->findChild<planning::EclipseRowDiscColumn*>("eclipseRowDiscColumn");
  ASSERT_NE(disc, nullptr);
  planning::EclipseRowDrawings reykjavik(astro::EclipseFamily::solar, 64.15, -21.94);
  const double altitude = reykjavik.bodyAt(page->state().visibleRows()[0].time.millisecondsSinceEpoch()).altitude;
  EXPECT_TRUE(disc->altitudeText().contains(QString::number(altitude, 'f', 1))) << disc->altitudeText().toStdString();
}

}  // namespace
}  // namespace orvane::root
