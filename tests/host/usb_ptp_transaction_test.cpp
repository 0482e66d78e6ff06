#include "host/usb_ptp_transaction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/ptp_container.h"
#include "support/devices/ptp_usb/simulated_ptp_service.h"
#include "support/devices/ptp_usb/simulated_usb_ptp_pipes.h"

namespace orvane::host {
namespace {

namespace ptp_usb = testing::devices::ptp_usb;
using testing::devices::DataPhaseFault;
using testing::devices::SimulatedUsbPtpPipes;

PtpBytes patterned(std::size_t size, std::uint8_t seed) {
  PtpBytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
  return bytes;
}

struct Outcome {
  std::optional<std::string> error;
  std::optional<PtpBytes> inData;
  std::optional<PtpBytes> response;
};

Outcome transact(SimulatedUsbPtpPipes& pipes, std::uint16_t code, std::uint32_t transactionId,
                 const std::vector<std::uint32_t>& parameters = {}) {
  UsbPtpTransaction transaction(pipes, "PTP bulk-in of the test camera", [] { return false; });
  Outcome outcome;
  outcome.error = transaction.run(ptp_usb::container(ptp_usb::kCommandBlock, code, transactionId, parameters),
                                  std::nullopt);
  outcome.inData = transaction.inData();
  outcome.response = transaction.response();
  return outcome;
}

// A data phase the host cannot cut into containers fails its command; the
// rest of that answer (the response at least) must not be taken as the
// answer of the command after it.
TEST(UsbPtpTransaction, NextCommandGetsItsOwnReplyAfterAnUnreadableDataPhase) {
  const struct {
    DataPhaseFault fault;
    const char* name;
  } cases[] = {
      {DataPhaseFault::lengthBelowHeader, "length below the header"},
      {DataPhaseFault::secondDataContainer, "second data container"},
      {DataPhaseFault::commandTypeContainer, "command-type container"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatedUsbPtpPipes pipes;
    const PtpBytes first = patterned(3000, 1);
    const PtpBytes second = patterned(700, 9);
    pipes.storeObject(1, first);
    pipes.storeObject(2, second);
    ASSERT_FALSE(transact(pipes, ptp_usb::kOpenSession, 0, {1}).error);

    pipes.breakNextDataPhase(c.fault);
    const Outcome broken = transact(pipes, ptp_usb::kGetObject, 1, {1});
    ASSERT_TRUE(broken.error);
    EXPECT_NE(broken.error->find("PTP bulk-in of the test camera"), std::string::npos) << *broken.error;
    EXPECT_EQ(pipes.bytesWaitingIn(), 0u);

    const Outcome next = transact(pipes, ptp_usb::kGetObject, 2, {2});
    ASSERT_FALSE(next.error) << *next.error;
    ASSERT_TRUE(next.response);
    const auto header = readPtpContainerHeader(*next.response);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->transactionId, 2u);
    EXPECT_EQ(ptp_usb::responseCode(*next.response), ptp_usb::kOk);
    ASSERT_TRUE(next.inData);
    EXPECT_EQ(ptp_usb::payloadOf(*next.inData), second);
  }
}

// Whole answers pass unchanged, with and without a data phase, and leave
// nothing behind in the pipe.
TEST(UsbPtpTransaction, WholeAnswersPassUnchanged) {
  SimulatedUsbPtpPipes pipes;
  const PtpBytes object = patterned(600 * 1024, 3);  // more than one bulk-in read
  pipes.storeObject(5, object);
  const struct {
    std::uint16_t code;
    std::uint32_t transactionId;
    std::vector<std::uint32_t> parameters;
    std::uint16_t response;
    bool data;
  } cases[] = {
      {ptp_usb::kGetObject, 1, {5}, ptp_usb::kSessionNotOpen, false},
      {ptp_usb::kOpenSession, 0, {1}, ptp_usb::kOk, false},
      {ptp_usb::kGetObject, 1, {5}, ptp_usb::kOk, true},
      {ptp_usb::kGetObject, 2, {6}, ptp_usb::kInvalidObjectHandle, false},
      {0x9999, 3, {}, ptp_usb::kOperationNotSupported, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const Outcome outcome = transact(pipes, c.code, c.transactionId, c.parameters);
    ASSERT_FALSE(outcome.error) << *outcome.error;
    ASSERT_TRUE(outcome.response);
    EXPECT_EQ(ptp_usb::responseCode(*outcome.response), c.response);
    EXPECT_EQ(readPtpContainerHeader(*outcome.response)->transactionId, c.transactionId);
    ASSERT_EQ(outcome.inData.has_value(), c.data);
    if (c.data) EXPECT_EQ(ptp_usb::payloadOf(*outcome.inData), object);
    EXPECT_EQ(pipes.bytesWaitingIn(), 0u);
  }
}

}  // namespace
}  // namespace orvane::host
