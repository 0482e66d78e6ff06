/*
 * Turns 16-bit PTP operation, event and response codes into readable text, such as the lines of
 * the wire log's failure summary. Operations and events go through operationName and eventName,
 * which try the standard table first and then the table of the given brand; responses have a
 * single table. Each search ends in lookUp, where null means that no name was found, and the
 * public functions then decide how a hit and a miss are written. The tables are built on first use
 * and not changed afterwards, and the names are string literals, so the pointers passed around
 * stay valid for the life of the process.
 */
#include "camera/ptp/core/ptp_vocabulary.h"

#include <map>

namespace orvane::camera {

namespace {

using NameTable = std::map<std::uint16_t, const char*>;

// A local static is filled when the function is first called, so even a caller running during
// static initialisation gets a complete table.
const NameTable& standardOperations() {
  static const NameTable table{
      {0x1001, "GetDeviceInfo"},     {0x1002, "OpenSession"},          {0x1003, "CloseSession"},
      {0x1004, "GetStorageIDs"},     {0x1005, "GetStorageInfo"},       {0x1006, "GetNumObjects"},
      {0x1007, "GetObjectHandles"},  {0x1008, "GetObjectInfo"},        {0x1009, "GetObject"},
      {0x100A, "GetThumb"},          {0x100B, "DeleteObject"},         {0x100C, "SendObjectInfo"},
      {0x100D, "SendObject"},        {0x100E, "InitiateCapture"},      {0x100F, "FormatStore"},
      {0x1014, "GetDevicePropDesc"}, {0x1015, "GetDevicePropValue"},   {0x1016, "SetDevicePropValue"},
      {0x1018, "TerminateOpenCapture"}, {0x101B, "GetPartialObject"}, {0x101C, "InitiateOpenCapture"},
  };
  return table;
}

// The brand is needed because vendor codes overlap: 0x9207 is SetControlDeviceB in the sony table
// but InitiateCaptureRecInMedia in the nikon one. Null stands for a brand without a table, and
// lookUp accepts it.
const NameTable* vendorOperations(std::optional<CameraBrand> brand) {
  static const NameTable sony{
      {0x9201, "SDIOConnect"},       {0x9202, "SDIOGetExtDeviceInfo"}, {0x9205, "SetControlDeviceA"},
      {0x9207, "SetControlDeviceB"}, {0x9209, "GetAllDevicePropData"}, {0x9211, "GetPartialLargeObject"},
  };
  static const NameTable canon{
      {0x9101, "EOS_GetStorageIDs"},   {0x9107, "EOS_GetObject"},        {0x9110, "EOS_SetDevicePropValueEx"},
      {0x9114, "EOS_SetRemoteMode"},   {0x9115, "EOS_SetEventMode"},     {0x9116, "EOS_GetEvent"},
      {0x9128, "EOS_RemoteReleaseOn"}, {0x9129, "EOS_RemoteReleaseOff"}, {0x9153, "EOS_GetViewFinderData"},
  };
  static const NameTable nikon{
      {0x90C0, "InitiateCaptureRecInSdram"}, {0x9207, "InitiateCaptureRecInMedia"}, {0x9801, "GetVendorPropCodes"},
  };
  static const NameTable fuji{
      {0x9020, "FujiInitiateMovieCapture"}, {0x9021, "FujiTerminateMovieCapture"},
      {0x9022, "FujiGetCapturePreview"},    {0x9026, "FujiSetFocusPoint"},
      {0x9027, "FujiResetFocusPoint"},
  };
  // Must come before the switch, since dereferencing an empty optional is undefined.
  if (!brand) return nullptr;
  switch (*brand) {
    case CameraBrand::sony:
      return &sony;
    case CameraBrand::canon:
      return &canon;
    case CameraBrand::nikon:
      return &nikon;
    case CameraBrand::fuji:
      return &fuji;
    // These brands are listed instead of being left to a default label, so a compiler with switch
    // warnings enabled can report an enumerator that has no case.
    case CameraBrand::panasonic:
    case CameraBrand::olympus:
      break;
  }
  return nullptr;
}

const NameTable& standardEvents() {
  static const NameTable table{
      {0x4002, "ObjectAdded"}, {0x4003, "ObjectRemoved"}, {0x4006, "DevicePropChanged"}, {0x400D, "CaptureComplete"},
  };
  return table;
}

const NameTable* vendorEvents(std::optional<CameraBrand> brand) {
  static const NameTable sony{
      {0xC201, "Sony_ObjectAdded"}, {0xC202, "Sony_ObjectRemoved"},
      {0xC203, "Sony_DevicePropChanged"}, {0xC206, "Sony_CapturedEvent"},
  };
  static const NameTable canon{
      {0xC181, "EOS_ObjectAddedEx"},       {0xC189, "EOS_PropValueChanged"}, {0xC18A, "EOS_AvailListChanged"},
      {0xC18B, "EOS_CameraStatusChanged"}, {0xC1A5, "EOS_OLCInfoChanged"},   {0xC1A7, "EOS_ObjectAddedEx64"},
  };
  // An empty optional compares unequal to every brand, so a missing brand falls through to null
  // without a check of its own.
  if (brand == CameraBrand::sony) return &sony;
  if (brand == CameraBrand::canon) return &canon;
  return nullptr;
}

// No brand is asked for here, so vendor codes such as 0xA101 and 0xA102 share the map with the
// standard ones. The map keeps one name per code; a code that meant different things to two brands
// could not be told apart in it.
const NameTable& responses() {
  static const NameTable table{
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
  return table;
}

const char* lookUp(const NameTable* table, std::uint16_t code) {
  if (!table) return nullptr;
  const auto found = table->find(code);
  return found == table->end() ? nullptr : found->second;
}

const char* operationName(std::optional<CameraBrand> brand, std::uint16_t code) {
  // A standard name wins over a vendor name, so a vendor entry that reused a standard code would
  // never be reached.
  if (const char* name = lookUp(&standardOperations(), code)) return name;
  return lookUp(vendorOperations(brand), code);
}

const char* eventName(std::optional<CameraBrand> brand, std::uint16_t code) {
  if (const char* name = lookUp(&standardEvents(), code)) return name;
  return lookUp(vendorEvents(brand), code);
}

}  // namespace

// Takes the lowest four bits each round and puts their digit in front: 0xD21A yields a, 1, 2, d
// and ends as "0xd21a". The loop tests at its end so that zero still gets one digit, "0x0".
std::string ptpHex(std::uint64_t value) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  do {
    text.insert(text.begin(), digits[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  return "0x" + text;
}

std::string ptpOperationName(std::optional<CameraBrand> brand, std::uint16_t code) {
  const char* name = operationName(brand, code);
  return name ? std::string(name) : ptpHex(code);
}

std::string ptpEventName(std::optional<CameraBrand> brand, std::uint16_t code) {
  const char* name = eventName(brand, code);
  return name ? std::string(name) : "unknown " + ptpHex(code);
}

std::string ptpResponseName(std::uint16_t code) {
  const char* name = lookUp(&responses(), code);
  return name ? std::string(name) : ptpHex(code);
}

// With nikon, 0x9207 gives "InitiateCaptureRecInMedia(0x9207)"; with no brand it gives just
// "0x9207".
std::string formatOperationCode(std::optional<CameraBrand> brand, std::uint16_t code) {
  const char* name = operationName(brand, code);
  return name ? std::string(name) + "(" + ptpHex(code) + ")" : ptpHex(code);
}

// 0x4002 gives "ObjectAdded(0x4002)" for any brand, while 0xC201 is named for sony and reads
// "unknown 0xc201" for canon.
std::string formatEventCode(std::optional<CameraBrand> brand, std::uint16_t code) {
  const char* name = eventName(brand, code);
  return name ? std::string(name) + "(" + ptpHex(code) + ")" : "unknown " + ptpHex(code);
}

}  // namespace orvane::camera
