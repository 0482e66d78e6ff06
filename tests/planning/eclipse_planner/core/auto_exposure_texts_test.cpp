/*
 * Checks how automatic exposure is put into words: the EV offset label, the compensation choices,
 * the message keys of statuses and blocks, the single sentence picked from many facts, and whether
 * the switch may be used. The functions take plain values and return a text, key, index or flag,
 * so no fixture is needed. The sentence falls back on the status key when no stronger fact
 * applies.
 */
#include "planning/eclipse_planner/core/auto_exposure_texts.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace orvane::planning {
namespace {

using S = ScheduleAutoExposureStatus;

TEST(FormatEvOffset, RoundsToThirdsWithSignAndFraction) {
  const std::vector<std::pair<double, std::string>> cases = {
      {0, "±0 EV"},       {-0.1, "±0 EV"},    {0.2, "+⅓ EV"},       {-1.5, "−1⅔ EV"},  {2, "+2 EV"},
      {1.34, "+1⅓ EV"},   {-1.0 / 3, "−⅓ EV"}, {2.0 / 3, "+⅔ EV"},  {-3, "−3 EV"},     {0.5, "+⅔ EV"},
      {0.16, "±0 EV"},    {0.17, "+⅓ EV"},
  };
  for (const auto& [ev, text] : cases) EXPECT_EQ(formatEvOffset(ev), text) << ev;
}

TEST(CompensationChoices, AreThirteenThirdsFromMinusTwoToTwo) {
  ASSERT_EQ(kCompensationChoices.size(), 13u);
  for (std::size_t i = 0; i < kCompensationChoices.size(); ++i) {
    // Index 6 is 0 EV and index 12 is +2 EV. The tolerance is there because thirds have no exact
    // binary form.
    EXPECT_NEAR(kCompensationChoices[i], -2.0 + static_cast<double>(i) / 3, 1e-12) << i;
  }
}

// Values beyond the ends take the end choice, so 2.5 gives index 12 and −9 gives index 0. A tie
// goes to the lower index on both sides of zero, unlike the label's rounding away from zero.
TEST(CompensationChoices, NearestChoiceAndTiesGoLow) {
  EXPECT_EQ(nearestCompensationIndex(2.5), 12u);  // +2
  EXPECT_EQ(nearestCompensationIndex(0.2), 7u);   // +⅓
  EXPECT_EQ(nearestCompensationIndex(0), 6u);
  EXPECT_EQ(nearestCompensationIndex(-9), 0u);
  EXPECT_EQ(nearestCompensationIndex(-1.0 / 6), 5u);  // halfway between −⅓ and 0: the lower
  EXPECT_EQ(nearestCompensationIndex(1.0 / 6), 6u);   // halfway between 0 and +⅓
}

TEST(AutoExposureStatusTexts, EveryStatusHasItsKey) {
  // Keys are shared on purpose in places: both feedback steps read as metering, and atRampingLimit
  // and unreadable use the same keys as the blocks atRangeLimit and noSignal below.
  const std::vector<std::pair<S, std::string>> table = {
      {S::disabled, "schedule_ae_status_disabled"},
      {S::planned, "schedule_ae_status_planned"},
      {S::preparingFeedback, "schedule_ae_status_metering"},
      {S::readingFeedback, "schedule_ae_status_metering"},
      {S::adjustedFromPhoto, "schedule_ae_status_adjusted"},
      {S::smoothing, "schedule_ae_status_smoothing"},
      {S::atRampingLimit, "schedule_ae_blocked_range"},
      {S::feedbackUnavailable, "schedule_ae_unavailable"},
      {S::feedbackCadenceLimited, "schedule_ae_feedback_cadence"},
      {S::subjectUnlocated, "schedule_ae_status_tap_subject"},
      {S::subjectTooSmall, "schedule_ae_status_subject_small"},
      {S::targetsConflict, "schedule_ae_status_conflict"},
      {S::unreadable, "schedule_ae_blocked_signal"},
      {S::cancelled, "schedule_ae_status_cancelled"},
  };
  for (const auto& [status, key] : table) EXPECT_STREQ(autoExposureStatusKey(status), key.c_str());
  EXPECT_STREQ(autoExposureBlockKey(ExposureBlock::atRangeLimit), "schedule_ae_blocked_range");
  EXPECT_STREQ(autoExposureBlockKey(ExposureBlock::notConverging), "schedule_ae_blocked_converge");
  EXPECT_STREQ(autoExposureBlockKey(ExposureBlock::noSignal), "schedule_ae_blocked_signal");
}

// Each rule of the sentence table, with every lower rule's condition also
// true, so that the first applicable rule must win.
TEST(AutoExposureStatusSentence, FirstApplicableRuleWins) {
  AutoExposureStatusFacts all;
  all.checkFailed = true;
  all.hostRuntimeStopped = true;
  all.checkSlow = true;
  all.noLegalExposure = true;
  all.bracketBudgetExceeded = true;
  all.bracketGroupsIncomplete = true;
  all.bracketCoverageStops = 4.34;
  all.bracketTargetStops = 6;
  all.block = ExposureBlock::notConverging;
  all.status = S::feedbackUnavailable;
  all.messageCode = "capture_feedback_missing_or_ambiguous";
  // Each step removes the condition that won in the step before, and the changes add up on one
  // object, so the list order is the order of precedence. A new rule needs its condition set in
  // the facts above and a step at its own place here.
  const std::vector<std::pair<void (*)(AutoExposureStatusFacts&), std::string>> steps = {
      {[](AutoExposureStatusFacts&) {}, "schedule_ae_check_failed"},
      {[](AutoExposureStatusFacts& f) { f.checkFailed = false; }, "schedule_ae_host_runtime_stopped"},
      {[](AutoExposureStatusFacts& f) { f.hostRuntimeStopped = false; }, "schedule_ae_taking_longer"},
      {[](AutoExposureStatusFacts& f) { f.checkSlow = false; }, "schedule_ae_no_legal_exposure"},
      {[](AutoExposureStatusFacts& f) { f.noLegalExposure = false; }, "schedule_ae_bracket_budget"},
      {[](AutoExposureStatusFacts& f) { f.bracketBudgetExceeded = false; }, "schedule_ae_bracket_partial"},
      {[](AutoExposureStatusFacts& f) { f.bracketGroupsIncomplete = false; }, "schedule_ae_bracket_coverage"},
      {[](AutoExposureStatusFacts& f) { f.bracketCoverageStops.reset(); }, "schedule_ae_blocked_converge"},
      {[](AutoExposureStatusFacts& f) { f.block.reset(); }, "schedule_ae_no_matching_photo"},
      {[](AutoExposureStatusFacts& f) { f.messageCode = "other"; }, "schedule_ae_unavailable"},
  };
  // After the last step only the status is left to decide, and feedbackUnavailable gives its own
  // key.
  AutoExposureStatusFacts facts = all;
  for (const auto& [change, key] : steps) {
    change(facts);
    EXPECT_EQ(autoExposureStatusSentence(facts).key, key);
  }
}

TEST(AutoExposureStatusSentence, CoverageNumbersHaveOneDecimal) {
  AutoExposureStatusFacts facts;
  facts.bracketCoverageStops = 4.34;
  facts.bracketTargetStops = 6;
  // The two numbers travel as ready-made texts beside the key: 4.34 becomes 4.3, and the whole
  // number 6 keeps its decimal as 6.0.
  EXPECT_EQ(autoExposureStatusSentence(facts), (AutoExposureSentence{"schedule_ae_bracket_coverage", "4.3", "6.0"}));
}

// The message code alone must not change the sentence: with the status planned, the code is
// ignored.
TEST(AutoExposureStatusSentence, MatchedPhotoCodeOnlyWithFeedbackUnavailable) {
  AutoExposureStatusFacts facts;
  facts.messageCode = "capture_feedback_missing_or_ambiguous";
  facts.status = S::planned;
  EXPECT_EQ(autoExposureStatusSentence(facts).key, "schedule_ae_status_planned");
}

// The first three conditions must all hold. The optional fourth blocks only when it is known to be
// false; an unset value counts as no objection.
TEST(AutoExposureReadiness, SwitchNeedsAReadySourceOrARunningExposure) {
  EXPECT_TRUE(autoExposureSourceReady(true, true, true, std::nullopt));
  EXPECT_TRUE(autoExposureSourceReady(true, true, true, true));
  EXPECT_FALSE(autoExposureSourceReady(true, true, true, false));
  EXPECT_FALSE(autoExposureSourceReady(true, true, false, true));
  EXPECT_FALSE(autoExposureSourceReady(true, false, true, true));
  EXPECT_FALSE(autoExposureSourceReady(false, true, true, true));
  // Without a ready source it cannot be switched on, but a running one can be switched off.
  EXPECT_FALSE(autoExposureSwitchEnabled(false, false));
  EXPECT_TRUE(autoExposureSwitchEnabled(false, true));
  EXPECT_TRUE(autoExposureSwitchEnabled(true, false));
}

}  // namespace
}  // namespace orvane::planning
