/*
 * Checks the exposure guide CSV and how it is handed to the share sheet. buildExposureGuideCsv is
 * compared line by line, with a row that has a usable bracket giving one line for each frame and
 * other rows giving a single line. exportExposureGuideCsv runs as a detached coroutine against a
 * recording share sheet, so the microtask queue must be drained before the requests are looked at.
 * The display zone, the share sheet and the exposure settings are shared state, which the tests
 * put back.
 */
#include "planning/eclipse_planner/exports/exposure_guide_csv.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/test_messages.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/services/share_sheet.h"

namespace orvane::planning {
namespace {

// Takes the place of the platform's share sheet, keeps the requests in order and reports success
// at once, without waiting for a user.
class RecordingShareSheet final : public platform::services::ShareSheet {
 public:
  QCoro::Task<platform::services::ShareOutcome> share(platform::services::ShareRequest request) override {
    requests.push_back(request);
    co_return platform::services::ShareOutcome{platform::services::ShareOutcome::Status::success, "files"};
  }
  std::vector<platform::services::ShareRequest> requests;
};

// Splits the file into its lines, each checked whole; the last ends with a line feed.
std::vector<std::string> linesOf(const std::string& csv) {
  // Text after the last line feed gets a marker, so a missing final line feed fails the
  // comparison: "a\nb" gives "a" and "b<no line feed>", while "a\nb\n" gives "a" and "b". Empty
  // text gives no lines.
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < csv.size()) {
    const std::size_t end = csv.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(csv.substr(start) + "<no line feed>");
      break;
    }
    lines.push_back(csv.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

class ExposureGuideCsvTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SelectedTimeZone::instance().applyFixedOffsetZone(base::Duration::hours(2)); }
  // Both are shared by the whole process. Without the reset, later tests would run in this zone
  // and share into this test's recorder.
  void TearDown() override {
    platform::SelectedTimeZone::instance().resetDisplayZoneToDevice();
    platform::services::setShareSheet(nullptr);
  }

  // The planned exposure (EV 12.4, 1/200 s) differs from the bracket's centre (EV 12.0, 1/250 s),
  // so the expected lines show which of the two was used.
  static EclipseExposureRow bracketRow() {
    EclipseExposureRow row;
    row.time = base::DateTime::utc(2026, 8, 12, 18, 27, 5);
    row.subLabel = "C2";
    row.ev = 12.4;
    row.bracketCentreEv = 12.0;
    row.exposure = {100, 8, 1.0 / 200, 0};
    row.bracket = EclipseBracketSpec{3, 1, 2, true};
    row.bracketBaseExposure = ExposureTriple{100, 8, 1.0 / 250, 0};
    return row;
  }
};

TEST_F(ExposureGuideCsvTest, BracketMembersAroundTheReferenceAndSingleLinesReadBackWhole) {
  EclipseExposureRow unnamed = bracketRow();
  // Without a name the bracket lines start with the offset itself, with no space before it.
  unnamed.subLabel.reset();
  unnamed.time = base::DateTime::utc(2026, 8, 12, 18, 30, 0);
  EclipseExposureRow comma;
  // Two hours east this is 00:00:09 on the 13th, so the date has to move along with the time.
  comma.time = base::DateTime::utc(2026, 8, 12, 22, 0, 9);
  comma.subLabel = "Totality, mid";
  comma.ev = -1.26;
  comma.exposure = {1600, 2.8, 2, 0};
  EclipseExposureRow quoted;
  quoted.time = base::DateTime::utc(2026, 8, 13, 3, 4, 5);
  // Quotation marks without a comma are expected to leave the name unchanged, unlike the comma
  // above, which puts the name in quotes.
  quoted.subLabel = "The \"diamond\"";
  quoted.ev = 9;
  quoted.exposure = {200, 5.6, 1.0 / 30, 0};
  const std::string csv = buildExposureGuideCsv({bracketRow(), unnamed, comma, quoted}, true);
  // The byte order mark is checked on its own and then cut off, so that the first line can be
  // compared as plain text.
  ASSERT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(linesOf(csv.substr(3)), (std::vector<std::string>{
                                        "Name,Time,EV,Shutter,Aperture,ISO",
                                        "C2 -1.0 EV,2026-08-12 20:27:05,EV 13.0,1/500 s,f/8,ISO 100",
                                        "C2 0 EV,2026-08-12 20:27:05,EV 12.0,1/250 s,f/8,ISO 100",
                                        "C2 +1.0 EV,2026-08-12 20:27:05,EV 11.0,1/125 s,f/8,ISO 100",
                                        "-1.0 EV,2026-08-12 20:30:00,EV 13.0,1/500 s,f/8,ISO 100",
                                        "0 EV,2026-08-12 20:30:00,EV 12.0,1/250 s,f/8,ISO 100",
                                        "+1.0 EV,2026-08-12 20:30:00,EV 11.0,1/125 s,f/8,ISO 100",
                                        "\"Totality, mid\",2026-08-13 00:00:09,EV -1.3,2\",f/2.8,ISO 1600",
                                        "The \"diamond\",2026-08-13 05:04:05,EV 9.0,1/30 s,f/5.6,ISO 200",
                                    }));
}

TEST_F(ExposureGuideCsvTest, BracketsOffOrAnIncompleteBracketGiveOneLinePerRow) {
  EclipseExposureRow noReference = bracketRow();
  // Three brackets that give no series: one without a reference exposure, one with a single frame
  // and one whose frames are zero stops apart. Each falls back to the planned line with EV 12.4
  // and 1/200 s.
  noReference.bracketBaseExposure.reset();
  EclipseExposureRow single = bracketRow();
  single.bracket = EclipseBracketSpec{1, 1, 0, true};
  EclipseExposureRow flat = bracketRow();
  flat.bracket = EclipseBracketSpec{5, 0, 0, true};
  const std::string planned = "C2,2026-08-12 20:27:05,EV 12.4,1/200 s,f/8,ISO 100";
  EXPECT_EQ(linesOf(buildExposureGuideCsv({bracketRow()}, false).substr(3)),
            (std::vector<std::string>{"Name,Time,EV,Shutter,Aperture,ISO", planned}));
  EXPECT_EQ(linesOf(buildExposureGuideCsv({noReference, single, flat}, true).substr(3)),
            (std::vector<std::string>{"Name,Time,EV,Shutter,Aperture,ISO", planned, planned, planned}));
  // Five frames a stop apart reach the nearest standard speeds.
  EclipseExposureRow five = bracketRow();
  five.bracket = EclipseBracketSpec{5, 1, 4, true};
  const std::vector<std::string> lines = linesOf(buildExposureGuideCsv({five}, true).substr(3));
  ASSERT_EQ(lines.size(), 6u);
  // Two stops less than 1/250 s is 1/1000 s, and EV 12 becomes 14. At the other end four times
  // 1/250 s is 1/62.5 s, written as 1/60 s, with EV 10.
  EXPECT_EQ(lines[1], "C2 -2.0 EV,2026-08-12 20:27:05,EV 14.0,1/1000 s,f/8,ISO 100");
  EXPECT_EQ(lines[5], "C2 +2.0 EV,2026-08-12 20:27:05,EV 10.0,1/60 s,f/8,ISO 100");
}

TEST_F(ExposureGuideCsvTest, TheShareGetsOneCsvFileNamedAfterTheFirstShot) {
  auto sheet = std::make_shared<RecordingShareSheet>();
  platform::services::setShareSheet(sheet);
  QWidget page;
  common::testing::provideTestMessages(&page, common::testing::MissingKey::kEchoKey);
  // The export takes the bracket switch from the shared settings, not from an argument, so it is
  // set here.
  common::exposureSettings().bracketsOn.setValue(true);
  platform::runDetached(exportExposureGuideCsv(&page, {bracketRow()}, 1786559225000));
  platform::drainMicrotasks();
  // The reset comes before the first ASSERT, which would leave the test on failure and keep the
  // changed setting for later tests.
  common::exposureSettings().resetForTesting();
  ASSERT_EQ(sheet->requests.size(), 1u);
  const platform::services::ShareRequest& request = sheet->requests.front();
  EXPECT_TRUE(request.text.isEmpty());
  ASSERT_EQ(request.files.size(), 1u);
  EXPECT_EQ(request.files[0].fileName, "exposure_guide_1786559225000.csv");
  EXPECT_EQ(request.files[0].mimeType, "text/csv");
  ASSERT_TRUE(request.files[0].bytes);
  // The shared bytes must equal the text built with brackets on, including the byte order mark.
  EXPECT_EQ(request.files[0].bytes->toStdString(), buildExposureGuideCsv({bracketRow()}, true));
}

TEST_F(ExposureGuideCsvTest, AnEmptyGuideOrAWindowWithoutShotsSharesNothing) {
  auto sheet = std::make_shared<RecordingShareSheet>();
  platform::services::setShareSheet(sheet);
  QWidget page;
  common::testing::provideTestMessages(&page, common::testing::MissingKey::kEchoKey);
  // The two cases are separate: no rows with a valid first shot, then a row without a first shot.
  // Neither may open the share sheet.
  platform::runDetached(exportExposureGuideCsv(&page, {}, 1786559225000));
  platform::runDetached(exportExposureGuideCsv(&page, {bracketRow()}, std::nullopt));
  platform::drainMicrotasks();
  EXPECT_TRUE(sheet->requests.empty());
}

}  // namespace
}  // namespace orvane::planning
