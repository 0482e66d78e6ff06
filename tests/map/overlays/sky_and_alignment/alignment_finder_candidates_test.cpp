/*
 * Checks the helpers around the alignment target list: merging duplicates, ordering, the detail
 * text, the candidate made from the scene pin, and the actions that pass a choice on to the
 * finder. The first group works on plain values built by candidate(). The actions get a handle
 * from RecordingFinder, which logs the calls in order and keeps the last values passed, so the
 * tests can check both what was sent and in which sequence.
 */
#include "map/overlays/sky_and_alignment/alignment_finder_candidates.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <algorithm>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"

namespace orvane::map {
namespace {

// Builds a landmark without height or score unless told otherwise.
AlignTargetCandidate candidate(std::string name, common::GeoPoint point, std::optional<double> height = {},
                               double score = 0, AlignTargetSource source = AlignTargetSource::landmark) {
  AlignTargetCandidate c;
  c.source = source;
  // The id has to be made before the title, because the next line moves the name away.
  c.id = name + "-id";
  c.title = std::move(name);
  c.point = point;
  c.height = height;
  c.score = score;
  return c;
}

TEST(AlignmentFinderCandidatesTest, DuplicatesByNameAndRoundedPointKeepTheBetterOneInFirstOrder) {
  // The points differ only in the fifth decimal and count as the same place. The scores are set
  // against the heights, 1 with and 50 without, so the height must weigh more than the score.
  const auto withHeight = candidate("Tower", {47.00001, 11.00002}, 120, 1);
  const auto withoutHeight = candidate("Tower", {47.00002, 11.00001}, {}, 50);
  const auto other = candidate("Chapel", {47.1, 11.1});
  // Run in both orders. When the better Tower comes last, it still takes the place of the first
  // one, ahead of the Chapel.
  for (const auto& order : {std::vector{withoutHeight, other, withHeight}, std::vector{withHeight, other, withoutHeight}}) {
    const auto kept = dedupeCandidates(order);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].title, "Tower");
    EXPECT_EQ(kept[0].height, 120) << "the candidate with a height wins whatever the order";
    EXPECT_EQ(kept[1].title, "Chapel");
  }
  // Both without a height: the higher score wins.
  const auto kept = dedupeCandidates({candidate("Hut", {46, 10}, {}, 2), candidate("Hut", {46, 10}, {}, 7)});
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].score, 7);
  // A thousandth of a degree, about 111 m of latitude, is enough to make two places of the same
  // name.
  EXPECT_EQ(dedupeCandidates({candidate("Hut", {46, 10}), candidate("Hut", {46.001, 10})}).size(), 2u);
}

TEST(AlignmentFinderCandidatesTest, OrderingsRankLandmarksByScoreThenDistance) {
  // B and A share the score 5, so the distance decides: 100 before 900. The peak has both the
  // highest score and the shortest distance and must still come last.
  auto near = candidate("B", {0, 0}, {}, 5);
  near.distance = 100;
  auto far = candidate("A", {0, 0}, {}, 5);
  far.distance = 900;
  auto peak = candidate("C", {0, 0}, {}, 99, AlignTargetSource::peak);
  peak.distance = 10;
  std::vector<AlignTargetCandidate> list{peak, far, near};
  std::sort(list.begin(), list.end(), compareByScoreThenDistance);
  EXPECT_EQ(list[0].title, "B");
  EXPECT_EQ(list[1].title, "A");
  EXPECT_EQ(list[2].title, "C") << "a peak's score does not count";
  std::sort(list.begin(), list.end(), compareByName);
  EXPECT_EQ(list[0].title, "A");
}

TEST(AlignmentFinderCandidatesTest, DetailsLeaveOutUnknownHeightAndElevation) {
  auto bare = candidate("Cross", {0, 0});
  bare.distance = 1500;
  const std::string details = candidateDetails("Peak", bare);
  // Searching backwards from position 0 can only match at the start, so this is a prefix check.
  EXPECT_EQ(details.rfind("Peak · ", 0), 0u) << details;
  EXPECT_EQ(details.find("↑"), std::string::npos);
  EXPECT_EQ(details.find("elev"), std::string::npos);
  auto tall = bare;
  tall.height = 30;
  // Only the markers and their separators are looked for, so the format of the numbers can change
  // without breaking these checks.
  tall.elevation = 812;
  const std::string full = candidateDetails("Landmark", tall);
  EXPECT_NE(full.find(" · ↑ "), std::string::npos) << full;
  EXPECT_NE(full.find(" · elev "), std::string::npos) << full;
}

// The title comes from the messages found through the context widget, so only its presence is
// checked, while the id is fixed.
TEST(AlignmentFinderCandidatesTest, SceneCandidateIsANewPeakNamedForTheScenePin) {
  QWidget context;
  common::LocalizationScope::provide(&context, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  const AlignTargetCandidate scene = sceneCandidate(&context, {46.5, 8.0});
  EXPECT_EQ(scene.id, "scene-pin");
  EXPECT_EQ(scene.source, AlignTargetSource::peak);
  EXPECT_FALSE(scene.title.empty());
  EXPECT_EQ(scene.distance, 0);
}

// The callbacks of each handle write into this object, so it has to outlive the handles it gives
// out and must not move.
struct RecordingFinder {
  std::vector<std::string> calls;
  std::optional<base::DateTime> date;
  std::optional<std::string> label;
  std::optional<std::string> landmarkId;
  AlignmentFinderHandle handle() {
    return {.setPeakPoint = [this](const common::GeoPoint&) { calls.push_back("peak"); },
            .setAlignmentTarget =
                [this](std::optional<std::string> id, const std::string&, const common::GeoPoint&, bool clear) {
                  landmarkId = id;
                  // The clear flag becomes part of the logged name, so one comparison covers the
                  // order of calls and the flag.
                  calls.push_back(clear ? "target+clear" : "target");
                },
            .selectByDateMode = [this] { calls.push_back("byDate"); },
            .setSearchDate = [this](std::optional<base::DateTime> d) { date = d; },
            .setDateLabel = [this](std::optional<std::string> l) { label = l; },
            .recomputeAlignment = [this] { calls.push_back("recompute"); },
            .applyAlignmentHit = [this](const AlignmentHit&, std::optional<double> elevation) {
              // The elevation is cut to a whole number, so 640.0 is logged as "apply 640" and a
              // missing one as "apply none".
              calls.push_back(elevation ? "apply " + std::to_string(static_cast<int>(*elevation)) : "apply none");
            }};
  }
};

TEST(AlignmentFinderCandidatesTest, ChoosingAPeakMovesThePeakPointAndOnlyLandmarksPassTheirId) {
  RecordingFinder finder;
  // Without a third argument the clear flag is on. For a peak the point is moved first, then the
  // target is set without an id.
  chooseCandidateAsTarget(finder.handle(), candidate("Peak", {1, 1}, {}, 0, AlignTargetSource::peak));
  EXPECT_EQ(finder.calls, (std::vector<std::string>{"peak", "target+clear"}));
  EXPECT_FALSE(finder.landmarkId.has_value());
  finder.calls.clear();
  // A landmark leaves the peak point alone, so with the flag off a single call remains.
  chooseCandidateAsTarget(finder.handle(), candidate("Tower", {1, 1}), false);
  EXPECT_EQ(finder.calls, (std::vector<std::string>{"target"}));
  EXPECT_EQ(finder.landmarkId, "Tower-id");
}

TEST(AlignmentFinderCandidatesTest, DatePresetsSetDateAndLabelOrTheCustomDate) {
  RecordingFinder finder;
  const base::DateTime tomorrow = base::DateTime::utc(2026, 12, 20);
  // The preset has its own date, so the custom date of 1 January passed beside it has to be
  // ignored.
  applyDatePreset(finder.handle(), {"Tomorrow", tomorrow, "20 Dec", 20, false}, base::DateTime::utc(2027, 1, 1));
  EXPECT_EQ(finder.date, tomorrow);
  EXPECT_EQ(finder.label, "Tomorrow");
  EXPECT_EQ(finder.calls, (std::vector<std::string>{"byDate", "recompute"}));
  const base::DateTime picked = base::DateTime::utc(2027, 3, 1);
  // A preset without a date takes the picked one. The label still holds "Tomorrow" from the first
  // call, so finding it empty proves that it was actively reset.
  applyDatePreset(finder.handle(), {"Pick", std::nullopt, "", 0, true}, picked);
  EXPECT_EQ(finder.date, picked);
  EXPECT_FALSE(finder.label.has_value());
}

TEST(AlignmentFinderCandidatesTest, HitElevationsAreSampledOncePerSpotAndMissingOnesStayNone) {
  RecordingFinder finder;
  int samples = 0;
  // Three hits on two spots, so two samples are enough.
  const std::vector<AlignmentHit> hits{{.spot = {1, 1}}, {.spot = {1, 1}}, {.spot = {2, 2}}};
  const auto apply = hitElevationApplier(finder.handle(), hits, [&](const common::GeoPoint& p) -> std::optional<double> {
    ++samples;
    if (p.latitude == 1) return 640.0;
    return std::nullopt;
  });
  // Both samples are taken while the applier is built, before any hit is applied. Applying only
  // looks them up, which the unchanged count at the end confirms.
  EXPECT_EQ(samples, 2);
  apply(hits[0]);
  apply(hits[2]);
  EXPECT_EQ(finder.calls, (std::vector<std::string>{"apply 640", "apply none"}));
  EXPECT_EQ(samples, 2);
}

}  // namespace
}  // namespace orvane::map
