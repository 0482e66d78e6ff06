// The EAF driver and its session over a serial port, against the EAF
// focuser simulator behind a pseudo-terminal, on a clock the test moves:
// pairing by key or by the button, moves and status, settings, light and
// name, time-outs, pacing, sequence numbers, closing and a lost link.
#include "equipment/focusers/drivers/eaf_ble_driver.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "equipment/focusers/focuser_drivers.h"
#include "platform/core/log.h"
#include "platform/services/serial/serial_byte_link.h"
#include "platform/services/serial/serial_ports.h"
#include "support/async_test_helpers.h"
#include "support/devices/focuser_sim/eaf_focuser_sim.h"
#include "support/devices/pty_endpoint.h"
#include "support/devices/simulator_clock.h"
#include "support/task_runner.h"

namespace orvane::equipment {
namespace {

using namespace std::chrono_literals;
using testing::runLoopUntil;
using testing::runTask;

// A command started and left running: its result once `done`.
template <typename T>
struct Running {
  // Empty until the task returns; a task that throws sets neither field.
  std::optional<T> value;
  bool done = false;
};

template <typename T>
QCoro::Task<> keep(QCoro::Task<T> task, std::shared_ptr<Running<T>> into) {
  // The value is stored before `done` is set, so a test that has waited for `done` may read it.
  into->value.emplace(co_await task);
  into->done = true;
}

template <typename T>
std::shared_ptr<Running<T>> start(QCoro::Task<T> task) {
  auto running = std::make_shared<Running<T>>();
  // The returned task is dropped on purpose: a QCoro coroutine starts at once and runs on without
  // its handle. The shared pointer keeps the result alive for both sides.
  keep(std::move(task), running);
  return running;
}

// Passes everything to the link under it, counting the writes.
class CountingLink final : public platform::ByteLink {
 public:
  CountingLink(std::unique_ptr<platform::ByteLink> inner, int& writes) : inner_(std::move(inner)), writes_(writes) {}
  void listen(Listener listener) override { inner_->listen(std::move(listener)); }
  void write(const QByteArray& bytes) override {
    // Counted before the bytes enter the pseudo-terminal, so a test sees a write without running
    // the event loop.
    ++writes_;
    inner_->write(bytes);
  }
  QCoro::Task<> close() override { return inner_->close(); }
  std::string description() const override { return inner_->description(); }

 private:
  std::unique_ptr<platform::ByteLink> inner_;
  // A reference to the fixture's counter, which is declared before `driver` and so outlives the
  // link the driver holds.
  int& writes_;
};

class EafBleDriverTest : public ::testing::Test {
 protected:
  EafBleDriverTest() {
    // Keeps just the lines that start with "eaf:". The sink captures this fixture, so the
    // destructor must put the previous one back.
    previousSink = platform::setLogSink([this](std::string_view line) {
      if (line.rfind("eaf:", 0) == 0) logs.emplace_back(line);
    });
  }
  ~EafBleDriverTest() override { platform::setLogSink(previousSink); }

  void TearDown() override {
    if (driver) runTask(driver->close());
    // The session's timers wait on the clock: let them run out.
    for (int i = 0; i < 200 && clock.sleepers() > 0; ++i) {
      clock.advance(1s);
      QCoreApplication::processEvents();
    }
  }

  FocuserConnectOptions options(std::string key) {
    FocuserConnectOptions o;
    o.key = std::move(key);
    o.unlockTimeout = 30s;
    o.onButtonPrompt = [this] { ++prompts; };
    o.onLinkLost = [this] { ++linksLost; };
    // Pauses and the current time come from the same simulated clock, so the session's time-outs
    // and gaps pass only when a test advances it.
    o.clock = {[this](std::chrono::milliseconds pause) { return clock.sleep(pause); },
               [this] { return std::chrono::steady_clock::time_point(clock.now()); }};
    return o;
  }

  // The serial link to the simulator; `writes` counts what the session
  // hands it, as it hands it.
  std::unique_ptr<platform::ByteLink> openLink() {
    return std::make_unique<CountingLink>(
        std::make_unique<platform::SerialByteLink>(platform::openSerialPort(endpoint.slavePath(), {})), writes);
  }

  // The default key is one the simulator already knows, so pairing ends without the button. Other
  // keys lead to the prompt, and this helper would then wait on a clock nobody moves.
  void connect(std::string key = "imiredz44") {
    driver = runTask(connectFocuserDriver(FocuserProtocol::eafFrames, openLink(), options(std::move(key))));
  }

  // Runs one command after the pacing gap has passed.
  template <typename T>
  T next(std::function<QCoro::Task<T>()> make) {
    // The clock moves before the task is made, because a coroutine starts as soon as it is called.
    // A command begun earlier would sleep out the gap while runTask waits and nothing advances the
    // clock. This is also why a function is passed, not a task.
    clock.advance(EafBleSession::kMinimumGap);
    return runTask(make());
  }

  bool logged(const std::string& line) const { return std::find(logs.begin(), logs.end(), line) != logs.end(); }
  bool loggedWith(const std::string& part) const {
    return std::any_of(logs.begin(), logs.end(), [&](const std::string& line) { return line.find(part) != line.npos; });
  }

  testing::devices::SimulatorClock clock;
  testing::devices::PtyEndpoint endpoint;
  // Uses the endpoint and clock declared above it, so it must come after them. `driver` stands
  // last and is therefore destroyed first, while everything its link touches still exists.
  testing::devices::EafFocuserSim focuser{endpoint, clock};
  platform::LogSink previousSink;
  std::vector<std::string> logs;
  int prompts = 0;
  int linksLost = 0;
  int writes = 0;
  std::unique_ptr<FocuserDriver> driver;
};

TEST_F(EafBleDriverTest, AKnownKeyPairsAtOnceAndTheFirstCommandGoesUnderSequenceThree) {
  connect();
  EXPECT_TRUE(focuser.paired());
  EXPECT_EQ(prompts, 0);
  EXPECT_EQ(next<std::string>([this] { return driver->readName(); }), "ZWO EAF");
  // The two requests are the unlock and the name read. The unlock goes out under 0 and the first
  // command after it under 3.
  ASSERT_EQ(focuser.requests().size(), 2u);
  EXPECT_EQ(focuser.requests()[0].sequence, 0);
  EXPECT_EQ(focuser.requests()[0].payload, (std::vector<std::uint8_t>{'i', 'm', 'i', 'r', 'e', 'd', 'z', '4', '4'}));
  EXPECT_EQ(focuser.requests()[1].sequence, 3);
  // A logged exchange shows the sent payload, then the reply's op and payload. The name lies in 20
  // 5a 57 4f 20 45 41 46 20, that is " ZWO EAF ", and is trimmed when read.
  EXPECT_TRUE(logged("eaf: -> 7e 5a 02 04  <- op=0 04 00 00 00 00 20 5a 57 4f 20 45 41 46 20 00 00"));
}

TEST_F(EafBleDriverTest, AnUnknownKeyWaitsForTheButton) {
  // Started without waiting, since connecting cannot finish before the button is pressed further
  // down.
  auto connecting = start(connectFocuserDriver(FocuserProtocol::eafFrames, openLink(), options("fresh-key")));
  ASSERT_TRUE(runLoopUntil([&] { return prompts == 1; }));
  EXPECT_TRUE(focuser.waitsForButton());
  // One second short of the 30 s set in options().
  clock.advance(29s);
  QCoreApplication::processEvents();
  EXPECT_FALSE(connecting->done) << "still within the unlock time-out";
  focuser.pressButton();
  ASSERT_TRUE(runLoopUntil([&] { return connecting->done; }));
  // The driver is moved into the fixture so that the teardown closes it.
  driver = std::move(*connecting->value);
  EXPECT_TRUE(logged("eaf: unlocked"));
  EXPECT_EQ(next<EafReplyKind>([this] { return driver->setLed(false); }), EafReplyKind::ok);
  EXPECT_EQ(focuser.requests().back().sequence, 3);
}

TEST_F(EafBleDriverTest, PairingFailsWhenTheButtonIsNotPressedInTime) {
  bool failed = false;
  // The lambda has a name because its coroutine reads the captures through it after the first
  // suspension; a temporary would be gone by then. It returns an int since Running needs a value
  // to hold.
  auto connecting = [&]() -> QCoro::Task<int> {
    try {
      co_await connectFocuserDriver(FocuserProtocol::eafFrames, openLink(), options("fresh-key"));
    } catch (const FocuserConnectError& error) {
      failed = error.kind() == FocuserConnectErrorKind::notPaired;
    }
    co_return 0;
  };
  auto running = start(connecting());
  ASSERT_TRUE(runLoopUntil([&] { return prompts == 1; }));
  // One millisecond short of the time-out, so the next step shows the exact limit.
  clock.advance(30s - 1ms);
  QCoreApplication::processEvents();
  EXPECT_FALSE(running->done);
  clock.advance(1ms);
  ASSERT_TRUE(runLoopUntil([&] { return running->done; }));
  EXPECT_TRUE(failed);
  EXPECT_TRUE(logged("eaf: the button was never pressed"));
  EXPECT_FALSE(logged("eaf: unlocked"));
}

TEST_F(EafBleDriverTest, MovesAndReadsTheStatusAsTheFocuserTravels) {
  focuser.placeAt(1000);
  // Set before connecting, so the first status already has to bring back both bits unchanged.
  focuser.flags = 0x05;  // beep off and a bit of the maker's own, kept
  connect();
  // Each call first moves the clock by the 80 ms gap, which counts towards the travel below.
  auto status = [this] { return next<std::optional<EafStatus>>([this] { return driver->readStatus(); }); };
  std::optional<EafStatus> before = status();
  ASSERT_TRUE(before.has_value());
  EXPECT_FALSE(before->moving);
  EXPECT_EQ(before->position, 1000);
  EXPECT_EQ(before->flags, 0x05);
  EXPECT_EQ(before->maxStep, 60000);
  EXPECT_EQ(before->raw.size(), 28u);
  EXPECT_EQ(next<EafReplyKind>([this] { return driver->moveTo(4000); }), EafReplyKind::ok);
  // The move starts at 1000. These 1000 ms and the 80 ms added by the status call make 1080 steps,
  // hence 2080.
  clock.advance(1000ms);
  const std::optional<EafStatus> during = status();
  ASSERT_TRUE(during.has_value());
  EXPECT_TRUE(during->moving);
  EXPECT_EQ(during->position, 2080) << "1080 ms at 1000 steps a second";
  // By the next status 1080 + 3000 + 80 = 4160 ms have passed, more than the 3000 ms that the 3000
  // steps take, so the focuser rests at its target.
  clock.advance(3000ms);
  const std::optional<EafStatus> after = status();
  EXPECT_FALSE(after->moving);
  EXPECT_EQ(after->position, 4000);
  // One step past the maximum of 60000. The answer 03 01 has two bytes with a second one that is
  // not zero, which makes it a refusal.
  EXPECT_EQ(next<EafReplyKind>([this] { return driver->moveTo(60001); }), EafReplyKind::refused);
  EXPECT_TRUE(logged("eaf: -> 7e 5a 03 01 00 00 00 ea 61  <- op=0 03 01"));
  EXPECT_FALSE(loggedWith("7e 5a 01")) << "status queries are not logged";
}

TEST_F(EafBleDriverTest, AStatusAnswerOfTwentySevenBytesGivesNoStatus) {
  connect();
  // One byte fewer than a status needs. The answer does arrive, but it yields no status instead of
  // a partly filled one.
  focuser.statusBytes = 27;
  EXPECT_EQ(next<std::optional<EafStatus>>([this] { return driver->readStatus(); }), std::nullopt);
  // A longer answer is fine: the fields keep their places and `raw` keeps all 40 bytes.
  focuser.statusBytes = 40;
  const std::optional<EafStatus> longer = next<std::optional<EafStatus>>([this] { return driver->readStatus(); });
  ASSERT_TRUE(longer.has_value());
  EXPECT_EQ(longer->raw.size(), 40u);
  EXPECT_EQ(longer->maxStep, 60000);
}

TEST_F(EafBleDriverTest, AnswersPaddedWithTenFillerBytesAreRead) {
  // Set before connecting, so the answer to the unlock request is padded as well. Ten zeros are
  // the most the assembler accepts.
  focuser.fillerBytes = 10;
  connect();
  EXPECT_EQ(next<std::string>([this] { return driver->readName(); }), "ZWO EAF");
}

TEST_F(EafBleDriverTest, SettingsLightAndTheLightsRead) {
  connect();
  // The arguments are flags, maximum step and position, in that order, and the simulator takes
  // over all three.
  EXPECT_EQ(next<EafReplyKind>([this] { return driver->writeSettings(kEafFlagReversed, 30000, 250); }),
            EafReplyKind::ok);
  EXPECT_EQ(focuser.flags, kEafFlagReversed);
  EXPECT_EQ(focuser.maxStep, 30000);
  EXPECT_EQ(focuser.position(), 250);
  EXPECT_EQ(next<EafReplyKind>([this] { return driver->setLed(false); }), EafReplyKind::ok);
  EXPECT_FALSE(focuser.ledOn);
  // The answer for a dark light is 1F 00, whose zero second byte counts as ok, so the value gets
  // through.
  EXPECT_EQ(next<std::optional<bool>>([this] { return driver->readLed(); }), std::optional<bool>(false));
  EXPECT_EQ(next<EafReplyKind>([this] { return driver->setLed(true); }), EafReplyKind::ok);
  // The focuser answers 1F 01 for a lit light, which reads as a refusal.
  EXPECT_EQ(next<std::optional<bool>>([this] { return driver->readLed(); }), std::nullopt);
}

TEST_F(EafBleDriverTest, NoReplyWithinTheTimeOutTimesTheCommandOutAndTheNextStillRuns) {
  connect();
  endpoint.faults().stall();
  // With the gap already over, the command is written at once and its reply time-out is what the
  // clock measures from here.
  clock.advance(EafBleSession::kMinimumGap);
  auto reading = start(driver->readStatus());
  // The unlock and the status query have both arrived, so the missing answer is due to the stall
  // and not to an unsent request.
  ASSERT_TRUE(runLoopUntil([&] { return focuser.requests().size() == 2; }));
  clock.advance(EafBleSession::kReplyTimeout - 1ms);
  QCoreApplication::processEvents();
  EXPECT_FALSE(reading->done);
  clock.advance(1ms);
  ASSERT_TRUE(runLoopUntil([&] { return reading->done; }));
  EXPECT_EQ(*reading->value, std::nullopt);
  EXPECT_TRUE(logged("eaf: no reply to seq 3"));
  endpoint.faults().release();  // the late answer is dropped
  // This command goes out as sequence 4, so the released answer to sequence 3 cannot be taken for
  // its reply.
  EXPECT_EQ(next<std::string>([this] { return driver->readName(); }), "ZWO EAF");
}

TEST_F(EafBleDriverTest, AnAnswerUnderAnotherSequenceIsNotTheReply) {
  connect();
  focuser.misnumberNextAnswer();
  clock.advance(EafBleSession::kMinimumGap);
  auto moving = start(driver->moveTo(10));
  ASSERT_TRUE(runLoopUntil([&] { return endpoint.received().size() > 0 && focuser.requests().size() == 2; }));
  // Gives the wrongly numbered answer a chance to arrive; the command must go on waiting all the
  // same.
  QCoreApplication::processEvents();
  EXPECT_FALSE(moving->done);
  // The whole time-out has to pass, because an answer under another number neither completes the
  // command nor shortens its wait.
  clock.advance(EafBleSession::kReplyTimeout);
  ASSERT_TRUE(runLoopUntil([&] { return moving->done; }));
  EXPECT_EQ(*moving->value, EafReplyKind::timedOut);
  EXPECT_TRUE(logged("eaf: -> 7e 5a 03 01 00 00 00 00 0a  <- (no reply)"));
}

TEST_F(EafBleDriverTest, GarbageBeforeAnAnswerIsSkipped) {
  connect();
  // Small length bytes, so that each false start is given up within the
  // bytes of the real answer.
  endpoint.faults().garbleNextAnswer(QByteArray("\x55\x01\x02", 3));
  // With up to ten fillers, a start at 55 reads length 1 and spans at most 4 + 1 + 10 + 1 = 16
  // bytes, and one at 01 reads length 2 and spans 17. The name's answer has 16 payload bytes on
  // top of its header and checksum, enough to rule both out without waiting for more.
  EXPECT_EQ(next<std::string>([this] { return driver->readName(); }), "ZWO EAF");
}

TEST_F(EafBleDriverTest, CommandsWaitTheGapAfterTheLastExchange) {
  connect();
  // The one write is the unlock request; the counts below build on it.
  ASSERT_EQ(writes, 1);
  auto first = start(driver->setLed(false));
  EXPECT_EQ(writes, 1) << "80 ms have not passed since pairing";
  // A millisecond before the gap ends nothing is sent, and the last millisecond releases the
  // command.
  clock.advance(EafBleSession::kMinimumGap - 1ms);
  EXPECT_EQ(writes, 1);
  clock.advance(1ms);
  EXPECT_EQ(writes, 2);
  ASSERT_TRUE(runLoopUntil([&] { return first->done; }));
  // A time-out counts from its own end too.
  endpoint.faults().stall();
  // Here the gap passes before the command starts, so it is written immediately.
  clock.advance(EafBleSession::kMinimumGap);
  auto second = start(driver->setLed(true));
  EXPECT_EQ(writes, 3);
  clock.advance(EafBleSession::kReplyTimeout);
  ASSERT_TRUE(runLoopUntil([&] { return second->done; }));
  // Started right after the time-out. If the gap ran from the previous write, the time spent
  // waiting for the reply would already count towards it.
  auto third = start(driver->setLed(true));
  clock.advance(EafBleSession::kMinimumGap - 1ms);
  EXPECT_EQ(writes, 3);
  clock.advance(1ms);
  EXPECT_EQ(writes, 4);
  endpoint.faults().release();
  // Ends the third command whether or not its answer gets through after the release.
  clock.advance(EafBleSession::kReplyTimeout);
  ASSERT_TRUE(runLoopUntil([&] { return third->done; }));
}

TEST_F(EafBleDriverTest, SequenceNumbersRunToTwoFiftyFiveThenStartAtOne) {
  connect();
  // The first command is number 3, so 253 of them end at 3 + 252 = 255.
  for (int i = 0; i < 253; ++i) next<EafReplyKind>([this] { return driver->setLed(true); });
  EXPECT_EQ(focuser.requests().back().sequence, 255);
  // After 255 comes 1: the 0 of the unlock request is left out, while 1 and 2 are used although
  // the first round began at 3.
  next<EafReplyKind>([this] { return driver->setLed(true); });
  EXPECT_EQ(focuser.requests().back().sequence, 1);
  next<EafReplyKind>([this] { return driver->setLed(true); });
  EXPECT_EQ(focuser.requests().back().sequence, 2);
}

TEST_F(EafBleDriverTest, ClosingWhileACommandWaitsEndsItAtOnce) {
  connect();
  endpoint.faults().stall();
  clock.advance(EafBleSession::kMinimumGap);
  auto moving = start(driver->moveTo(500));
  // Waits behind the move, so closing has to end both a command on the wire and one not yet sent.
  auto queued = start(driver->readName());
  ASSERT_TRUE(runLoopUntil([&] { return focuser.requests().size() == 2; }));
  runTask(driver->close());
  ASSERT_TRUE(runLoopUntil([&] { return moving->done && queued->done; }));
  // Neither caller gets an exception; each command returns its own value for failure, timedOut for
  // the move and an empty name for the read.
  EXPECT_EQ(*moving->value, EafReplyKind::timedOut);
  EXPECT_EQ(*queued->value, "");
  EXPECT_TRUE(logged("eaf: exchange failed: session_closed"));
  EXPECT_EQ(focuser.requests().size(), 2u) << "the queued command was never sent";
  // The clock has not moved since closing, so this answer cannot come from a gap or a time-out
  // running out.
  EXPECT_EQ(runTask(driver->moveTo(1)), EafReplyKind::timedOut) << "closed sessions answer at once";
  // Already closed, so the driver is dropped here and the teardown does not close it again.
  driver.reset();
}

TEST_F(EafBleDriverTest, ALostLinkIsReported) {
  connect();
  endpoint.dropLink();
  ASSERT_TRUE(runLoopUntil([&] { return linksLost == 1; }));
  // The far end going away reaches the session as an end, which calls onLinkLost without an error
  // line in the log.
  EXPECT_FALSE(loggedWith("link failed")) << "an end is no failure";
}

// A link whose failure the test calls in.
class FailingLink final : public platform::ByteLink {
 public:
  // The reference leads to a variable of the test, which must outlive the link. Through it the
  // test can call the session's callbacks itself.
  explicit FailingLink(Listener& into) : into_(into) {}
  void listen(Listener listener) override { into_ = std::move(listener); }
  void write(const QByteArray&) override {}
  QCoro::Task<> close() override { co_return; }
  std::string description() const override { return "failing"; }

 private:
  Listener& into_;
};

TEST_F(EafBleDriverTest, ALinkFailureIsLoggedAndReportedButLeavesTheSessionOpen) {
  platform::ByteLink::Listener listener;
  // Opens the session directly, without driver or pairing, since this link answers nothing. Only
  // the clock is taken from options().
  auto session = EafBleSession::open(std::make_unique<FailingLink>(listener), 1s, [this] { ++linksLost; },
                                     options("").clock);
  // The callback runs within this call, so the count and the log can be checked without the event
  // loop.
  listener.onError(std::make_exception_ptr(std::runtime_error("port unplugged")));
  EXPECT_EQ(linksLost, 1);
  EXPECT_TRUE(logged("eaf: link failed: port unplugged"));
  // A failed link does not close the session; whoever owns it still has to.
  EXPECT_FALSE(session->closed());
  runTask(session->close());
  // The listener stays callable after the close, and a late failure must neither crash nor be
  // counted a second time.
  listener.onError(std::make_exception_ptr(std::runtime_error("late")));
  EXPECT_EQ(linksLost, 1) << "nothing is reported after closing";
}

}  // namespace
}  // namespace orvane::equipment
