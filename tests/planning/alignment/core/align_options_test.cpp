/*
 * Checks the lookup tables and small decision functions behind the alignment options: framing,
 * stored names, the body whose dates are sought, readiness and degree texts. The functions turn
 * plain values into plain results, so most tests are tables of input and expected output. They
 * share no state and can run in any order.
 */
#include "planning/alignment/core/align_options.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::planning {
namespace {

// Offsets beyond either end take the end member: -9 gives belowFull and 7 gives top. NAN compares
// false with every number and so can never be nearest; it has center as its fixed result.
TEST(NearestAlignFraming, PicksTheNearestOffsetAndTheEarlierMemberOnATie) {
  const struct {
    double offset;
    AlignFraming expected;
  } cases[] = {
      {-1.3, AlignFraming::belowThird},    {-0.4, AlignFraming::lowerThird}, {-1.125, AlignFraming::belowQuarter},
      {0.5, AlignFraming::center},         {-2.0, AlignFraming::belowFull},  {-9.0, AlignFraming::belowFull},
      {1.0, AlignFraming::top},            {7.0, AlignFraming::top},         {NAN, AlignFraming::center},
      {-1.0, AlignFraming::bottom},
  };
  for (const auto& c : cases) EXPECT_EQ(nearestAlignFraming(c.offset), c.expected) << c.offset;
}

TEST(AlignOptionTables, KeepTheStoredNamesOffsetsAndKeys) {
  // The offsets are two-decimal values, not exact thirds.
  EXPECT_DOUBLE_EQ(alignFramingInfo(AlignFraming::belowThird).offset, -1.33);
  EXPECT_DOUBLE_EQ(alignFramingInfo(AlignFraming::lowerThird).offset, -0.33);
  EXPECT_EQ(alignFramingInfo(AlignFraming::bottom).labelKey, "align_framing_at_limb");
  // Going from member to name and back fails if two members share a name or the lookup misses one.
  for (AlignEvent event : kAlignEvents) EXPECT_EQ(alignEventFromName(alignEventInfo(event).name), event);
  for (AlignDatesBody body : kAlignDatesBodies) {
    EXPECT_EQ(alignDatesBodyFromName(alignDatesBodyInfo(body).name), body);
  }
  EXPECT_EQ(alignEventInfo(AlignEvent::moonset).target, AlignmentTarget::moon);
  EXPECT_FALSE(alignEventInfo(AlignEvent::skySet).rising);
}

TEST(RestoredAlignEvent, ReadsMemberNamesAndFallsBackBySun) {
  EXPECT_EQ(restoredAlignEvent("skySet"), AlignEvent::skySet);
  EXPECT_EQ(restoredAlignEvent("sun"), AlignEvent::sunrise);
  EXPECT_EQ(restoredAlignEvent("moon"), AlignEvent::moonrise);
  EXPECT_EQ(restoredAlignEvent("garbage"), AlignEvent::moonrise);
}

// Sun and moon events settle the body alone, so moonrise stays moon even with a star given. Sky
// events need the object's kind, and track yields nothing even with one.
TEST(DerivedDatesBody, FollowsTheEventAndTheSkyObjectKind) {
  using K = AlignmentSkyObjectKind;
  const struct {
    std::optional<AlignEvent> event;
    std::optional<K> kind;
    std::optional<AlignDatesBody> expected;
  } cases[] = {
      {AlignEvent::sunset, std::nullopt, AlignDatesBody::sun},
      {AlignEvent::moonrise, K::star, AlignDatesBody::moon},
      {AlignEvent::skyRise, K::star, AlignDatesBody::stars},
      {AlignEvent::skySet, K::planet, AlignDatesBody::planets},
      {AlignEvent::skySet, K::milkyWayCenter, AlignDatesBody::milkyWay},
      {AlignEvent::skyRise, K::deepSky, AlignDatesBody::deepSky},
      {AlignEvent::skyRise, std::nullopt, std::nullopt},
      {AlignEvent::track, K::star, std::nullopt},
      {std::nullopt, K::star, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(derivedDatesBody(c.event, c.kind), c.expected);
}

TEST(AlignmentReadiness, AsksForTargetThenBodyByMode) {
  // A sky event without its object is not a chosen body.
  EXPECT_FALSE(alignmentBodyChosen(AlignEvent::skyRise, false, false));
  EXPECT_TRUE(alignmentBodyChosen(AlignEvent::skyRise, true, false));
  EXPECT_FALSE(alignmentBodyChosen(AlignEvent::track, true, false));
  EXPECT_TRUE(alignmentBodyChosen(AlignEvent::sunset, false, false));
  EXPECT_FALSE(alignmentBodyChosen(std::nullopt, true, true));

  // The result is 0 without a target, 1 with a target but no body, and 3 with both. By date the
  // chosen-body flag decides and the dates body is ignored; by camera it is the other way round.
  EXPECT_EQ(alignmentReadiness(false, AlignMode::byDate, true, AlignDatesBody::sun), 0);
  EXPECT_EQ(alignmentReadiness(true, AlignMode::byDate, false, AlignDatesBody::sun), 1);
  EXPECT_EQ(alignmentReadiness(true, AlignMode::byDate, true, std::nullopt), 3);
  EXPECT_EQ(alignmentReadiness(true, AlignMode::byCamera, false, std::nullopt), 1);
  EXPECT_EQ(alignmentReadiness(true, AlignMode::byCamera, false, AlignDatesBody::stars), 3);
}

TEST(DegreeTexts, PlusMinusAndMaximumElevation) {
  // Zero and negative values lose the sign, and decimals appear only where needed.
  const struct {
    double value;
    const char* expected;
  } windows[] = {{0, "0°"}, {-1, "0°"}, {0.5, "±0.5°"}, {1.0, "±1°"}, {0.25, "±0.25°"}, {1.5, "±1.5°"}, {5, "±5°"}};
  for (const auto& c : windows) EXPECT_EQ(formatPlusMinusDegrees(c.value), c.expected) << c.value;
  EXPECT_EQ(maxElevationDegreesText(6), "≤6°");
  EXPECT_EQ(maxElevationDegreesText(6.4), "≤6°");
  // Nothing stands higher than 90°, so from there on the limit has no text.
  EXPECT_EQ(maxElevationDegreesText(90), std::nullopt);
  EXPECT_EQ(maxElevationDegreesText(120), std::nullopt);
}

}  // namespace
}  // namespace orvane::planning
