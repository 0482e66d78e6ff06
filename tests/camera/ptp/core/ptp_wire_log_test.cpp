/*
 * Runs the wire log on a settable clock and checks its three outputs: the lines it stores, the
 * exported text and the failure summary. A stored line is an offset in milliseconds from the first
 * line, a direction, the text and, if bytes were given, a hex block. The summary comes from
 * matching the text of logged answers, counting each pair of operation and response and setting
 * routine pairs apart, which ties the wording of a line to what the summary can find. The
 * shot-frame test is the exception: it writes to the shared instance, not to the fixture's log.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "camera/ptp/core/ptp_wire_log.h"

namespace orvane::camera {
namespace {

using std::chrono::microseconds;

// A log on a clock the test sets.
class PtpWireLogTest : public ::testing::Test {
 protected:
  // The clock reads now afresh on each call, so changing now moves the time of the next line.
  PtpWireLog log{[this] { return now; }};
  microseconds now{1'700'000'000'000'000};

  // Sets a time counted from the fixed start, not from the previous call, so at(5'000'000) means
  // five seconds in, whatever came before.
  void at(long long microsecondsAfterStart) { now = microseconds(1'700'000'000'000'000 + microsecondsAfterStart); }
  // Writes an answer in the shape the summary looks for, at a given millisecond. The transaction
  // id stays 1, since pairs are told apart by operation and response.
  void rx(long long ms, const std::string& operation, const std::string& response) {
    at(ms * 1000);
    log.log("rx", "op " + operation + " txid 1 -> " + response);
  }
};

// Gives 00, 01, 02 and so on, wrapping to 00 after 256 bytes.
std::vector<std::uint8_t> countingBytes(std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i);
  return bytes;
}

// The text the log should print for countingBytes(n), built from the index alone: i = 26 gives 1a,
// from the high four bits and then the low four.
std::string hexRun(std::size_t n) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0) text += ' ';
    text += digits[(i & 0xFF) >> 4];
    text += digits[i & 0xF];
  }
  return text;
}

TEST_F(PtpWireLogTest, LinesCarryTheOffsetTheDirectionAndTheBlock) {
  log.log("note", "start");
  at(1'532'999);
  log.log("rx", "op 0x1015 txid 7 -> 0x2001", countingBytes(16));
  // Eight digits overflow the seven-wide number column, which must push the line right and not
  // lose a digit.
  at(12'345'678'000);
  log.log("FRAME", "#1");
  log.log("evt", "x", {});
  ASSERT_EQ(log.entries().size(), 4u);
  EXPECT_EQ(log.entries()[0], "+      0ms note start") << "the first line fixes the start";
  EXPECT_EQ(log.entries()[1], "+   1532ms rx   op 0x1015 txid 7 -> 0x2001 [16B] " + hexRun(16))
      << "milliseconds truncated, direction padded to four";
  EXPECT_EQ(log.entries()[2], "+12345678ms FRAME #1") << "a wider number and a five-letter direction are whole";
  EXPECT_EQ(log.entries()[3], "+12345678ms evt  x") << "an empty block leaves the bracket out";
}

TEST_F(PtpWireLogTest, BlocksShowAtMostNinetySixBytes) {
  log.log("rx", "a", countingBytes(96));
  // One byte over the limit: the bracket still tells the true size, 97, while the block stops
  // after byte 5f and ends in an ellipsis.
  log.log("rx", "b", countingBytes(97));
  log.log("rx", "c", countingBytes(1));
  EXPECT_EQ(log.entries()[0], "+      0ms rx   a [96B] " + hexRun(96));
  EXPECT_EQ(log.entries()[1], "+      0ms rx   b [97B] " + hexRun(96) + " \u2026");
  EXPECT_EQ(log.entries()[2], "+      0ms rx   c [1B] 00");
}

TEST_F(PtpWireLogTest, TheLogKeepsTheNewestFourThousandLines) {
  for (int i = 1; i <= 4000; ++i) log.log("note", std::to_string(i));
  ASSERT_EQ(log.entries().size(), 4000u);
  EXPECT_EQ(log.entries().front(), "+      0ms note 1");
  log.log("note", "4001");
  ASSERT_EQ(log.entries().size(), 4000u);
  EXPECT_EQ(log.entries().front(), "+      0ms note 2");
  EXPECT_EQ(log.entries().back(), "+      0ms note 4001");
}

TEST_F(PtpWireLogTest, ClearStartsTheClockAgain) {
  log.log("note", "a");
  at(5'000'000);
  log.log("note", "b");
  EXPECT_EQ(log.entries().back(), "+   5000ms note b");
  log.clear();
  EXPECT_TRUE(log.entries().empty());
  // Nine seconds in, yet the offset is 0: after a clear the next line fixes the start, as the
  // first one did.
  at(9'000'000);
  log.log("note", "run started");
  EXPECT_EQ(log.entries().front(), "+      0ms note run started");
}

TEST_F(PtpWireLogTest, ExportIsTheHeaderTheCountAndEveryLine) {
  EXPECT_EQ(log.exportText("report\n"), "report\n\n--- 0 wire entries ---\n");
  log.log("tx", "op 0x1001 txid 1 params ");
  log.log("note", "caf\u00e9");
  EXPECT_EQ(log.exportText("report\n"),
            "report\n\n--- 2 wire entries ---\n+      0ms tx   op 0x1001 txid 1 params \n+      0ms note caf\u00e9\n");
}

TEST_F(PtpWireLogTest, WithoutFailuresTheSummarySaysSo) {
  rx(10, "0x1001", "0x2001");
  log.log("rx", "PTP/IP InitEventAck");
  log.log("tx", "op 0x1002 txid 0 params 0x1");
  std::string report;
  log.writeFailureSummary(report);
  EXPECT_EQ(report, "--- failures (0 kinds) ---\nnone \u2014 every transaction answered OK\n");
}

TEST_F(PtpWireLogTest, FailuresAreCountedByKindMostFrequentFirst) {
  log.setNamingBrand(CameraBrand::canon);
  log.log("note", "connect");  // the start of the offsets
  // Without the note at 0 this line would fix the start, and its first +100ms would read +0ms.
  rx(100, "0x9116", "0x2002");
  rx(1200, "0x9153", "0xa102");
  rx(1300, "0x1001", "0x2001");
  rx(2000, "0x9110", "0x2019");
  rx(3000, "0x9153", "0xa102");
  rx(3500, "0x9110", "0x2019");
  rx(5400, "0x9153", "0xa102");
  rx(6000, "0x9999", "0x2fff");
  const WireFailureSummary summary = log.summarizeFailures();
  // 0x9110 leads with two, at 2000 and 3500; 0x9116 and 0x9999 have one each and follow in the
  // order seen. The OK of 0x1001 is left out.
  EXPECT_EQ(summary.failures, (std::vector<std::string>{
                                  "    2x  EOS_SetDevicePropValueEx (0x9110) -> DeviceBusy (0x2019)  first +2000ms  "
                                  "last +3500ms",
                                  "    1x  EOS_GetEvent (0x9116) -> GeneralError (0x2002)  first +100ms  last +100ms",
                                  "    1x  0x9999 (0x9999) -> 0x2fff (0x2fff)  first +6000ms  last +6000ms",
                              }))
      << "equal counts keep the order first seen; unnamed codes read as hexadecimal";
  EXPECT_EQ(summary.routine,
            (std::vector<std::string>{
                "    3x  EOS_GetViewFinderData (0x9153) -> CanonEvfNotReady (0xa102)  first +1200ms  last +5400ms"}));

  std::string report;
  log.writeFailureSummary(report);
  EXPECT_EQ(report,
            "--- failures (3 kinds) ---\n" + summary.failures[0] + "\n" + summary.failures[1] + "\n" +
                summary.failures[2] + "\n--- routine, not failures (1 kinds) ---\n" + summary.routine[0] + "\n");
}

TEST_F(PtpWireLogTest, RoutinePairsAreExactlyTheListedOnes) {
  struct Case {
    const char* operation;
    const char* response;
    bool routine;
  };
  // The response alone does not decide: 0x2009 is routine after 0x1008, 0x1009 and 0x100b but a
  // failure after 0x100a. No brand is set in this test, so the match does not depend on vendor
  // names.
  const std::vector<Case> cases = {
      {"0x9153", "0xa102", true},  {"0x9153", "0x2019", true},  {"0x9153", "0x2002", false},
      {"0x1004", "0x2013", true},  {"0x1004", "0x2019", false}, {"0x1008", "0x2009", true},
      {"0x1009", "0x2009", true},  {"0x100b", "0x2009", true},  {"0x100a", "0x2009", false},
      {"0x1009", "0x2013", false}, {"0x1001", "0xa102", false},
  };
  for (const Case& c : cases) {
    // Starts each pair from an empty log, so that the counts of one and zero belong to this row.
    log.clear();
    rx(1, c.operation, c.response);
    const WireFailureSummary summary = log.summarizeFailures();
    EXPECT_EQ(summary.routine.size(), c.routine ? 1u : 0u) << c.operation << " " << c.response;
    EXPECT_EQ(summary.failures.size(), c.routine ? 0u : 1u) << c.operation << " " << c.response;
  }
}

TEST_F(PtpWireLogTest, TheNamingBrandPicksTheVendorTable) {
  log.log("note", "connect");
  rx(1, "0x9207", "0x2002");
  const std::vector<std::pair<std::optional<CameraBrand>, std::string>> cases = {
      {CameraBrand::sony, "SetControlDeviceB"},
      {CameraBrand::nikon, "InitiateCaptureRecInMedia"},
      {CameraBrand::canon, "0x9207"},
      {std::nullopt, "0x9207"},
  };
  for (const auto& [brand, name] : cases) {
    // The answer was logged before the brand was set, so names are chosen when the summary is
    // made.
    log.setNamingBrand(brand);
    ASSERT_EQ(log.summarizeFailures().failures.size(), 1u);
    EXPECT_EQ(log.summarizeFailures().failures[0],
              "    1x  " + name + " (0x9207) -> GeneralError (0x2002)  first +1ms  last +1ms");
  }
}

TEST_F(PtpWireLogTest, LinesOfOtherShapesAreNotSummarised) {
  log.log("rx", "op 0x1001 txid 1 -> 0x2002 ");  // matches: the pattern needs no end
  log.log("rx", "op 0X1001 txid 1 -> 0x2002");   // upper-case X
  log.log("tx", "op 0x1001 txid 1 -> 0x2002");
  log.log("rx", "op 0x1001 txid x -> 0x2002");
  log.log("rx", "op 0x1001 txid 1 -> 0x123456789abc");  // wider than any code
  log.log("note", "rx op 0x1001 txid 1 -> 0x2002");
  const WireFailureSummary summary = log.summarizeFailures();
  ASSERT_EQ(summary.failures.size(), 1u);
  EXPECT_EQ(summary.failures[0], "    1x  GetDeviceInfo (0x1001) -> GeneralError (0x2002)  first +0ms  last +0ms");
}

TEST_F(PtpWireLogTest, ShotFramesNameAppliedBeforeLanded) {
  logShotTiming(1, "2s f/8 ISO 400", "iso=0x190", 12, 2000, 40, 250, true);
  const std::string first = PtpWireLog::instance().entries().back();
  EXPECT_NE(first.find(" FRAME #1 2s f/8 ISO 400 | wrote iso=0x190 | press 12ms hold 2000ms applied 40ms landed "
                       "250ms | confirmed"),
            std::string::npos)
      << first;

  // The record holds landed before applied, and the unequal 250 and 40 would show the two swapped
  // in the line.
  const ShotFrameRecord record{.shotNumber = 3,
                               .label = "0.5s f/2.8 ISO 100",
                               .writtenSettings = "shutter=0x10002",
                               .pressMs = 7,
                               .holdMs = 500,
                               .landedMs = 250,
                               .appliedMs = 40,
                               .captureCountBefore = 12};
  logShotFrame(record, false);
  const std::string line = PtpWireLog::instance().entries().back();
  const std::string tail = "FRAME #3 0.5s f/2.8 ISO 100 | wrote shutter=0x10002 | press 7ms hold 500ms applied 40ms "
                           "landed 250ms | NOT CONFIRMED";
  ASSERT_GE(line.size(), tail.size());
  EXPECT_EQ(line.substr(line.size() - tail.size()), tail);
  // The search starts at the first bar, since the offset in front of it could contain a 12 by
  // chance.
  EXPECT_EQ(line.find("12", line.find("|")), std::string::npos) << "the capture count is not written";
}

}  // namespace
}  // namespace orvane::camera
