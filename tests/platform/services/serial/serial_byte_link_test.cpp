// A byte link over a serial port: the port's blocking calls on a worker,
// chunks, the end and errors on the loop, in order, and closing.
#include "platform/services/serial/serial_byte_link.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <vector>

#include "platform/services/serial/serial_error.h"
#include "platform/services/serial/serial_ports.h"
#include "support/async_test_helpers.h"
#include "support/devices/pty_endpoint.h"
#include "support/task_runner.h"

namespace orvane::platform {
namespace {

using orvane::testing::runLoopUntil;
using orvane::testing::runTask;
using orvane::testing::devices::PtyEndpoint;

// What reached the listener, and on which thread.
struct Heard {
  QByteArray data;
  std::vector<std::exception_ptr> errors;
  int ends = 0;
  bool offLoop = false;

  ByteLink::Listener listener() {
    QThread* loop = QThread::currentThread();
    return {.onData =
                [this, loop](const QByteArray& bytes) {
                  offLoop = offLoop || QThread::currentThread() != loop;
                  data += bytes;
                },
            .onError = [this](std::exception_ptr error) { errors.push_back(error); },
            .onEnd = [this] { ++ends; }};
  }
};

TEST(SerialByteLink, CarriesWritesAndChunksInOrderOverAPseudoTerminal) {
  PtyEndpoint endpoint;
  SerialByteLink link(openSerialPort(endpoint.slavePath(), {}));
  EXPECT_EQ(link.description(), endpoint.slavePath());
  Heard heard;
  link.write("before-");  // waits for listen
  link.listen(heard.listener());
  link.write("one-");
  link.write("two");
  ASSERT_TRUE(runLoopUntil([&] { return endpoint.received().size() == 14; }));
  EXPECT_EQ(endpoint.received(), "before-one-two");
  QByteArray expected;
  for (int i = 0; i < 50; ++i) {
    const QByteArray chunk = QByteArray::number(i) + ",";
    expected += chunk;
    endpoint.answer(chunk);
  }
  ASSERT_TRUE(runLoopUntil([&] { return heard.data.size() == expected.size(); }));
  EXPECT_EQ(heard.data, expected);
  EXPECT_FALSE(heard.offLoop);
  runTask(link.close());
}

TEST(SerialByteLink, AHangUpEndsTheLinkOnceAndLaterWritesGoNowhere) {
  PtyEndpoint endpoint;
  SerialByteLink link(openSerialPort(endpoint.slavePath(), {}));
  Heard heard;
  link.listen(heard.listener());
  endpoint.answer("last");
  ASSERT_TRUE(runLoopUntil([&] { return heard.data == "last"; }));
  endpoint.dropLink();
  ASSERT_TRUE(runLoopUntil([&] { return heard.ends > 0; }));
  link.write("ignored");
  runTask(link.close());
  QCoreApplication::processEvents();
  EXPECT_EQ(heard.ends, 1);
  EXPECT_TRUE(heard.errors.empty());
}

// A port that answers a chunk per read until it fails as told.
class ScriptedPort final : public SerialPort {
 public:
  explicit ScriptedPort(std::optional<SerialErrorKind> failure) : failure_(failure) {}
  const std::string& path() const override { return path_; }
  QByteArray read(std::size_t, std::chrono::milliseconds) override {
    if (closed) throw SerialError(SerialErrorKind::closed, "read after close");
    if (failure_ && reads >= 3) throw SerialError(*failure_, "scripted failure");
    ++reads;
    return "x";
  }
  void write(const QByteArray&, std::chrono::milliseconds) override {}
  void close() override { closed = true; }

  std::atomic<int> reads = 0;
  std::atomic<bool> closed = false;

 private:
  std::string path_ = "/dev/ttyTEST";
  std::optional<SerialErrorKind> failure_;
};

TEST(SerialByteLink, AFailureOtherThanAHangUpIsTheLinksErrorAfterTheChunksBeforeIt) {
  struct Case {
    SerialErrorKind kind;
    bool ends;
  };
  for (const Case& c : {Case{SerialErrorKind::ioFailed, false}, Case{SerialErrorKind::accessDenied, false},
                        Case{SerialErrorKind::disconnected, true}}) {
    auto port = std::make_unique<ScriptedPort>(c.kind);
    SerialByteLink link(std::move(port));
    Heard heard;
    link.listen(heard.listener());
    ASSERT_TRUE(runLoopUntil([&] { return heard.ends + heard.errors.size() > 0; }));
    EXPECT_EQ(heard.data, "xxx") << "the chunks read before the failure come first";
    EXPECT_EQ(heard.ends, c.ends ? 1 : 0);
    ASSERT_EQ(heard.errors.size(), c.ends ? 0u : 1u);
    if (!c.ends) {
      try {
        std::rethrow_exception(heard.errors[0]);
      } catch (const SerialError& error) {
        EXPECT_EQ(error.kind(), c.kind);
      }
    }
    runTask(link.close());
  }
}

TEST(SerialByteLink, ClosingStopsTheWorkerClosesThePortAndSilencesTheListener) {
  auto owned = std::make_unique<ScriptedPort>(std::nullopt);
  ScriptedPort& port = *owned;
  SerialByteLink link(std::move(owned));
  Heard heard;
  link.listen(heard.listener());
  ASSERT_TRUE(runLoopUntil([&] { return heard.data.size() >= 2; }));
  runTask(link.close());
  EXPECT_TRUE(port.closed);
  const int readsAtClose = port.reads;
  const qsizetype heardAtClose = heard.data.size();
  QCoreApplication::processEvents();
  EXPECT_EQ(port.reads, readsAtClose) << "no read after the close";
  EXPECT_EQ(heard.data.size(), heardAtClose) << "chunks queued before the close are dropped";
  EXPECT_TRUE(heard.errors.empty());
  runTask(link.close());  // a second close does nothing
}

}  // namespace
}  // namespace orvane::platform
