/*
 * Checks how PTP containers are written, cut into pieces and put together again. Byte streams made
 * by dataContainer() and makePtpContainer() go into a reader through append() and come out whole
 * through take(), which is called until it gives nothing. PtpTransactionReply is fed the same way
 * but collects one transaction, an optional data container and the response. What cannot be
 * followed raises PtpContainerError, whose text begins with the pipe name given at construction.
 */
#include "host/core/ptp_container.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace orvane::host {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A data container of GetObject (0x1009), transaction 5, with `size` payload
// bytes counting up.
Bytes dataContainer(std::size_t size) {
  // The length counts the 12 header bytes too and is stored lowest byte first: 5000 payload bytes
  // give 5012 = 0x1394, stored as 94 13 00 00.
  const std::uint32_t length = static_cast<std::uint32_t>(12 + size);
  Bytes out = {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
               static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24),
               2, 0, 0x09, 0x10, 5, 0, 0, 0};
  // The cast wraps at 256, so long payloads repeat 0 to 255.
  for (std::size_t i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(i));
  return out;
}

// The text follows the bytes, not the number: code 0x1001 is stored as 01 10 and reads "0110".
// Nothing else in the header is looked at, as the row with length 0 shows, and seven bytes give an
// empty text because the eighth is needed.
TEST(PtpOpcodeText, IsBytesSixAndSevenInByteOrder) {
  struct Case {
    Bytes command;
    std::string text;
  };
  const std::vector<Case> cases = {
      {{12, 0, 0, 0, 1, 0, 0x01, 0x10, 0, 0, 0, 0}, "0110"},
      {{12, 0, 0, 0, 1, 0, 0x16, 0x91}, "1691"},
      {{0, 0, 0, 0, 0, 0, 0xAB, 0xCD}, "abcd"},
      {{7, 0, 0, 0, 1, 0, 0x10}, ""},
      {{}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ptpOpcodeText(c.command), c.text) << c.command.size() << " bytes";
}

TEST(PtpContainer, MakesAndReadsHeaders) {
  // One parameter adds four bytes to the header: 12 + 4 = 16, the length in the first byte.
  const Bytes open = makePtpContainer(PtpContainerType::command, kPtpOpenSession, 0, {1});
  EXPECT_EQ(open, (Bytes{16, 0, 0, 0, 1, 0, 0x02, 0x10, 0, 0, 0, 0, 1, 0, 0, 0}));
  const auto header = readPtpContainerHeader(open);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->length, 16u);
  EXPECT_EQ(header->type, 1);
  EXPECT_EQ(header->code, kPtpOpenSession);
  EXPECT_EQ(header->transactionId, 0u);
  // Eleven bytes are one short of a header, which gives none instead of a partly filled one.
  EXPECT_FALSE(readPtpContainerHeader(Bytes(11, 0)));
}

// However the transfers cut the stream, the containers come out whole and
// in order: a data phase across many chunks, then its response in the
// chunk that ended the data.
TEST(PtpContainerReader, ReassemblesContainersOverAnyChunking) {
  const Bytes data = dataContainer(5000);
  const Bytes response = makePtpContainer(PtpContainerType::response, kPtpResponseOk, 5);
  Bytes stream = data;
  // The response follows the data with no gap, so only the declared length tells where one ends
  // and the other begins.
  stream.insert(stream.end(), response.begin(), response.end());
  // Size 1 and 3 cut through the length field and the header, 12 is exactly a header, and the last
  // size brings both containers in one append. With 512, nine chunks hold 4608 bytes and the tenth
  // holds the last 404 data bytes plus the 12 of the response.
  for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{12}, std::size_t{512}, stream.size()}) {
    SCOPED_TRACE(chunk);
    PtpContainerReader reader("PTP bulk-in");
    std::vector<Bytes> taken;
    for (std::size_t at = 0; at < stream.size(); at += chunk) {
      // The last chunk may be shorter. take() must be repeated after each append, as one chunk can
      // complete two containers.
      reader.append({stream.data() + at, std::min(chunk, stream.size() - at)});
      while (auto container = reader.take()) taken.push_back(*container);
    }
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0], data);
    EXPECT_EQ(taken[1], response);
    EXPECT_EQ(reader.pendingBytes(), 0u);
  }
}

// The length is judged as soon as its four bytes are there, without waiting for the rest. Waiting
// would stall the pipe, for instance on 0xFFFFFFFF, which would never fill up.
TEST(PtpContainerReader, RefusesLengthsItCannotFollow) {
  struct Case {
    Bytes bytes;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{11, 0, 0, 0, 3, 0}, "PTP bulk-in: a container declares 11 bytes, less than its 12-byte header"},
      {{0, 0, 0, 0}, "PTP bulk-in: a container declares 0 bytes, less than its 12-byte header"},
      {{0xFF, 0xFF, 0xFF, 0xFF, 2, 0}, "PTP bulk-in: a container of unknown length (4 GB or more) is not supported"},
  };
  for (const Case& c : cases) {
    PtpContainerReader reader("PTP bulk-in");
    try {
      reader.append(c.bytes);
      // Records the failure without leaving the test, so the other rows still run.
      ADD_FAILURE() << "accepted " << c.message;
    } catch (const PtpContainerError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
  // A bad header after a good container: the good one is still taken.
  PtpContainerReader reader("PTP bulk-in");
  Bytes stream = makePtpContainer(PtpContainerType::response, kPtpResponseOk, 1);
  stream.insert(stream.end(), {3, 0, 0, 0});
  // This append does not throw, because the good container stands in front. The bad length is met
  // only once that one has been taken, so the error comes out of the second take(). A caller
  // therefore has to expect PtpContainerError from both calls.
  reader.append(stream);
  EXPECT_TRUE(reader.take());
  EXPECT_THROW(reader.take(), PtpContainerError);
  // Fewer than four bytes say nothing yet.
  PtpContainerReader partial("PTP bulk-in");
  // The value 1 would be too small for a length, yet two bytes are not judged; they stay pending.
  partial.append(Bytes{1, 0});
  EXPECT_FALSE(partial.take());
  EXPECT_EQ(partial.pendingBytes(), 2u);
}

// The event pipe carries containers of at most 24 bytes: one that declares
// more is refused, so a garbled length cannot hold up every later event.
TEST(PtpContainerReader, RefusesEventsLongerThanThreeParameters) {
  PtpContainerReader reader("PTP interrupt-in", kPtpEventContainerMaxSize);
  const Bytes event = makePtpContainer(PtpContainerType::event, 0x4002, 0xFFFFFFFF, {1, 2, 3});
  // The header and three parameters of four bytes: 12 + 3 × 4 = 24, exactly the limit, which is
  // still accepted.
  ASSERT_EQ(event.size(), 24u);
  reader.append(event);
  EXPECT_EQ(reader.take(), event);
  PtpContainerReader longer("PTP interrupt-in", kPtpEventContainerMaxSize);
  try {
    // Six bytes are enough for the refusal; the reader does not wait for the other 19.
    longer.append(Bytes{25, 0, 0, 0, 4, 0});
    ADD_FAILURE() << "accepted a 25-byte event";
  } catch (const PtpContainerError& error) {
    EXPECT_EQ(std::string(error.what()), "PTP interrupt-in: a container declares 25 bytes, more than the 24 it can carry");
  }
}

// What bulk-in brings after a command, cut into chunks as the transfers
// return them (an empty chunk is a zero-length packet): the reply is complete
// with the response, and keeps the data-in container when one came first.
TEST(PtpTransactionReply, TakesTheDataPhaseAndTheResponse) {
  const Bytes data = dataContainer(500);  // 512 bytes: fills a high-speed packet
  // The response has a parameter, so comparing it also covers the bytes behind the header.
  const Bytes response = makePtpContainer(PtpContainerType::response, kPtpResponseOk, 5, {7});
  const Bytes event = makePtpContainer(PtpContainerType::event, 0x4002, 5);
  auto join = [](std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
  };
  // An empty `error` means nothing was thrown. `complete` and `inData` are the state after the
  // last chunk, or after the one that threw.
  struct Case {
    const char* name;
    std::vector<Bytes> chunks;
    bool complete;
    std::optional<Bytes> inData;
    std::string error;
  };
  // Being incomplete is no error by itself: data without a response simply waits. Bytes behind the
  // response are ignored, and a second data container is refused while the first one is kept.
  const std::vector<Case> cases = {
      {"response only", {response}, true, std::nullopt, ""},
      {"data, zero-length packet, response", {data, {}, response}, true, data, ""},
      {"data and response in one transfer", {join({data, response})}, true, data, ""},
      {"data over short transfers", {Bytes(data.begin(), data.begin() + 100), Bytes(data.begin() + 100, data.end()), response},
       true, data, ""},
      {"response split in its header", {Bytes(response.begin(), response.begin() + 5),
                                        Bytes(response.begin() + 5, response.end())}, true, std::nullopt, ""},
      {"data without response yet", {data, {}}, false, data, ""},
      {"bytes after the response", {join({response, Bytes{1, 2, 3}})}, true, std::nullopt, ""},
      {"two data containers", {data, data}, false, data,
       "PTP bulk-in: a container of type 2 where a data or response container belongs"},
      {"an event", {event}, false, std::nullopt,
       "PTP bulk-in: a container of type 4 where a data or response container belongs"},
      {"unknown length", {Bytes{0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0x09, 0x10, 5, 0, 0, 0}}, false, std::nullopt,
       "PTP bulk-in: a container of unknown length (4 GB or more) is not supported"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PtpTransactionReply reply("PTP bulk-in");
    std::string error;
    // The try surrounds the whole loop: the first error ends the feeding, and the reply's state is
    // still checked below.
    try {
      for (const Bytes& chunk : c.chunks) reply.append(chunk);
    } catch (const PtpContainerError& failure) {
      error = failure.what();
    }
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(reply.complete(), c.complete);
    EXPECT_EQ(reply.inData(), c.inData);
    // The response is asked for only once the reply is complete.
    if (c.complete) EXPECT_EQ(reply.response(), response);
  }
}

}  // namespace
}  // namespace orvane::host
