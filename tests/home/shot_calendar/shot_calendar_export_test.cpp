/*
 * Checks the ways a shot leaves for a calendar: a web or app link, an .ics file, and the sheet
 * where the target is picked. Links are caught by a recording launcher and files by recording save
 * panels, so the tests compare the exact text handed over and nothing leaves the process. The
 * sheet is driven through a chooser that builds the view and answers as if a row had been tapped.
 */
#include "home/shot_calendar/ui/shot_calendar_export.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include "home/shot_calendar/ui/shot_calendar_target_sheet.h"
#include "shot_calendar_fixture.h"
#include "support/recording_url_launcher.h"
#include "support/task_runner.h"

namespace orvane::home {
namespace {

using orvane::testing::runTask;
using testing::RecordingFilePanels;
using testing::ShotCalendarTest;

// 03:15 UTC is 09:00 in the fixture's zone, so a link written in local time by mistake would show
// a different hour.
const base::DateTime kStart = base::DateTime::utc(2025, 6, 14, 3, 15);

TEST_F(ShotCalendarTest, LinksOpenInTheBrowserAndOutlookFallsBackToTheWeb) {
  orvane::testing::RecordingUrlLauncher launcher;
  runTask(addShotToCalendar(page, ShotCalendarTarget::google, std::nullopt, kStart, "Dawn",
                            common::GeoPoint{47.5, 8.25}));
  ASSERT_EQ(launcher.opened().size(), 1u);
  // The end is 30 minutes after the start, 03:15 to 03:45, and Z marks both as UTC. The slash,
  // comma and space inside values are percent-encoded as %2F, %2C and %20.
  EXPECT_EQ(launcher.opened()[0].url,
            "https://calendar.google.com/calendar/render?action=TEMPLATE&text=Dawn"
            "&dates=20250614T031500Z%2F20250614T034500Z&location=47.500000%2C%208.250000");

  runTask(addShotToCalendar(page, ShotCalendarTarget::outlook, std::nullopt, kStart, "Dawn"));
  ASSERT_EQ(launcher.opened().size(), 2u);
  EXPECT_EQ(launcher.opened()[1].url.rfind("ms-outlook://events/new?title=Dawn", 0), 0u);

  launcher.setSucceeds(false);
  runTask(addShotToCalendar(page, ShotCalendarTarget::outlook, std::nullopt, kStart, "Dawn"));
  // The failed app link is recorded too, so this one call adds two entries, the app link and then
  // the web page.
  ASSERT_EQ(launcher.opened().size(), 4u);
  EXPECT_EQ(launcher.opened()[3].url.rfind("https://outlook.live.com/calendar/0/action/compose?rru=addevent", 0), 0u);
  // No place was passed, so the parameter is left out rather than sent empty.
  EXPECT_EQ(launcher.opened()[3].url.find("location"), std::string::npos);
}

TEST_F(ShotCalendarTest, PlacesInMainlandChinaAreWrittenInTheLocalDatum) {
  const common::GeoPoint beijing{39.9042, 116.4074};
  // Only a difference from the raw coordinates is checked, not the shifted values. The point
  // outside China below keeps its numbers and shows the six-decimal format.
  EXPECT_NE(formatShotLocation(beijing), "39.904200, 116.407400");
  EXPECT_EQ(formatShotLocation({47.5, 8.25}), "47.500000, 8.250000");
}

TEST_F(ShotCalendarTest, TheIcsFileIsOfferedUnderTheCleanedTitle) {
  const auto offers = std::make_shared<std::vector<RecordingFilePanels::Offer>>();
  // One round accepts a path and one cancels; both return true.
  for (const std::optional<std::string>& answer : {std::optional<std::string>("/tmp/x.ics"),
                                                  std::optional<std::string>()}) {
    // The panels are replaced in each round, so the offers live in a shared vector that outlasts
    // them.
    common::setFilePanels(std::make_unique<RecordingFilePanels>(offers, answer));
    EXPECT_TRUE(runTask(saveShotIcs(page, std::chrono::minutes(90), common::GeoPoint{47.5, 8.25}, kStart,
                                    "Sunset; Lake, North\nside")));
  }
  ASSERT_EQ(offers->size(), 2u);
  // The line break becomes an underscore in the file name, while the semicolon and comma stay.
  // Inside the file, all three are escaped with a backslash.
  EXPECT_EQ((*offers)[0].name, "Sunset; Lake, North_side.ics");
  EXPECT_EQ((*offers)[0].extension, "ics");
  const std::string& text = (*offers)[0].text;
  EXPECT_EQ(text.rfind("BEGIN:VCALENDAR\r\n", 0), 0u);
  EXPECT_NE(text.find("SUMMARY:Sunset\\; Lake\\, North\\nside\r\n"), std::string::npos);
  // 90 minutes is written as 1 hour 30 minutes, and the minus sign puts the alarm before the
  // start.
  EXPECT_NE(text.find("TRIGGER:-PT1H30M\r\n"), std::string::npos);
  EXPECT_NE(text.find("@orvane.app\r\n"), std::string::npos);
}

TEST_F(ShotCalendarTest, TheTargetSheetAnswersTheTappedRow) {
  std::vector<QString> labels;
  auto choose = [&](std::optional<ShotCalendarTarget> tap) {
    // `labels` is captured by reference so that it can be read after the run, and `tap` by value
    // as this round's answer.
    ShotCalendarTargetChooser chooser = [&, tap](common::SheetBuilder builder) -> QCoro::Task<nlohmann::json> {
      std::unique_ptr<QWidget> view(builder());
      auto* sheet = dynamic_cast<ShotCalendarTargetSheet*>(view.get());
      labels.clear();
      for (const auto target : {ShotCalendarTarget::local, ShotCalendarTarget::google, ShotCalendarTarget::outlook,
                                ShotCalendarTarget::icsFile}) {
        labels.push_back(sheet->row(target)->text());
      }
      // The answer travels as the target's number, or as null when no row was tapped.
      co_return tap ? nlohmann::json(static_cast<int>(*tap)) : nlohmann::json();
    };
    return runTask(chooseShotCalendarTarget(page, chooser));
  };
  EXPECT_EQ(choose(ShotCalendarTarget::outlook), ShotCalendarTarget::outlook);
  EXPECT_EQ(labels, (std::vector<QString>{"Orvane Zuzur", "Google Calendar", "Outlook", "Other calendar (.ics file)"}));
  EXPECT_EQ(choose(std::nullopt), std::nullopt);
  // With one target there is nothing to choose, so it is returned at once and an empty chooser is
  // enough.
  EXPECT_EQ(runTask(chooseShotCalendarTarget(page, {}, {ShotCalendarTarget::icsFile})), ShotCalendarTarget::icsFile);
}

TEST_F(ShotCalendarTest, TargetSheetScreen) {
  auto* sheet = new ShotCalendarTargetSheet(
      page, {ShotCalendarTarget::local, ShotCalendarTarget::google, ShotCalendarTarget::outlook,
             ShotCalendarTarget::icsFile},
      window.get());
  // The height comes from the sheet's own size hint, so the picture fits its rows.
  sheet->resize(400, sheet->sizeHint().height());
  sheet->show();
  settle();
  snapshot(sheet, "shot_calendar_target_sheet");
  delete sheet;
}

}  // namespace
}  // namespace orvane::home
