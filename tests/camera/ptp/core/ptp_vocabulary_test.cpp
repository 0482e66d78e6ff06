/*
 * Checks the names given to operation, event and response codes against tables written out here,
 * so a renamed or dropped entry shows up as a mismatch. Operations and events are looked up by
 * brand and code: standard codes read the same whatever the brand, vendor codes only under a brand
 * that has them. Responses take the code alone. A code without a name falls back to its
 * hexadecimal text, and events put "unknown" before it. ptpHex makes that text, so its own test
 * comes first and the others build their expectations on it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "camera/ptp/core/ptp_vocabulary.h"

namespace orvane::camera {
namespace {

// One expected row: the code as a number and the exact text the lookup must give for it.
struct Named {
  std::uint16_t code;
  const char* name;
};

// The list has gaps, such as 0x1010 to 0x1013 and 0x1017, and the last of these is used below to
// check the fallback.
const std::vector<Named> kStandardOperations = {
    {0x1001, "GetDeviceInfo"},     {0x1002, "OpenSession"},        {0x1003, "CloseSession"},
    {0x1004, "GetStorageIDs"},     {0x1005, "GetStorageInfo"},     {0x1006, "GetNumObjects"},
    {0x1007, "GetObjectHandles"},  {0x1008, "GetObjectInfo"},      {0x1009, "GetObject"},
    {0x100A, "GetThumb"},          {0x100B, "DeleteObject"},       {0x100C, "SendObjectInfo"},
    {0x100D, "SendObject"},        {0x100E, "InitiateCapture"},    {0x100F, "FormatStore"},
    {0x1014, "GetDevicePropDesc"}, {0x1015, "GetDevicePropValue"}, {0x1016, "SetDevicePropValue"},
    {0x1018, "TerminateOpenCapture"}, {0x101B, "GetPartialObject"}, {0x101C, "InitiateOpenCapture"},
};

// Rows that hold for one brand; under the other brands the same codes must come out unnamed, apart
// from 0x9207.
struct VendorTable {
  CameraBrand brand;
  std::vector<Named> rows;
};

const std::vector<VendorTable> kVendorOperations = {
    {CameraBrand::sony,
     {{0x9201, "SDIOConnect"},
      {0x9202, "SDIOGetExtDeviceInfo"},
      {0x9205, "SetControlDeviceA"},
      {0x9207, "SetControlDeviceB"},
      {0x9209, "GetAllDevicePropData"},
      {0x9211, "GetPartialLargeObject"}}},
    {CameraBrand::canon,
     {{0x9101, "EOS_GetStorageIDs"},
      {0x9107, "EOS_GetObject"},
      {0x9110, "EOS_SetDevicePropValueEx"},
      {0x9114, "EOS_SetRemoteMode"},
      {0x9115, "EOS_SetEventMode"},
      {0x9116, "EOS_GetEvent"},
      {0x9128, "EOS_RemoteReleaseOn"},
      {0x9129, "EOS_RemoteReleaseOff"},
      {0x9153, "EOS_GetViewFinderData"}}},
    {CameraBrand::nikon,
     {{0x90C0, "InitiateCaptureRecInSdram"}, {0x9207, "InitiateCaptureRecInMedia"}, {0x9801, "GetVendorPropCodes"}}},
    {CameraBrand::fuji,
     {{0x9020, "FujiInitiateMovieCapture"},
      {0x9021, "FujiTerminateMovieCapture"},
      {0x9022, "FujiGetCapturePreview"},
      {0x9026, "FujiSetFocusPoint"},
      {0x9027, "FujiResetFocusPoint"}}},
};

const std::vector<Named> kStandardEvents = {
    {0x4002, "ObjectAdded"}, {0x4003, "ObjectRemoved"}, {0x4006, "DevicePropChanged"}, {0x400D, "CaptureComplete"}};

// Nikon and Fuji have no rows here, so the test below expects Sony's and Canon's codes to be
// unknown under them.
const std::vector<VendorTable> kVendorEvents = {
    {CameraBrand::sony,
     {{0xC201, "Sony_ObjectAdded"},
      {0xC202, "Sony_ObjectRemoved"},
      {0xC203, "Sony_DevicePropChanged"},
      {0xC206, "Sony_CapturedEvent"}}},
    {CameraBrand::canon,
     {{0xC181, "EOS_ObjectAddedEx"},
      {0xC189, "EOS_PropValueChanged"},
      {0xC18A, "EOS_AvailListChanged"},
      {0xC18B, "EOS_CameraStatusChanged"},
      {0xC1A5, "EOS_OLCInfoChanged"},
      {0xC1A7, "EOS_ObjectAddedEx64"}}},
};

// The 0xA000 codes sit in the same table as the standard ones, since a response is named without
// knowing the brand: 0xA101 reads SonyNotReady whatever camera sent it.
const std::vector<Named> kResponses = {
    {0x2001, "OK"},
    {0x2002, "GeneralError"},
    {0x2003, "SessionNotOpen"},
    {0x2005, "OperationNotSupported"},
    {0x2006, "ParameterNotSupported"},
    {0x2007, "IncompleteTransfer"},
    {0x2008, "InvalidStorageID"},
    {0x2009, "InvalidObjectHandle"},
    {0x200A, "DevicePropNotSupported"},
    {0x200B, "InvalidObjectFormatCode"},
    {0x200F, "AccessDenied"},
    {0x2010, "NoThumbnailPresent"},
    {0x2013, "StoreNotAvailable"},
    {0x2019, "DeviceBusy"},
    {0x201B, "InvalidDevicePropFormat"},
    {0x201C, "InvalidDevicePropValue"},
    {0x201D, "InvalidParameter"},
    {0x201E, "SessionAlreadyOpen"},
    {0x201F, "TransactionCancelled"},
    {0xA004, "InvalidStatus"},
    {0xA00C, "StepEnd"},
    {0xA00E, "StepTooSmall"},
    {0xA101, "SonyNotReady"},
    {0xA102, "CanonEvfNotReady"},
};

// Includes no brand at all, the state in which a lookup has only the standard tables to go by.
const std::vector<std::optional<CameraBrand>> kEveryBrand = {
    std::nullopt,     CameraBrand::sony,      CameraBrand::nikon,  CameraBrand::canon,
    CameraBrand::fuji, CameraBrand::panasonic, CameraBrand::olympus};

TEST(PtpVocabulary, HexadecimalIsLowercaseWithoutLeadingZeros) {
  EXPECT_EQ(ptpHex(0), "0x0");
  EXPECT_EQ(ptpHex(0x1001), "0x1001");
  EXPECT_EQ(ptpHex(0xD21A), "0xd21a");
  // Leading zeros in the source do not reach the function; 0x00000F is 15 and must print one
  // digit.
  EXPECT_EQ(ptpHex(0x00000F), "0xf");
  EXPECT_EQ(ptpHex(0xFFFFFFFF), "0xffffffff");
}

TEST(PtpVocabulary, StandardOperationsKeepTheirNamesForEveryBrand) {
  for (const auto& brand : kEveryBrand) {
    for (const Named& row : kStandardOperations) {
      EXPECT_EQ(ptpOperationName(brand, row.code), row.name) << ptpHex(row.code);
      EXPECT_EQ(formatOperationCode(brand, row.code), std::string(row.name) + "(" + ptpHex(row.code) + ")");
    }
  }
  EXPECT_EQ(formatOperationCode(std::nullopt, 0x1001), "GetDeviceInfo(0x1001)");
}

TEST(PtpVocabulary, VendorOperationsAreNamedOnlyForTheirBrand) {
  for (const VendorTable& table : kVendorOperations) {
    for (const Named& row : table.rows) {
      EXPECT_EQ(ptpOperationName(table.brand, row.code), row.name) << ptpHex(row.code);
      for (const auto& other : kEveryBrand) {
        // The table's own brand was checked just above, so only the foreign ones are left.
        if (other == table.brand) continue;
        // 0x9207 is the one code two vendors name.
        if (row.code == 0x9207 && (other == CameraBrand::sony || other == CameraBrand::nikon)) continue;
        // With no name both functions give the bare code, 0x9201 and not 0x9201(0x9201).
        EXPECT_EQ(ptpOperationName(other, row.code), ptpHex(row.code)) << ptpHex(row.code);
        EXPECT_EQ(formatOperationCode(other, row.code), ptpHex(row.code));
      }
    }
  }
  // The loop above skips Sony and Nikon against each other for 0x9207, so its two meanings are
  // pinned here, along with cases that have neither.
  EXPECT_EQ(ptpOperationName(CameraBrand::sony, 0x9207), "SetControlDeviceB");
  EXPECT_EQ(ptpOperationName(CameraBrand::nikon, 0x9207), "InitiateCaptureRecInMedia");
  EXPECT_EQ(ptpOperationName(CameraBrand::canon, 0x9207), "0x9207");
  EXPECT_EQ(ptpOperationName(std::nullopt, 0x9207), "0x9207");
  EXPECT_EQ(ptpOperationName(CameraBrand::sony, 0x1017), "0x1017") << "a gap in the standard table";
}

TEST(PtpVocabulary, EventsNameStandardThenSonyOrCanon) {
  for (const auto& brand : kEveryBrand) {
    for (const Named& row : kStandardEvents) {
      EXPECT_EQ(ptpEventName(brand, row.code), row.name);
      EXPECT_EQ(formatEventCode(brand, row.code), std::string(row.name) + "(" + ptpHex(row.code) + ")");
    }
  }
  for (const VendorTable& table : kVendorEvents) {
    for (const Named& row : table.rows) {
      EXPECT_EQ(ptpEventName(table.brand, row.code), row.name);
      for (const auto& other : kEveryBrand) {
        if (other == table.brand) continue;
        // Unlike an unnamed operation, an event is marked as unknown, so 0xC201 under Canon reads
        // "unknown 0xc201".
        EXPECT_EQ(ptpEventName(other, row.code), "unknown " + ptpHex(row.code));
        EXPECT_EQ(formatEventCode(other, row.code), "unknown " + ptpHex(row.code));
      }
    }
  }
  EXPECT_EQ(ptpEventName(CameraBrand::fuji, 0x4001), "unknown 0x4001");
}

TEST(PtpVocabulary, ResponsesHaveOneTableForEveryBrand) {
  for (const Named& row : kResponses) EXPECT_EQ(ptpResponseName(row.code), row.name) << ptpHex(row.code);
  // These lie in the gaps and past the ends of the table: 0x2004 between 0x2003 and 0x2005, 0x2020
  // after 0x201F, 0xA103 after 0xA102.
  for (const std::uint16_t unnamed : {0x2000, 0x2004, 0x200C, 0x2011, 0x2020, 0xA001, 0xA103}) {
    EXPECT_EQ(ptpResponseName(unnamed), ptpHex(unnamed));
  }
}

}  // namespace
}  // namespace orvane::camera
