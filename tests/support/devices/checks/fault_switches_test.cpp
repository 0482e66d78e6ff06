/*
 * Checks that a fault set on a simulator changes just the answers it should and then wears off.
 * Answers go through pass(), whose outcome carries the bytes to send and whether the link drops,
 * so each test sets its switches first and reads the outcomes afterwards. Garbage and drops are
 * used up by one answer, while a stall lasts until release().
 */
#include "support/devices/fault_switches.h"

#include <gtest/gtest.h>

namespace orvane::testing::devices {
namespace {

TEST(FaultSwitches, AnswersPassUnchangedWhileNoSwitchIsOn) {
  FaultSwitches faults;
  const auto outcome = faults.pass("ok#");
  EXPECT_EQ(outcome.send, "ok#");
  EXPECT_FALSE(outcome.dropLink);
}

TEST(FaultSwitches, GarbageGarblesOnlyTheNextAnswer) {
  struct Case {
    FaultSwitches::Garbage placement;
    QByteArray first;
  };
  for (const Case& c : {Case{FaultSwitches::Garbage::before, "\xff\x00zz1#"}, Case{FaultSwitches::Garbage::instead,
                                                                                  QByteArray("\xff\x00zz", 4)}}) {
    FaultSwitches faults;
    // The garbage contains a zero byte, so its length is given; from the bare literal QByteArray
    // would stop at that byte.
    faults.garbleNextAnswer(QByteArray("\xff\x00zz", 4), c.placement);
    EXPECT_EQ(faults.pass("1#").send, c.placement == FaultSwitches::Garbage::before ? QByteArray("\xff\x00zz1#", 6)
                                                                                     : QByteArray("\xff\x00zz", 4));
    EXPECT_EQ(faults.pass("2#").send, "2#") << "once only";
  }
}

TEST(FaultSwitches, AStallHoldsAnswersInOrderUntilReleased) {
  FaultSwitches faults;
  faults.stall();
  // Garbage is mixed in when the answer enters the stall, not on release, so the first held answer
  // is already "~1#".
  faults.garbleNextAnswer("~");
  EXPECT_TRUE(faults.pass("1#").send.isEmpty());
  EXPECT_TRUE(faults.pass("2#").send.isEmpty());
  EXPECT_EQ(faults.heldAnswers(), 2u);
  EXPECT_EQ(faults.release(), (std::vector<QByteArray>{"~1#", "2#"})) << "held as they would have been written";
  EXPECT_FALSE(faults.stalled());
  EXPECT_EQ(faults.pass("3#").send, "3#");
  EXPECT_TRUE(faults.release().empty());
}

TEST(FaultSwitches, ADropTakesTheNextAnswerAndWhatAStallHeld) {
  FaultSwitches faults;
  faults.stall();
  faults.pass("held#");
  faults.dropLinkAtNextAnswer();
  const auto dropped = faults.pass("lost#");
  EXPECT_TRUE(dropped.dropLink);
  EXPECT_TRUE(dropped.send.isEmpty());
  EXPECT_EQ(faults.heldAnswers(), 0u);
  EXPECT_TRUE(faults.release().empty());
  EXPECT_FALSE(faults.pass("after#").dropLink) << "once only";
}

}  // namespace
}  // namespace orvane::testing::devices
