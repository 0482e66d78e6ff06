#include "host/core/ptp_container.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace orvane::host {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A data container of GetObject (0x1009), transaction 5, with `size` payload
// bytes counting up.
Bytes dataContainer(std::size_t size) {
  const std::uint32_t length = static_cast<std::uint32_t>(12 + size);
  Bytes out = {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
               static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24),
               2, 0, 0x09, 0x10, 5, 0, 0, 0};
  for (std::size_t i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(i));
  return out;
}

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
  const Bytes open = makePtpContainer(PtpContainerType::command, kPtpOpenSession, 0, {1});
  EXPECT_EQ(open, (Bytes{16, 0, 0, 0, 1, 0, 0x02, 0x10, 0, 0, 0, 0, 1, 0, 0, 0}));
  const auto header = readPtpContainerHeader(open);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->length, 16u);
  EXPECT_EQ(header->type, 1);
  EXPECT_EQ(header->code, kPtpOpenSession);
  EXPECT_EQ(header->transactionId, 0u);
  EXPECT_FALSE(readPtpContainerHeader(Bytes(11, 0)));
}

// However the transfers cut the stream, the containers come out whole and
// in order: a data phase across many chunks, then its response in the
// chunk that ended the data.
TEST(PtpContainerReader, ReassemblesContainersOverAnyChunking) {
  const Bytes data = dataContainer(5000);
  const Bytes response = makePtpContainer(PtpContainerType::response, kPtpResponseOk, 5);
  Bytes stream = data;
  stream.insert(stream.end(), response.begin(), response.end());
  for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{12}, std::size_t{512}, stream.size()}) {
    SCOPED_TRACE(chunk);
    PtpContainerReader reader("PTP bulk-in");
    std::vector<Bytes> taken;
    for (std::size_t at = 0; at < stream.size(); at += chunk) {
      reader.append({stream.data() + at, std::min(chunk, stream.size() - at)});
      while (auto container = reader.take()) taken.push_back(*container);
    }
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0], data);
    EXPECT_EQ(taken[1], response);
    EXPECT_EQ(reader.pendingBytes(), 0u);
  }
}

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
      ADD_FAILURE() << "accepted " << c.message;
    } catch (const PtpContainerError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
  // A bad header after a good container: the good one is still taken.
  PtpContainerReader reader("PTP bulk-in");
  Bytes stream = makePtpContainer(PtpContainerType::response, kPtpResponseOk, 1);
  stream.insert(stream.end(), {3, 0, 0, 0});
  reader.append(stream);
  EXPECT_TRUE(reader.take());
  EXPECT_THROW(reader.take(), PtpContainerError);
  // Fewer than four bytes say nothing yet.
  PtpContainerReader partial("PTP bulk-in");
  partial.append(Bytes{1, 0});
  EXPECT_FALSE(partial.take());
  EXPECT_EQ(partial.pendingBytes(), 2u);
}

}  // namespace
}  // namespace orvane::host
