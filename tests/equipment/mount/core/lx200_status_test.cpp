// How an LX200 mount's status letters and tracking-rate answers are read.
#include <gtest/gtest.h>

#include "equipment/mount/core/lx200_status.h"

namespace orvane::equipment {
namespace {

TEST(Lx200StatusLetters, AreTheLeadingLetters) {
  // Leading blanks are skipped and reading stops at the first character that is no letter, so a
  // digit in front leaves nothing.
  EXPECT_EQ(lx200StatusLetters(" NGH1#"), "NGH");
  EXPECT_EQ(lx200StatusLetters("1NG#"), "");
  EXPECT_EQ(lx200StatusLetters(""), "");
}

TEST(Lx200Slewing, FollowsTheLettersAndTheModel) {
  // The letter N settles it as not slewing, even against a fallback of true.
  EXPECT_EQ(lx200Slewing("NG", true, true), false);
  // Without N the second argument decides: when true the state is unknown, although the fallback
  // says false; when false the missing N itself means slewing.
  EXPECT_EQ(lx200Slewing("G", true, false), std::nullopt);
  EXPECT_EQ(lx200Slewing("G", false, false), true);
  EXPECT_EQ(lx200Slewing("", false, true), true) << "no letters keep the fallback";
  EXPECT_EQ(lx200Slewing("", false, std::nullopt), std::nullopt);
}

TEST(Lx200Alignment, ComesFromTheLettersAndThePierSide) {
  EXPECT_EQ(lx200Alignment("NG", true, std::nullopt), MountAlignment::equatorial);
  // With both Z and G present, the second argument picks the winner: Z when it is true, G when it
  // is false.
  EXPECT_EQ(lx200Alignment("NZG", true, std::nullopt), MountAlignment::altAz);
  EXPECT_EQ(lx200Alignment("NZG", false, std::nullopt), MountAlignment::equatorial);
  EXPECT_EQ(lx200Alignment("NZ", false, std::nullopt), MountAlignment::altAz);
  EXPECT_EQ(lx200Alignment("", false, std::string("W")), MountAlignment::equatorial);
  EXPECT_EQ(lx200Alignment("N", false, std::nullopt), MountAlignment::unknown);
}

TEST(IsZwoAmModel, MatchesTheAmModelsOnly) {
  EXPECT_TRUE(isZwoAmModel({"AM5", ""}));
  EXPECT_TRUE(isZwoAmModel({"ZWO AM5N", "1.2"}));
  // Either field may carry the model, in any case. A trailing letter as in AM5N is accepted, but a
  // further digit or a letter in front is not.
  EXPECT_TRUE(isZwoAmModel({"", "am3"}));
  EXPECT_FALSE(isZwoAmModel({"AM50", ""}));
  EXPECT_FALSE(isZwoAmModel({"RAM5", ""}));
}

TEST(TrackingRateLearner, LearnsWhatTheMountAnswersForARate) {
  TrackingRateLearner learner;
  EXPECT_EQ(learner.rateOf("1"), MountTrackingRate::lunar) << "the protocol code before learning";
  // Text 2 is the protocol code for solar, yet the learned meaning goes first. The result is true
  // because something changed.
  EXPECT_TRUE(learner.learn("2", MountTrackingRate::lunar));
  EXPECT_EQ(learner.rateOf(" 2 "), MountTrackingRate::lunar);
  EXPECT_EQ(learner.rateOf("1"), std::nullopt) << "lunar is learned for another text";
  EXPECT_FALSE(learner.learn("2", MountTrackingRate::lunar)) << "nothing new";
  EXPECT_FALSE(learner.learn("", MountTrackingRate::solar)) << "an empty answer teaches nothing";
  // A rate keeps one learned text at a time, so teaching 4 for lunar releases 2.
  EXPECT_TRUE(learner.learn("4", MountTrackingRate::lunar));
  EXPECT_EQ(learner.rateOf("2"), MountTrackingRate::solar) << "the old text is forgotten, its code counts again";
  EXPECT_EQ(learner.rateOf("x"), std::nullopt);
}

}  // namespace
}  // namespace orvane::equipment
