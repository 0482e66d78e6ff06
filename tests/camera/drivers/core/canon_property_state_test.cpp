/*
 * Checks the state that gathers Canon event batches and the camera status derived from it. Each
 * batch goes through apply, which merges it into the held values and lists and returns an outcome:
 * log lines, whether to rebuild the status, and whether to re-arm the event stream. Most lines
 * compare the batch with what was held before, so the order of the apply calls in a test matters.
 * canonStatusFrom then reads the held state, together with the application's recording flag and
 * the magnification. Properties the camera has not reported stay absent there, with a few fixed
 * exceptions.
 */
#include "camera/drivers/core/canon_property_state.h"

#include <gtest/gtest.h>

#include "canon_record_bytes.h"

namespace orvane::camera {
namespace {

using namespace orvane::camera::testing;

// Adds the terminator, so even an empty list parses into a batch; record counts are therefore one
// higher than the number of records passed. If parsing fails, value() throws and the test fails.
CanonEventBatch batchOf(std::initializer_list<std::vector<std::uint8_t>> records) {
  auto data = joinedRecords(records);
  const auto terminating = terminator();
  data.insert(data.end(), terminating.begin(), terminating.end());
  return parseCanonEventBatch(data).value();
}

bool hasLine(const CanonBatchOutcome& outcome, const std::string& line) {
  return std::find(outcome.lines.begin(), outcome.lines.end(), line) != outcome.lines.end();
}

bool hasLineStarting(const CanonBatchOutcome& outcome, const std::string& start) {
  // rfind with position 0 can match only at the start of the line, which makes it a prefix test.
  return std::any_of(outcome.lines.begin(), outcome.lines.end(),
                     [&](const std::string& line) { return line.rfind(start, 0) == 0; });
}

TEST(CanonPropertyState, ASilentStreamIsReArmedOncePerRunOf25EmptyBatches) {
  CanonPropertyState state;
  const CanonEventBatch empty = batchOf({});
  // Thirty is past the limit of 25, so this shows that empty batches do not count while no
  // property is held.
  for (int i = 0; i < 30; ++i) EXPECT_FALSE(state.apply(empty, false, -1).rearm);
  EXPECT_EQ(state.emptyBatches(), 0) << "nothing held yet: not counted";

  // One held value is enough to start the counting below.
  EXPECT_TRUE(state.apply(batchOf({valueRecord(kCanonIso, 100)}), false, -1).rebuildStatus);
  for (int i = 1; i <= 24; ++i) {
    const CanonBatchOutcome outcome = state.apply(empty, false, -1);
    EXPECT_FALSE(outcome.rearm) << i;
    EXPECT_FALSE(outcome.rebuildStatus) << i;
  }
  // The re-arm is asked for when the count reaches 25, not for as long as it is above, so the 26th
  // batch stays quiet.
  const CanonBatchOutcome at25 = state.apply(empty, false, -1);
  EXPECT_TRUE(at25.rearm);
  EXPECT_EQ(at25.lines, std::vector<std::string>{"ridizu[canon]: 25 empty batches — re-arming the event stream"});
  const CanonBatchOutcome at26 = state.apply(empty, false, -1);
  EXPECT_FALSE(at26.rearm);
  EXPECT_TRUE(at26.lines.empty());
  EXPECT_EQ(state.emptyBatches(), 26) << "the count goes on past the re-arm";

  // An added file has no value or list, so it gives no summary line, but it proves that the stream
  // is alive and the status needs rebuilding.
  const CanonBatchOutcome fileOnly = state.apply(batchOf({record(kCanonObjectAddedEx, {})}), false, -1);
  EXPECT_TRUE(fileOnly.rebuildStatus);
  EXPECT_EQ(state.emptyBatches(), 0) << "a new file resets the count";
  EXPECT_EQ(state.filesAdded(), 1);
  EXPECT_TRUE(fileOnly.lines.empty()) << "no change, nothing to report";

  // With neither a change nor a file this batch counts as empty, so the count goes from 0 to 1 and
  // the status code in it is dropped.
  state.apply(batchOf({record(kCanonCameraStatusChanged, words({5}))}), false, -1);
  EXPECT_EQ(state.emptyBatches(), 1) << "a status-only batch carries no change";
  EXPECT_EQ(state.cameraStatusCode(), std::nullopt) << "and its status is not stored";
}

TEST(CanonPropertyState, ShotTimeLinesNameEveryChangedValueAndTheNewStatus) {
  CanonPropertyState state;
  // Sets the earlier values for the comparisons below; the second argument says whether a shot is
  // under way, the third gives the milliseconds since the release, or -1 for none.
  state.apply(batchOf({valueRecord(kCanonIso, 100), valueRecord(kCanonShutterSpeed, 96)}), false, -1);

  CanonBatchOutcome quiet = state.apply(
      batchOf({valueRecord(kCanonIso, 200), record(kCanonCameraStatusChanged, words({0x3}))}), false, 12);
  EXPECT_FALSE(hasLineStarting(quiet, "ridizu[canon]: shot-time changes")) << "no shot, no shot-time lines";
  EXPECT_FALSE(hasLineStarting(quiet, "ridizu[canon]: status"));
  EXPECT_EQ(state.cameraStatusCode(), 3u) << "the status is stored anyway";

  // Both kinds of added-object record raise the file count by one, which gives the 2 files in the
  // status lines below.
  state.apply(batchOf({record(kCanonObjectAddedEx64, {}), record(kCanonObjectAddedEx, {})}), false, -1);
  // ISO was already set to 200 by the batch outside the shot, so only the shutter (96 to 99) and
  // the focus mode, not held before, are named.
  const CanonBatchOutcome shot = state.apply(
      batchOf({valueRecord(kCanonIso, 200), valueRecord(kCanonShutterSpeed, 99), valueRecord(kCanonFocusMode, 3),
               record(kCanonCameraStatusChanged, words({0x1a}))}),
      true, 1234);
  EXPECT_TRUE(hasLine(shot, "ridizu[canon]: shot-time changes 0xd102=96->99 0xd108=null->3"))
      << "an unchanged value is left out, an absent one is null";
  EXPECT_TRUE(hasLine(shot, "ridizu[canon]: status 0x1a (+1234ms, 2 files)"));

  // The ISO record is needed beside the status: as shown above, a status-only batch counts as
  // empty and its status is not taken over.
  const CanonBatchOutcome sameStatus =
      state.apply(batchOf({valueRecord(kCanonIso, 400), record(kCanonCameraStatusChanged, words({0x1a}))}), true, -1);
  EXPECT_FALSE(hasLineStarting(sameStatus, "ridizu[canon]: status")) << "the same status is not logged again";
  // Without a release the -1 is printed as it is, hence the odd "+-1ms".
  const CanonBatchOutcome noRelease =
      state.apply(batchOf({valueRecord(kCanonIso, 800), record(kCanonCameraStatusChanged, words({0x1b}))}), true, -1);
  EXPECT_TRUE(hasLine(noRelease, "ridizu[canon]: status 0x1b (+-1ms, 2 files)"));
}

TEST(CanonPropertyState, ABracketChangedOnTheCameraIsReportedWithItsStep) {
  struct Case {
    std::uint32_t value;
    const char* line;
  };
  // The step is counted in eighths: 0x18 is 24/8 = 3 stops, 0x0B is one stop and a remainder of 3,
  // which stands for a third. 0x0A leaves 2, which has no step and prints null, while 0 means that
  // there is no bracket.
  const Case cases[] = {
      {0x18, "ridizu[canon]: the camera changed its bracket — 0x5 -> 0x18 (3.0EV steps)"},
      {0x0B, "ridizu[canon]: the camera changed its bracket — 0x5 -> 0xb (1.3333333333333333EV steps)"},
      {0x0A, "ridizu[canon]: the camera changed its bracket — 0x5 -> 0xa (nullEV steps)"},
      {0x0C, "ridizu[canon]: the camera changed its bracket — 0x5 -> 0xc (1.5EV steps)"},
      {0, "ridizu[canon]: the camera changed its bracket — 0x5 -> 0x0 (no bracket)"},
  };
  for (const Case& c : cases) {
    // A fresh state for each case, so that every change starts from 5.
    CanonPropertyState state;
    const CanonBatchOutcome first = state.apply(batchOf({valueRecord(kCanonAebBracket, 5)}), false, -1);
    // The first report also counts as a change, with null as the old value; 5 is no whole stop and
    // a remainder of 5, two thirds.
    EXPECT_TRUE(hasLine(first, "ridizu[canon]: the camera changed its bracket — 0xnull -> 0x5 (0.6666666666666666EV steps)"));
    EXPECT_TRUE(hasLine(state.apply(batchOf({valueRecord(kCanonAebBracket, c.value)}), false, -1), c.line)) << c.line;
  }
  CanonPropertyState state;
  state.apply(batchOf({valueRecord(kCanonAebBracket, 5)}), false, -1);
  EXPECT_FALSE(hasLineStarting(state.apply(batchOf({valueRecord(kCanonAebBracket, 5)}), false, -1),
                               "ridizu[canon]: the camera changed"))
      << "the same value is no change";
  // The flag silences only the log line: the value is still stored, as the last check shows, so
  // later comparisons start from 0x18.
  state.setBracketChangeByApp(true);
  EXPECT_FALSE(hasLineStarting(state.apply(batchOf({valueRecord(kCanonAebBracket, 0x18)}), false, -1),
                               "ridizu[canon]: the camera changed"))
      << "the application's own write is not the camera's";
  EXPECT_EQ(state.value(kCanonAebBracket), 0x18u);
}

TEST(CanonPropertyState, BracketStepsFollowTheRemainderOfEighths) {
  // Whole stops are the value divided by 8. A remainder of 0, 3, 4 or 5 adds nothing, a third, a
  // half or two thirds; others give no step, and neither does 0. So 13 is 8 + 5, that is 1 2/3.
  const std::pair<std::optional<std::uint32_t>, std::optional<double>> cases[] = {
      {std::nullopt, std::nullopt}, {0, std::nullopt}, {8, 1.0},        {11, 1.0 + 1.0 / 3},
      {12, 1.5},                    {13, 1.0 + 2.0 / 3}, {9, std::nullopt}, {10, std::nullopt},
      {14, std::nullopt},           {15, std::nullopt}, {3, 1.0 / 3},   {24, 3.0},
  };
  // 99 only stands in for an absent value in the failure message.
  for (const auto& [value, step] : cases) EXPECT_EQ(canonBracketStep(value), step) << value.value_or(99);
}

TEST(CanonPropertyState, ListLengthsAndMovieFormatsAreReportedWhenTheyChange) {
  CanonPropertyState state;
  state.apply(batchOf({listRecord(kCanonIso, {72, 80, 88})}), false, -1);
  EXPECT_TRUE(hasLine(state.apply(batchOf({listRecord(kCanonIso, {72, 80})}), false, -1),
                      "ridizu[canon]: list 0xd103 changed length 3 -> 2"));
  // Ordinary lists are compared by length alone, so two new elements in place of two others go
  // unreported.
  EXPECT_FALSE(hasLineStarting(state.apply(batchOf({listRecord(kCanonIso, {96, 104})}), false, -1),
                               "ridizu[canon]: list 0xd103 changed"))
      << "the same length";

  // A movie record takes ten elements, so 25 make two whole records and leave five over.
  std::vector<std::uint32_t> formats(25);
  for (std::uint32_t i = 0; i < 25; ++i) formats[i] = i;
  const CanonBatchOutcome movie =
      state.apply(batchOf({valueRecord(kCanonMovieFormat, 2), listRecord(kCanonMovieFormat, formats)}), false, -1);
  // The first 2 is the format value, the second the number of whole records.
  EXPECT_TRUE(hasLine(movie, "ridizu[canon]: movie format 2, 2 records"));
  EXPECT_TRUE(hasLine(movie, "ridizu[canon]: movie rec 0, 1, 2, 3, 4, 5, 6, 7, 8, 9"));
  EXPECT_TRUE(hasLine(movie, "ridizu[canon]: movie rec 10, 11, 12, 13, 14, 15, 16, 17, 18, 19"));
  EXPECT_EQ(std::count_if(movie.lines.begin(), movie.lines.end(),
                          [](const std::string& l) { return l.rfind("ridizu[canon]: movie rec", 0) == 0; }),
            2)
      << "the trailing partial record is skipped";
  EXPECT_FALSE(hasLineStarting(state.apply(batchOf({listRecord(kCanonMovieFormat, formats)}), false, -1),
                               "ridizu[canon]: movie format"))
      << "the same list again";
  // Unlike the ISO list above, the movie list is compared element by element.
  formats[3] = 99;
  EXPECT_TRUE(hasLine(state.apply(batchOf({listRecord(kCanonMovieFormat, formats)}), false, -1),
                      "ridizu[canon]: movie format 2, 2 records"))
      << "the same length with another element";
  // A new value alone is enough too; the records are counted from the list already held.
  EXPECT_TRUE(hasLine(state.apply(batchOf({valueRecord(kCanonMovieFormat, 3)}), false, -1),
                      "ridizu[canon]: movie format 3, 2 records"));

  CanonPropertyState noList;
  EXPECT_FALSE(hasLineStarting(noList.apply(batchOf({valueRecord(kCanonMovieFormat, 1)}), false, -1),
                               "ridizu[canon]: movie format"))
      << "a value without a list writes no format";
}

TEST(CanonPropertyState, EveryBatchWithChangesIsSummedUp) {
  CanonPropertyState state;
  const CanonBatchOutcome outcome = state.apply(
      batchOf({valueRecord(kCanonIso, 100), valueRecord(kCanonAperture, 40), listRecord(kCanonIso, {100}),
               record(0xC1A5, {}), valueRecord(kCanonIso, 200)}),
      false, -1);
  // Five records and the terminator make 6. ISO is sent twice but fills one entry, so there are 2
  // values, and each type appears once, the terminator's 0x0 included.
  EXPECT_TRUE(hasLine(outcome, "ridizu[canon]: 6 records · 2 values / 1 lists · types=0xc189,0xc18a,0xc1a5,0x0"));
}

TEST(CanonPropertyState, TheDumpIsWrittenOnceWithValuesByTwelveAndListsByTwenty) {
  CanonPropertyState state;
  // Filled by hand because the parser drops lists without elements, and the dump's "(empty)" line
  // needs one.
  CanonEventBatch batch;
  for (std::uint32_t i = 0; i < 13; ++i) batch.values[0xD100 + i] = i;
  std::vector<std::uint32_t> iso(45);
  for (std::uint32_t i = 0; i < 45; ++i) iso[i] = 100 + i;
  batch.lists[kCanonIso] = iso;
  batch.lists[0xD1FF] = {};
  batch.types = {0xC189};
  batch.records = 14;
  const CanonBatchOutcome outcome = state.apply(batch, false, -1);
  EXPECT_TRUE(state.dumpDone());
  // The dump comes last in the outcome and has seven lines: one heading, two for 13 values, three
  // for 45 elements, and one for the empty list. In a list line the number after "=" is the
  // property's held value, or null, and the bracket gives the index of the first element shown.
  const std::vector<std::string> dump(outcome.lines.end() - 7, outcome.lines.end());
  EXPECT_EQ(dump, (std::vector<std::string>{
                      "ridizu[canon]: holding 13 values, 2 lists",
                      "ridizu[canon]: values 0xd100=0 0xd101=1 0xd102=2 0xd103=3 0xd104=4 0xd105=5 0xd106=6 0xd107=7 "
                      "0xd108=8 0xd109=9 0xd10a=10 0xd10b=11",
                      "ridizu[canon]: values 0xd10c=12",
                      "ridizu[canon]: list 0xd103=3 [0] 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, "
                      "112, 113, 114, 115, 116, 117, 118, 119",
                      "ridizu[canon]: list 0xd103=3 [20] 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, "
                      "132, 133, 134, 135, 136, 137, 138, 139",
                      "ridizu[canon]: list 0xd103=3 [40] 140, 141, 142, 143, 144",
                      "ridizu[canon]: list 0xd1ff=null (empty)",
                  }));
  EXPECT_FALSE(hasLineStarting(state.apply(batchOf({valueRecord(kCanonIso, 1)}), false, -1),
                               "ridizu[canon]: holding"));
}

TEST(CanonStatusSources, BatteryLevelsMapToTheirPercent) {
  // The levels are not in order of charge: 4 lies between 1 and 2, and 5 is below 1. Unknown
  // levels give no percentage rather than a guess.
  const std::pair<std::optional<std::uint32_t>, std::optional<int>> table[] = {
      {0, 10}, {1, 50}, {2, 100}, {3, std::nullopt}, {4, 75}, {5, 25}, {6, std::nullopt}, {std::nullopt, std::nullopt},
  };
  for (const auto& [level, percent] : table) {
    CanonPropertyState state;
    if (level) state.apply(batchOf({valueRecord(kCanonBatteryLevel, *level)}), false, -1);
    // Widened to the 64-bit type of the status field, so that both sides compare as the same
    // optional type.
    const std::optional<std::int64_t> expected = percent ? std::optional<std::int64_t>(*percent) : std::nullopt;
    EXPECT_EQ(canonStatusFrom(state, false, 10).batteryLevel, expected) << level.value_or(99);
  }
}

TEST(CanonStatusSources, TheExposureProgramDecidesWhatCanBeWritten) {
  struct Row {
    std::optional<std::uint32_t> program;
    std::optional<bool> aperture, iso, shutter;
  };
  // ISO can be written in programs 0 to 4, the aperture in 2, 3 and 4, the shutter in 1 and 3. For
  // an unknown or missing program all three stay absent, which is not the same as false.
  const Row table[] = {
      {0, false, true, false},
      {1, false, true, true},
      {2, true, true, false},
      {3, true, true, true},
      {4, true, true, false},
      {5, std::nullopt, std::nullopt, std::nullopt},
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Row& row : table) {
    CanonPropertyState state;
    if (row.program) state.apply(batchOf({valueRecord(kCanonExposureMode, *row.program)}), false, -1);
    const CameraStatusWritable writable = canonStatusFrom(state, false, 10).writable;
    EXPECT_EQ(writable.aperture, row.aperture) << row.program.value_or(99);
    EXPECT_EQ(writable.iso, row.iso) << row.program.value_or(99);
    EXPECT_EQ(writable.shutter, row.shutter) << row.program.value_or(99);
  }
}

TEST(CanonStatusSources, ChoicesLeaveOutTheUnsetMarker) {
  // The marker is removed wherever it stands, at the start or in the middle, and the order of the
  // rest is kept; a property without a list gives no choices.
  const std::map<std::uint32_t, std::vector<std::uint32_t>> lists = {{kCanonIso, {0xFFFFFFFF, 72, 80, 0xFFFFFFFF, 88}}};
  EXPECT_EQ(canonChoices(lists, kCanonIso), (std::vector<std::uint32_t>{72, 80, 88}));
  EXPECT_TRUE(canonChoices(lists, kCanonAperture).empty());
}

}  // namespace
}  // namespace orvane::camera

namespace orvane::camera {
namespace {

TEST(CanonStatusSources, RecordingIsTheBodysReportElseTheApplicationsRequest) {
  struct Row {
    std::optional<std::uint32_t> movie;
    bool appRecording;
    bool recording;
  };
  // Of the reported values here only 4 means recording. Once the body has reported, the
  // application's flag no longer counts, so 0 and 3 with a request still give false.
  const Row table[] = {
      {4, false, true}, {0, true, false}, {3, true, false}, {std::nullopt, true, true}, {std::nullopt, false, false},
  };
  for (const Row& row : table) {
    CanonPropertyState state;
    if (row.movie) state.apply(batchOf({valueRecord(kCanonMovieRecord, *row.movie)}), false, -1);
    EXPECT_EQ(canonStatusFrom(state, row.appRecording, 10).movieRecording, row.recording)
        << row.movie.value_or(99) << " " << row.appRecording;
  }
}

TEST(CanonStatusSources, AnEmptyStateGivesAbsentValuesAndTheMagnifier) {
  // The magnification is passed straight through from the third argument.
  const CameraStatus status = canonStatusFrom(CanonPropertyState(), false, 50);
  EXPECT_EQ(status.iso, std::nullopt);
  EXPECT_EQ(status.exposureCompensation, std::nullopt);
  EXPECT_EQ(status.writable, CameraStatusWritable{}) << "no program: all three absent, not false";
  // These two are a plain false even when nothing is held, unlike the three exposure flags.
  EXPECT_EQ(status.focusModeWritable, false);
  EXPECT_EQ(status.exposureProgramWritable, false);
  EXPECT_EQ(status.magnification, 50);
  EXPECT_EQ(status.magnifierAvailable, true);
  EXPECT_TRUE(status.isoChoices.empty());
}

}  // namespace
}  // namespace orvane::camera
