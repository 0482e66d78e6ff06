/*
 * Tests the PTP/IP packet code in both directions: requests are compared byte by byte with a
 * layout put together by hand, and reply payloads are read back into fields. Short payloads must
 * raise an error that names the packet and the source. The last tests feed the stream reader,
 * which collects chunks, checks each header as soon as it is complete and hands out whole packets
 * through take().
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "camera/ptp/core/ptp_ip_packet.h"

namespace orvane::camera {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as the fields of these packets are laid out.
Bytes le32(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

// Takes the left side by value, so a chain of pieces can grow without changing its inputs.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(PtpIpPacket, RequestsHaveTheLayoutOfTheirType) {
  PtpIpGuid guid{};
  // Sixteen different bytes, so a reversed or shifted GUID would show.
  for (std::size_t i = 0; i < guid.size(); ++i) guid[i] = static_cast<std::uint8_t>(i + 1);
  const Bytes init = ptpIpInitCommandRequest(guid, "Mac\u00e9");
  // The name is UTF-16 with a terminator but no count in front, unlike a string in a PTP dataset.
  // Four letters and the terminator make 10 bytes.
  const Bytes name = {'M', 0, 'a', 0, 'c', 0, 0xE9, 0, 0, 0};
  EXPECT_EQ(init, le32(8 + 16 + 10 + 4) + le32(1) + Bytes(guid.begin(), guid.end()) + name + le32(0x00010000));

  EXPECT_EQ(ptpIpInitEventRequest(7), le32(12) + le32(3) + le32(7));
  const std::vector<std::uint32_t> session = {1};
  // 22 bytes: 8 of header, 4 for the data phase, 2 for the code, 4 for the transaction and 4 for
  // one parameter. The flag selects phase 1 when false and 2 when true, as for the property
  // request below.
  EXPECT_EQ(ptpIpOperationRequest(false, 0x1002, 0, session),
            le32(22) + le32(6) + le32(1) + Bytes({0x02, 0x10}) + le32(0) + le32(1));
  const std::vector<std::uint32_t> property = {0xD222};
  EXPECT_EQ(ptpIpOperationRequest(true, 0x9205, 5, property),
            le32(22) + le32(6) + le32(2) + Bytes({0x05, 0x92}) + le32(5) + le32(0xD222));
  // The total length is 64 bits wide, low word first: 0x100000002 is written as 2, then 1. A
  // smaller number would not show a lost upper half.
  EXPECT_EQ(ptpIpStartData(5, 0x100000002ull), le32(20) + le32(9) + le32(5) + le32(2) + le32(1));
  const Bytes value = {0x10, 0x00};
  // The value follows the transaction number directly: 8 + 4 + 2 = 14 bytes.
  EXPECT_EQ(ptpIpEndData(5, value), le32(14) + le32(12) + le32(5) + value);
  EXPECT_EQ(encodePtpIpPacket(PtpIpPacketType::probeRequest), le32(8) + le32(13));
}

TEST(PtpIpPacket, RepliesAreRead) {
  const Bytes ackName = {'E', 0, 'O', 0, 'S', 0, 0, 0};
  // The payload alone, without the 8-byte header.
  const Bytes ack = le32(3) + Bytes(16, 0xAB) + ackName + le32(0x00010000);
  const PtpIpInitCommandAck read = readPtpIpInitCommandAck(ack, "camera");
  EXPECT_EQ(read.connectionNumber, 3u);
  EXPECT_EQ(read.responderGuid[15], 0xAB);
  EXPECT_EQ(read.responderName, "EOS");
  EXPECT_EQ(read.protocolVersion, 0x00010000u);

  // The parameters have no count; their number follows from the bytes left. Eight bytes after the
  // transaction give two.
  const PtpIpCodeParams response = readPtpIpCodeParams(Bytes{0x01, 0x20} + le32(9) + le32(4) + le32(5), "camera");
  EXPECT_EQ(response.code, 0x2001);
  EXPECT_EQ(response.transactionId, 9u);
  EXPECT_EQ(response.parameters, (std::vector<std::uint32_t>{4, 5}));
  EXPECT_EQ(readPtpIpCodeParams(Bytes{0x02, 0x40} + le32(0) + Bytes{1, 2}, "camera").parameters.size(), 0u)
      << "a partial word is not a parameter";

  const PtpIpDataHeader start = readPtpIpStartData(le32(9) + le32(30'000'000) + le32(0), "camera");
  EXPECT_EQ(start.transactionId, 9u);
  EXPECT_EQ(start.totalLength, 30'000'000u);
  EXPECT_EQ(readPtpIpInitFailReason(le32(0x2019), "camera"), 0x2019u);
  // Only the first four bytes are read as the number; the data after them may have any length.
  EXPECT_EQ(readPtpIpDataTransactionId(le32(4) + Bytes{1, 2, 3}, "camera"), 4u);
}

TEST(PtpIpPacket, ShortPayloadsAreFaultsNamingTheSource) {
  // Each payload is too short for its fixed fields. The acknowledgement needs 4 + 16 bytes before
  // its name and gets 19, a response needs 6 and gets 5, and a start of data needs 12 and gets 11.
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"InitCommandAck", [] { readPtpIpInitCommandAck(Bytes(19, 0), "camera 10.0.0.2"); }},
      {"InitFail", [] { readPtpIpInitFailReason(Bytes(3, 0), "camera 10.0.0.2"); }},
      {"response or event", [] { readPtpIpCodeParams(Bytes(5, 0), "camera 10.0.0.2"); }},
      {"StartData", [] { readPtpIpStartData(Bytes(11, 0), "camera 10.0.0.2"); }},
      {"Data", [] { readPtpIpDataTransactionId(Bytes(3, 0), "camera 10.0.0.2"); }},
  };
  for (const auto& [what, read] : cases) {
    try {
      read();
      ADD_FAILURE() << what << " was read";
    } catch (const PtpIpPacketError& error) {
      EXPECT_NE(std::string(error.what()).find("camera 10.0.0.2"), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find(what), std::string::npos) << error.what();
    }
  }
}

TEST(PtpIpPacketReader, CutsPacketsOutOfChunksOfAnySize) {
  // Three packets of 14, 8 and 1008 bytes, with an empty payload in the middle.
  const Bytes stream = encodePtpIpPacket(PtpIpPacketType::operationResponse, Bytes{0x01, 0x20, 1, 0, 0, 0}) +
                       encodePtpIpPacket(PtpIpPacketType::probeRequest) +
                       encodePtpIpPacket(PtpIpPacketType::data, Bytes(1000, 0x5A));
  // One and three bytes split the headers themselves, 100 lets one chunk hold the end of one
  // packet and the start of another, and 5000 delivers all 1030 bytes at once.
  for (const std::size_t chunk : {1u, 3u, 8u, 100u, 5000u}) {
    // A new reader for each size, so no bytes are left over from the round before.
    PtpIpPacketReader reader("camera");
    std::vector<PtpIpPacket> packets;
    for (std::size_t at = 0; at < stream.size(); at += chunk) {
      // The last chunk is usually shorter than the others.
      const std::size_t size = std::min(chunk, stream.size() - at);
      reader.append(std::span<const std::uint8_t>(stream.data() + at, size));
      while (auto packet = reader.take()) packets.push_back(std::move(*packet));
    }
    ASSERT_EQ(packets.size(), 3u) << chunk;
    EXPECT_EQ(packets[0].type, PtpIpPacketType::operationResponse);
    // The header's 8 bytes are not part of the payload.
    EXPECT_EQ(packets[0].payload.size(), 6u);
    EXPECT_EQ(packets[1].type, PtpIpPacketType::probeRequest);
    EXPECT_TRUE(packets[1].payload.empty());
    EXPECT_EQ(packets[2].payload, Bytes(1000, 0x5A)) << chunk;
  }
}

TEST(PtpIpPacketReader, ImpossibleHeadersAreFaults) {
  struct Case {
    const char* what;
    Bytes head;
  };
  const std::vector<Case> cases = {
      {"length below the header", le32(7) + le32(7)},
      {"length above the limit", le32(PtpIpPacketReader::kMaxPacketLength + 1) + le32(10)},
      {"type 0", le32(8) + le32(0)},
      {"type 15", le32(8) + le32(15)},
  };
  for (const Case& c : cases) {
    PtpIpPacketReader reader("camera 10.0.0.2 command channel");
    // The error comes from append itself, as soon as the eight header bytes are there. Nobody has
    // to call take() or wait for a payload.
    EXPECT_THROW(reader.append(c.head), PtpIpPacketError) << c.what;
  }
  PtpIpPacketReader limit("camera");
  // The payload has not arrived, and that is no fault: the header only announces it.
  EXPECT_NO_THROW(limit.append(le32(PtpIpPacketReader::kMaxPacketLength) + le32(10))) << "the limit itself";
  PtpIpPacketReader partial("camera");
  // Four bytes hold the length but not yet the type, so nothing can be handed out.
  EXPECT_NO_THROW(partial.append(le32(8)));
  EXPECT_FALSE(partial.take()) << "half a header waits";
}

}  // namespace
}  // namespace orvane::camera
