/*
 * Checks over PTP/IP how simulated Canon, Fujifilm and Sony bodies answer. MakeBody starts the
 * engine, its server and a raw client and opens a session; the tests then send operations through
 * respond() and dataOf(), and steer or inspect the body directly through control() and property().
 * Two parsers turn the EOS records and the Sony property table into values that can be compared.
 * The body keeps its state between calls: reading an EOS batch empties it and fetching a held Sony
 * still removes it, so the order of calls in a test matters.
 */
#include <QImage>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/devices/checks/raw_ptp_ip_client.h"
#include "support/devices/framing.h"
#include "support/devices/ptp_camera_sim/ptp_camera_engine.h"
#include "support/devices/ptp_camera_sim/ptp_ip_server.h"
#include "support/devices/ptp_camera_sim/ptp_sim_codes.h"

namespace orvane::testing::devices {
namespace {

using namespace ptp_sim;

QByteArray u16Bytes(std::uint16_t value) {
  QByteArray out;
  appendUint16Le(out, value);
  return out;
}

QByteArray u32Bytes(std::uint32_t value) {
  QByteArray out;
  appendUint32Le(out, value);
  return out;
}

// A body of one make in this process, behind its PTP/IP responder, with a
// raw host through the handshake and an open session.
class MakeBody : public ::testing::Test {
 protected:
  void startBody(const std::string& make) {
    camera = std::make_unique<PtpCameraEngine>(PtpCameraEngine::personalityFor(make));
    server = std::make_unique<PtpIpServer>(*camera);
    host = std::make_unique<RawPtpIpClient>(server->port());
    ASSERT_TRUE(host->handshake());
    const auto opened = host->transact(kOpenSession, {1});
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->response, kOk);
  }
  // The operation's response, or 0 when none came.
  std::uint16_t respond(std::uint16_t code, const std::vector<std::uint32_t>& parameters = {},
                        const std::optional<QByteArray>& data = std::nullopt) {
    const auto outcome = host->transact(code, parameters, data);
    return outcome ? outcome->response : 0;
  }
  // Gives an empty array both when the operation failed and when it brought no data, and drops the
  // response code; a test that needs the code calls respond().
  QByteArray dataOf(std::uint16_t code, const std::vector<std::uint32_t>& parameters = {}) {
    const auto outcome = host->transact(code, parameters);
    return outcome && outcome->data ? *outcome->data : QByteArray();
  }

  // Declared in the order they depend on each other. Destruction runs backwards, so the client
  // goes before the server and the server before the engine it was given.
  std::unique_ptr<PtpCameraEngine> camera;
  std::unique_ptr<PtpIpServer> server;
  std::unique_ptr<RawPtpIpClient> host;
};

// The records of one EOS event batch or view-finder data phase.
struct EosRecord {
  std::uint32_t type;
  // Without the 8 bytes of size and type.
  QByteArray payload;
};

// A record opens with its size and type, 32 bits each, and the size counts these 8 bytes:
// 0800000000000000 is one record of type 0 with an empty payload. A size below 8 could keep the
// walk from moving on, and one beyond the end has no full payload, so either stops it with the
// records found so far.
std::vector<EosRecord> eosRecords(const QByteArray& data) {
  std::vector<EosRecord> records;
  for (qsizetype at = 0; at + 8 <= data.size();) {
    const std::uint32_t size = readUint32Le(data, at);
    if (size < 8 || at + size > data.size()) break;
    records.push_back({readUint32Le(data, at + 4), data.mid(at + 8, size - 8)});
    at += size;
  }
  return records;
}

// Property code to value of every EOS_PropValueChanged in a batch.
std::map<std::uint32_t, std::uint32_t> eosValues(const std::vector<EosRecord>& records) {
  // A later record of the same property replaces an earlier one, so the map holds the last value
  // reported.
  std::map<std::uint32_t, std::uint32_t> values;
  for (const EosRecord& r : records) {
    if (r.type == kEosPropValueChanged) values[readUint32Le(r.payload, 0)] = readUint32Le(r.payload, 4);
  }
  return values;
}

TEST_F(MakeBody, CanonSendsItsWholeStateOnceTheEventModeIsSetThenOnlyChanges) {
  startBody("canon");
  // Before the event mode the batch is the terminating record alone.
  EXPECT_EQ(dataOf(kEosGetEvent), QByteArray::fromHex("0800000000000000"));
  ASSERT_EQ(respond(kEosSetRemoteMode, {1}), kOk);
  ASSERT_EQ(respond(kEosSetEventMode, {1}), kOk);
  ASSERT_EQ(respond(kEosEventStreamSetup, {0x1FFF}), kOk);
  const std::vector<EosRecord> dump = eosRecords(dataOf(kEosGetEvent));
  ASSERT_FALSE(dump.empty());
  EXPECT_EQ(dump.back().type, 0u);
  EXPECT_EQ(dump.back().payload.size(), 0);
  const auto values = eosValues(dump);
  // Whole maps are compared, so a property missing from the dump fails the test as much as an
  // extra one.
  const std::map<std::uint32_t, std::uint32_t> expected = {
      {0xD101, 0x30}, {0xD102, 0x68}, {0xD103, 0x58}, {0xD105, 3},    {0xD106, 0},
      {0xD108, 0},    {0xD111, 2},    {0xD1B8, 0},    {0xD1D9, 0},    {0xD20D, 1}};
  EXPECT_EQ(values, expected);
  // Allowed lists: code, element type 3, count, elements.
  int lists = 0;
  for (const EosRecord& r : dump) {
    if (r.type != kEosAvailListChanged) continue;
    ++lists;
    EXPECT_EQ(readUint32Le(r.payload, 4), 3u);
    // The three leading fields take 12 bytes and each element 4, so the 20 choices of 0xD20D make
    // a payload of 92 bytes.
    EXPECT_EQ(r.payload.size(), 12 + 4 * static_cast<qsizetype>(readUint32Le(r.payload, 8)));
    if (readUint32Le(r.payload, 0) == 0xD20D) EXPECT_EQ(readUint32Le(r.payload, 8), 20u);
  }
  EXPECT_EQ(lists, 8);
  // Nothing changed since: the terminator again.
  EXPECT_EQ(eosRecords(dataOf(kEosGetEvent)).size(), 1u);
}

TEST_F(MakeBody, CanonWritesAllowedValuesAndReportsThemInTheNextBatch) {
  startBody("canon");
  ASSERT_EQ(respond(kEosSetEventMode, {1}), kOk);
  // The first batch is the whole state; reading it away leaves only the changes made below for the
  // next one.
  dataOf(kEosGetEvent);
  // A write consists of size, code and value, 32 bits each, and the size of 12 counts itself.
  auto write = [](std::uint32_t code, std::uint32_t value) { return u32Bytes(12) + u32Bytes(code) + u32Bytes(value); };
  struct Row {
    QByteArray data;
    std::uint16_t response;
  };
  // Only the first row is accepted: 0x61 is not a choice of 0xD103, the body has no 0xD1FF, and
  // the last row ends before its value. The batch read afterwards must show 0x60 alone, so a
  // refused write leaves no trace.
  const std::vector<Row> rows = {
      {write(0xD103, 0x60), kOk},
      {write(0xD103, 0x61), kInvalidDevicePropValue},
      {write(0xD1FF, 1), kDevicePropNotSupported},
      {u32Bytes(8) + u32Bytes(0xD103), kInvalidDevicePropFormat},
  };
  for (const Row& row : rows) EXPECT_EQ(respond(kEosSetDevicePropValueEx, {}, row.data), row.response);
  EXPECT_EQ(eosValues(eosRecords(dataOf(kEosGetEvent))), (std::map<std::uint32_t, std::uint32_t>{{0xD103, 0x60}}));
  // A change on the body and raw bytes a test puts in the batch.
  EXPECT_EQ(camera->control("prop 0xD1D9 0x18"), "ok");
  EXPECT_EQ(camera->control("canon-raw 0f00000089c1000003d10000010000"), "ok");
  const auto batch = eosRecords(dataOf(kEosGetEvent));
  ASSERT_EQ(batch.size(), 4u);  // the value, its list, the raw 15-byte record, the terminator
  EXPECT_EQ(eosValues({batch[0]}), (std::map<std::uint32_t, std::uint32_t>{{0xD1D9, 0x18}}));
  // 15 bytes less the 8 of size and type: a record need not be a multiple of four bytes long.
  EXPECT_EQ(batch[2].payload.size(), 7);
  EXPECT_EQ(camera->control("canon-raw 0g"), "error not hexadecimal: 0g");
}

TEST_F(MakeBody, CanonReleasesTheShutterOnAFullPressAndServesTheStill) {
  startBody("canon");
  ASSERT_EQ(respond(kEosSetEventMode, {1}), kOk);
  dataOf(kEosGetEvent);
  // Parameter 1 takes no picture, so the batch is just the terminator; 2 is the full press.
  ASSERT_EQ(respond(kEosRemoteReleaseOn, {1}), kOk);
  EXPECT_EQ(eosRecords(dataOf(kEosGetEvent)).size(), 1u);
  ASSERT_EQ(respond(kEosRemoteReleaseOn, {2}), kOk);
  ASSERT_EQ(respond(kEosRemoteReleaseOff, {2}), kOk);
  const auto batch = eosRecords(dataOf(kEosGetEvent));
  std::vector<std::uint32_t> types;
  for (const EosRecord& r : batch) types.push_back(r.type);
  EXPECT_EQ(types, (std::vector<std::uint32_t>{kEosCameraStatusChanged, kEosObjectAddedEx, kEosCameraStatusChanged, 0}));
  // The payload begins with the object's handle and has its size at byte 12, which must match the
  // bytes served below.
  const std::uint32_t handle = readUint32Le(batch[1].payload, 0);
  const QByteArray still = dataOf(kGetObject, {handle});
  EXPECT_EQ(QImage::fromData(still, "JPEG").size(), QSize(640, 426));
  // The EOS names of GetObject and GetStorageIDs answer the same.
  EXPECT_EQ(dataOf(kEosGetObject, {handle}), still);
  EXPECT_EQ(dataOf(kEosGetStorageIds), dataOf(kGetStorageIds));
  EXPECT_EQ(static_cast<std::uint32_t>(still.size()), readUint32Le(batch[1].payload, 12));
}

TEST_F(MakeBody, CanonShootsItsExposureBracketOnOnePressOnlyOnTheContinuousDrive) {
  startBody("canon");
  ASSERT_EQ(respond(kEosSetEventMode, {1}), kOk);
  dataOf(kEosGetEvent);
  // One press takes the set 3 or 5 frames only while 0xD106 is 1 and 0xD1D9 is not zero. A bracket
  // of 0, or the drives 0 and 0x10, give a single frame even with 5 shots set.
  const struct {
    const char* drive;
    const char* bracket;
    const char* shots;
    std::size_t added;
  } cases[] = {
      {"1", "5", "3", 3}, {"1", "5", "5", 5}, {"1", "0", "5", 1}, {"0", "5", "5", 1}, {"0x10", "5", "5", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.drive) + " " + c.bracket + " " + c.shots);
    EXPECT_EQ(camera->control(std::string("prop 0xD106 ") + c.drive), "ok");
    EXPECT_EQ(camera->control(std::string("prop 0xD1D9 ") + c.bracket), "ok");
    EXPECT_EQ(camera->control(std::string("canon-bracket-shots ") + c.shots), "ok");
    dataOf(kEosGetEvent);
    ASSERT_EQ(respond(kEosRemoteReleaseOn, {2}), kOk);
    ASSERT_EQ(respond(kEosRemoteReleaseOff, {2}), kOk);
    std::size_t added = 0;
    for (const EosRecord& r : eosRecords(dataOf(kEosGetEvent))) added += r.type == kEosObjectAddedEx ? 1 : 0;
    EXPECT_EQ(added, c.added);
  }
}

TEST_F(MakeBody, CanonLiveViewAnswersNotReadyThenJpegBlocksAtTheZoom) {
  startBody("canon");
  // Requests for a frame use up this counter: two are refused and the third, sent after the zoom
  // calls, gets its picture.
  EXPECT_EQ(camera->control("evf-not-ready 2"), "ok");
  EXPECT_EQ(respond(kEosGetViewFinderData, {0x200000}), kCanonEvfNotReady);
  EXPECT_EQ(respond(kEosGetViewFinderData, {0x200000}), kCanonEvfNotReady);
  // 3 is not a zoom the body has. 5 is, and the second block of the frame reports it back.
  EXPECT_EQ(respond(kEosZoom, {3}), kInvalidParameter);
  EXPECT_EQ(respond(kEosZoom, {5}), kOk);
  const auto blocks = eosRecords(dataOf(kEosGetViewFinderData, {0x200000}));
  // The picture and the zoom are all there is; unlike an event batch, this data has no terminating
  // record.
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].type, 1u);
  EXPECT_EQ(QImage::fromData(blocks[0].payload, "JPEG").size(), QSize(1024, 680));
  EXPECT_EQ(blocks[1].type, 2u);
  EXPECT_EQ(readUint32Le(blocks[1].payload, 0), 5u);
  // The two refused requests do not count as served.
  EXPECT_EQ(camera->frames().liveViewFramesServed(), 1);
}

TEST_F(MakeBody, FujifilmDescribesItsExposurePropertiesWithTheirTypesAndForms) {
  startBody("fuji");
  struct Row {
    std::uint16_t code;
    std::uint16_t dataType;
    std::uint8_t getSet;
    std::uint8_t form;
  };
  // The data types are PTP codes: 2 is an unsigned byte, 3 and 4 are signed and unsigned 16-bit
  // numbers, and 6 is an unsigned 32-bit one. Form 1 is a range and form 2 an enumeration; getSet
  // 0 marks a read-only property.
  const std::vector<Row> rows = {
      {0x5007, 0x0004, 1, 2}, {0x500D, 0x0006, 1, 2}, {0x500F, 0x0006, 1, 2}, {0x5010, 0x0003, 1, 2},
      {0x5001, 0x0002, 0, 1}, {0x500E, 0x0004, 0, 2}, {0xD38C, 0x0004, 1, 2}, {0xD207, 0x0004, 1, 2},
  };
  for (const Row& row : rows) {
    const QByteArray d = dataOf(kGetDevicePropDesc, {row.code});
    ASSERT_GE(d.size(), 6) << std::hex << row.code;
    EXPECT_EQ(readUint16Le(d, 0), row.code);
    EXPECT_EQ(readUint16Le(d, 2), row.dataType) << std::hex << row.code;
    EXPECT_EQ(d[4], row.getSet) << std::hex << row.code;
    // Code, type and access take 5 bytes, then come the default and the current value in the
    // property's own width. For a 16-bit property the form is therefore at 5 + 2 * 2 = 9, the
    // number of choices at 10 and the first choice at 12.
    const int width = row.dataType == 0x0002 ? 1 : row.dataType == 0x0006 ? 4 : 2;
    EXPECT_EQ(d[5 + 2 * width], row.form) << std::hex << row.code;
  }
  // The bias is signed: -1000 is the first choice, written as 0xFC18.
  EXPECT_EQ(dataOf(kGetDevicePropDesc, {0x5010}).mid(12, 2), u16Bytes(0xFC18));
  // PC mode and priority mode take their writes.
  EXPECT_EQ(respond(kSetDevicePropValue, {0xD38C}, u16Bytes(1)), kOk);
  EXPECT_EQ(respond(kSetDevicePropValue, {0xD207}, u16Bytes(2)), kOk);
  // A property the body lost answers DevicePropNotSupported.
  EXPECT_EQ(camera->control("remove-prop 0x5010"), "ok");
  EXPECT_EQ(respond(kGetDevicePropDesc, {0x5010}), kDevicePropNotSupported);
}

TEST_F(MakeBody, FujifilmLiveViewFrameIsReadyAfterItsPollsAndConsumedByDelete) {
  startBody("fuji");
  // No capture is open yet, so there is no frame behind the live view handle.
  EXPECT_EQ(respond(kGetObjectInfo, {kFujiLiveViewHandle}), kInvalidObjectHandle);
  EXPECT_EQ(camera->control("fuji-frame-delay 2"), "ok");
  ASSERT_EQ(respond(kInitiateOpenCapture, {0, 0}), kOk);
  // Settings wait while the capture is open.
  EXPECT_EQ(respond(kSetDevicePropValue, {0x5007}, u16Bytes(800)), kDeviceBusy);
  // With a delay of 2 the third poll finds the frame. The second round is refused twice again,
  // which shows that the delete consumed the first frame and started the delay anew.
  for (int frame = 0; frame < 2; ++frame) {
    EXPECT_EQ(respond(kGetObjectInfo, {kFujiLiveViewHandle}), kInvalidObjectHandle);
    EXPECT_EQ(respond(kGetObjectInfo, {kFujiLiveViewHandle}), kInvalidObjectHandle);
    const QByteArray info = dataOf(kGetObjectInfo, {kFujiLiveViewHandle});
    ASSERT_GE(info.size(), 12);
    // ObjectInfo has the format at byte 4 and the object's size at byte 8.
    EXPECT_EQ(readUint16Le(info, 4), kFormatExifJpeg);
    const QByteArray jpeg = dataOf(kGetObject, {kFujiLiveViewHandle});
    EXPECT_EQ(static_cast<std::uint32_t>(jpeg.size()), readUint32Le(info, 8));
    EXPECT_EQ(QImage::fromData(jpeg, "JPEG").size(), QSize(1024, 680));
    EXPECT_EQ(respond(kDeleteObject, {kFujiLiveViewHandle, 0}), kOk);
  }
  ASSERT_EQ(respond(kTerminateOpenCapture, {0xFFFFFFFF}), kOk);
  // The same write was refused as busy above; ending the capture lets it through.
  EXPECT_EQ(respond(kSetDevicePropValue, {0x5007}, u16Bytes(800)), kOk);
}

// One record of the Sony all-properties data phase, read by its layout.
struct SonyRecord {
  std::uint16_t dataType = 0;
  std::uint8_t access = 0;
  std::uint8_t enabled = 0;
  // Not sign-extended, so a 16-bit -1 would read as 65535. It stays 0 for a text property, whose
  // value goes to `text`.
  std::int64_t current = 0;
  std::string text;
  std::uint8_t form = 0;
  // Filled for form 2 only, in the order the lists arrive.
  std::vector<std::vector<std::int64_t>> lists;
  // Minimum, maximum and step, for form 1 only.
  std::vector<std::int64_t> range;
};

// Reads a PTP string at `at` and moves `at` past it. A count byte is followed by that many 16-bit
// units, and the count includes the closing zero, which is left out of the result: "A" is stored
// as 2, 'A', 0. An empty string is a count of 0 and takes one byte.
std::string ptpString(const QByteArray& data, qsizetype& at) {
  const int count = static_cast<std::uint8_t>(data[at++]);
  std::u16string units;
  for (int i = 0; i < count; ++i, at += 2) {
    if (const std::uint16_t unit = readUint16Le(data, at)) units.push_back(static_cast<char16_t>(unit));
  }
  return QString::fromStdU16String(units).toStdString();
}

// Walks the table from front to back; the count is in the first 4 bytes and the records start at
// byte 8. Records carry no length, so one value read with the wrong width would shift everything
// after it. `end` returns where the walk stopped, and a caller compares it with the size of the
// data to detect this.
std::map<std::uint16_t, SonyRecord> sonyRecords(const QByteArray& data, qsizetype& end) {
  std::map<std::uint16_t, SonyRecord> records;
  const std::uint32_t count = readUint32Le(data, 0);
  qsizetype at = 8;
  const auto read = [&](std::uint16_t type) {
    std::int64_t v = 0;
    const int width = type == 0x0002 ? 1 : type == 0x0004 || type == 0x0003 ? 2 : type == 0x0008 ? 8 : 4;
    // Little-endian, built from the highest byte down: 90 01 00 00 becomes 0x190, which is 400.
    // Types not named above are read as 4 bytes.
    for (int i = width - 1; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(data[at + i]);
    at += width;
    return v;
  };
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint16_t code = readUint16Le(data, at);
    SonyRecord r;
    r.dataType = readUint16Le(data, at + 2);
    r.access = static_cast<std::uint8_t>(data[at + 4]);
    r.enabled = static_cast<std::uint8_t>(data[at + 5]);
    at += 6;
    // The default value comes first in both branches and is read only to get past it; the second
    // value is the current one.
    if (r.dataType == 0xFFFF) {
      ptpString(data, at);
      r.text = ptpString(data, at);
    } else {
      read(r.dataType);
      r.current = read(r.dataType);
    }
    r.form = static_cast<std::uint8_t>(data[at++]);
    if (r.form == 1) {
      for (int k = 0; k < 3; ++k) r.range.push_back(read(r.dataType));
    } else if (r.form == 2) {
      // Two lists follow each other, each with its own 16-bit count.
      for (int list = 0; list < 2; ++list) {
        const std::uint16_t n = readUint16Le(data, at);
        at += 2;
        std::vector<std::int64_t> values;
        for (std::uint16_t k = 0; k < n; ++k) values.push_back(read(r.dataType));
        r.lists.push_back(values);
      }
    }
    records[code] = r;
  }
  end = at;
  return records;
}

TEST_F(MakeBody, SonyConnectsInThreeSdioPhasesAndReadsEveryPropertyInOnePhase) {
  startBody("sony");
  // The extended device info is asked for between phases 2 and 3, and a phase 4 does not exist.
  for (std::uint32_t phase : {1u, 2u}) EXPECT_EQ(respond(kSdioConnect, {phase, 0, 0}), kOk);
  const QByteArray ext = dataOf(kSdioGetExtDeviceInfo, {300});
  ASSERT_GE(ext.size(), 6);
  EXPECT_EQ(readUint16Le(ext, 0), 300);
  EXPECT_EQ(respond(kSdioConnect, {3, 0, 0}), kOk);
  EXPECT_EQ(respond(kSdioConnect, {4, 0, 0}), kInvalidParameter);

  const QByteArray all = dataOf(kGetAllDevicePropData);
  qsizetype end = 0;
  const auto records = sonyRecords(all, end);
  EXPECT_EQ(end, all.size());
  EXPECT_EQ(records.size(), camera->properties().size());
  EXPECT_EQ(records.at(0xD21E).current, 400);
  EXPECT_EQ(records.at(0xD222).current, 0x11);
  EXPECT_EQ(records.at(0xD20D).current, 0x1007D);
  // 0x5010 is a signed 32-bit number; 0xD254 a 64-bit one.
  EXPECT_EQ(records.at(0x5010).dataType, 0x0005);
  // The value packs 10 above bit 32, 320 from bit 16 and 240 at the bottom; a reader that took
  // only 32 bits would lose the 10.
  EXPECT_EQ(records.at(0xD254).current, (std::int64_t{10} << 32) | (320 << 16) | 240);
  // Enumerations come as two lists, the second the longer.
  ASSERT_EQ(records.at(0xD21E).lists.size(), 2u);
  EXPECT_EQ(records.at(0xD21E).lists[0].size() + 1, records.at(0xD21E).lists[1].size());
  EXPECT_EQ(records.at(0xD24C).range, (std::vector<std::int64_t>{0, 100, 1}));
  EXPECT_EQ(records.at(0xD2E5).text, "FE 24-70mm F2.8 GM II");
  EXPECT_EQ(records.at(0xD2E5).enabled, 0);
  EXPECT_EQ(records.at(0x5007).access, 1);
  EXPECT_EQ(records.at(0x5007).enabled, 1);
}

TEST_F(MakeBody, SonyWritesWithControlAAndAnnouncesThePropertyChange) {
  startBody("sony");
  struct Row {
    std::uint16_t code;
    QByteArray value;
    std::uint16_t response;
  };
  // 800 is a choice of 0xD21E and 300 is not. The text property 0xD2E5 refuses the write as such,
  // although the data is not a string either.
  const std::vector<Row> rows = {
      {0xD21E, u32Bytes(800), kOk},
      {0xD21E, u32Bytes(300), kInvalidDevicePropValue},
      {0xD2E5, u16Bytes(1), kAccessDenied},
      {0xD999, u16Bytes(1), kDevicePropNotSupported},
  };
  for (const Row& row : rows) EXPECT_EQ(respond(kSetControlDeviceA, {row.code}, row.value), row.response);
  EXPECT_EQ(camera->property(0xD21E)->current, 800);
  const auto event = host->nextEvent();
  ASSERT_TRUE(event);
  EXPECT_EQ(event->first, kSonyDevicePropChangedEvent);
  // Dials move by one allowed value a step, never past the ends.
  EXPECT_EQ(respond(kSetControlDeviceB, {0xD20D}, QByteArray(1, '\x01')), kOk);
  EXPECT_EQ(camera->property(0xD20D)->current, 0x100FA);
  // The step is a signed byte: 0xFF is -1 and moves one choice down, while 0x7F asks for 127
  // choices up and ends at the last one, 12800.
  EXPECT_EQ(respond(kSetControlDeviceB, {0x5007}, QByteArray(1, '\xFF')), kOk);
  EXPECT_EQ(camera->property(0x5007)->current, 350);
  EXPECT_EQ(respond(kSetControlDeviceB, {0xD21E}, QByteArray(1, '\x7F')), kOk);
  EXPECT_EQ(camera->property(0xD21E)->current, 12800);
}

TEST_F(MakeBody, SonyMovesItsFocusByTheSignedNearFarStepsOnlyInManualFocus) {
  startBody("sony");
  // Starts in AF-S at focus position 50.
  EXPECT_EQ(respond(kSetControlDeviceB, {0xD2D1}, u16Bytes(7)), kAccessDenied);
  // A value of 1 selects manual focus. The step refused before it must not have moved the lens, or
  // the first row would not arrive at 57.
  EXPECT_EQ(respond(kSetControlDeviceA, {0x500A}, u16Bytes(1)), kOk);
  struct Row {
    std::int16_t steps;
    std::int64_t position;
  };
  // The rows build on each other from 50: 57, 54, 55, and then -100 and 127 stop at the ends of
  // the range, 0 and 100.
  const std::vector<Row> rows = {{7, 57}, {-3, 54}, {1, 55}, {-100, 0}, {127, 100}};
  for (const Row& row : rows) {
    EXPECT_EQ(respond(kSetControlDeviceB, {0xD2D1}, u16Bytes(static_cast<std::uint16_t>(row.steps))), kOk);
    EXPECT_EQ(camera->property(0xD24C)->current, row.position) << row.steps;
  }
  EXPECT_EQ(respond(kSetControlDeviceB, {0xD2D1}, QByteArray(1, '\x01')), kInvalidDevicePropFormat);
  // The log has the steps as they were asked for, so -100 although the focus moved by only 55, and
  // leaves out both refused writes.
  EXPECT_EQ(camera->control("sony-focus-steps"), "ok 7,-3,1,-100,127");
}

TEST_F(MakeBody, SonyHoldsEachCaptureForTheHostAndHandsItOverOldestFirst) {
  startBody("sony");
  EXPECT_EQ(camera->control("sony-raw-jpeg 1"), "ok");
  // A value of 2 presses a button and 1 lets it go. 0xD2C1 locks the focus, seen in 0xD213, and
  // stays down around the press of 0xD2C2 that takes the picture.
  EXPECT_EQ(respond(kSetControlDeviceB, {0xD2C1}, u16Bytes(2)), kOk);
  EXPECT_EQ(camera->property(0xD213)->current, 2);
  EXPECT_EQ(respond(kSetControlDeviceB, {0xD2C2}, u16Bytes(2)), kOk);
  EXPECT_EQ(respond(kSetControlDeviceB, {0xD2C2}, u16Bytes(1)), kOk);
  EXPECT_EQ(respond(kSetControlDeviceB, {0xD2C1}, u16Bytes(1)), kOk);
  std::vector<std::uint16_t> events;
  std::vector<std::uint32_t> added;
  while (events.size() < 5) {
    const auto event = host->nextEvent();
    ASSERT_TRUE(event);
    events.push_back(event->first);
    if (event->first == kSonyObjectAddedEvent) added.push_back(event->second.at(0));
  }
  // AF lock, the capture, two objects (RAW and JPEG), the held count.
  EXPECT_EQ(events, (std::vector<std::uint16_t>{kSonyDevicePropChangedEvent, kSonyCapturedEvent, kSonyObjectAddedEvent,
                                                kSonyObjectAddedEvent, kSonyDevicePropChangedEvent}));
  EXPECT_EQ(added, (std::vector<std::uint32_t>{kSonyHeldStillHandle, kSonyHeldStillHandle}));
  // Both objects wait for the host: the count of 2 stands beside the bit 0x8000, and the property
  // falls to 0 once both are fetched.
  EXPECT_EQ(camera->property(0xD215)->current, 0x8002);

  // Both objects share one handle, which stands for the oldest still waiting. GetObjectInfo leaves
  // it in place and GetObject removes it, so each info must be read before its object, and the
  // second info describes the JPEG.
  const QByteArray rawInfo = dataOf(kGetObjectInfo, {kSonyHeldStillHandle});
  EXPECT_EQ(readUint16Le(rawInfo, 4), kFormatSonyRaw);
  const QByteArray raw = dataOf(kGetObject, {kSonyHeldStillHandle});
  const QByteArray jpegInfo = dataOf(kGetObjectInfo, {kSonyHeldStillHandle});
  EXPECT_EQ(readUint16Le(jpegInfo, 4), kFormatExifJpeg);
  // The file name starts at byte 52 with a count byte, then 16-bit units. The count and the first
  // nine units are compared, so the two objects of one capture must share their name.
  EXPECT_EQ(rawInfo.mid(52, 1 + 2 * 9), jpegInfo.mid(52, 1 + 2 * 9).replace(QByteArray("J\0P\0G", 5), QByteArray("A\0R\0W", 5)));
  const QByteArray jpeg = dataOf(kGetObject, {kSonyHeldStillHandle});
  EXPECT_TRUE(raw.contains(jpeg));
  EXPECT_EQ(QImage::fromData(jpeg, "JPEG").size(), QSize(640, 426));
  EXPECT_EQ(camera->property(0xD215)->current, 0);
  EXPECT_EQ(respond(kGetObjectInfo, {kSonyHeldStillHandle}), kInvalidObjectHandle);
}

TEST_F(MakeBody, SonyBodiesDifferInCaptureEventsStoreAndBursts) {
  startBody("sony");
  // The model takes effect in the open session: this one does not list the captured event, and the
  // events read below have none either.
  camera->identity().model = "ILCE-7RM3A";
  EXPECT_FALSE(dataOf(kGetDeviceInfo).contains(u16Bytes(kSonyCapturedEvent)));
  EXPECT_EQ(camera->control("sony-burst 2"), "ok");
  EXPECT_EQ(camera->control("sony-store-hidden 1"), "ok");
  EXPECT_EQ(respond(kSetControlDeviceB, {0xD2C2}, u16Bytes(2)), kOk);
  std::vector<std::uint16_t> events;
  // A burst of two announces each frame, but the property change comes once, after both.
  for (int i = 0; i < 3; ++i) {
    const auto event = host->nextEvent();
    ASSERT_TRUE(event);
    events.push_back(event->first);
  }
  EXPECT_EQ(events, (std::vector<std::uint16_t>{kSonyObjectAddedEvent, kSonyObjectAddedEvent, kSonyDevicePropChangedEvent}));
  EXPECT_EQ(respond(kGetObjectHandles, {0xFFFFFFFF, 0, 0}), kStoreNotAvailable);
  // Saved to the card only: nothing is held.
  EXPECT_EQ(camera->control("prop 0xD222 0x10"), "ok");
  EXPECT_EQ(camera->control("sony-corrupt-next"), "ok");
  EXPECT_EQ(camera->control("held"), "ok 2");
}

TEST_F(MakeBody, ASonyContinuousBracketDriveShootsItsCountOnOnePress) {
  startBody("sony");
  // Nothing fetches the stills, so the held number adds up over the cases: 5, then 3 more make 8,
  // then one for each of the last two presses.
  const struct {
    const char* drive;
    const char* held;
  } cases[] = {
      {"0x40511", "ok 5"},  // continuous bracket, 5 shots
      {"0x48337", "ok 8"},  // continuous bracket, 3 shots
      {"0x50511", "ok 9"},  // another bracket family: one frame a press
      {"1", "ok 10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drive);
    EXPECT_EQ(camera->control(std::string("prop 0x5013 ") + c.drive), "ok");
    EXPECT_EQ(respond(kSetControlDeviceB, {0xD2C2}, u16Bytes(2)), kOk);
    EXPECT_EQ(respond(kSetControlDeviceB, {0xD2C2}, u16Bytes(1)), kOk);
    EXPECT_EQ(camera->control("held"), c.held);
  }
}

TEST_F(MakeBody, ASonyBodyHoldingItsCapturesReportsThemWhenDelivered) {
  startBody("sony");
  EXPECT_EQ(camera->control("sony-hold-captures 1"), "ok");
  for (int press = 0; press < 2; ++press) {
    EXPECT_EQ(respond(kSetControlDeviceB, {0xD2C2}, u16Bytes(2)), kOk);
    EXPECT_EQ(respond(kSetControlDeviceB, {0xD2C2}, u16Bytes(1)), kOk);
  }
  // Captures kept back by the body do not count as held for the host until they are delivered.
  EXPECT_EQ(camera->control("held"), "ok 0");
  EXPECT_EQ(camera->control("sony-deliver-captures"), "ok");
  EXPECT_EQ(camera->control("held"), "ok 2");
  EXPECT_EQ(camera->control("sony-deliver-captures"), "ok");
  EXPECT_EQ(camera->control("held"), "ok 2") << "each press is delivered once";
}

TEST_F(MakeBody, SonyLiveViewFrameCarriesItsJpegAtTheOffsetItNames) {
  startBody("sony");
  EXPECT_EQ(camera->control("liveview 640 400"), "ok");
  const QByteArray frame = dataOf(kGetObject, {kSonyLiveViewHandle});
  ASSERT_GE(frame.size(), 16);
  // The frame begins with the offset and the size of its JPEG. The picture is cut out by these and
  // not at a fixed place, and their sum must be the length of the frame, so nothing follows the
  // JPEG.
  const std::uint32_t offset = readUint32Le(frame, 0);
  const std::uint32_t size = readUint32Le(frame, 4);
  EXPECT_EQ(offset + size, static_cast<std::uint32_t>(frame.size()));
  EXPECT_EQ(QImage::fromData(frame.mid(offset, size), "JPEG").size(), QSize(640, 400));
}

}  // namespace
}  // namespace orvane::testing::devices
