#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "camera/core/camera_brand.h"

namespace orvane::camera {

// Standard operation codes.
inline constexpr std::uint16_t kPtpGetDeviceInfo = 0x1001;
inline constexpr std::uint16_t kPtpOpenSession = 0x1002;
inline constexpr std::uint16_t kPtpCloseSession = 0x1003;
inline constexpr std::uint16_t kPtpGetStorageIds = 0x1004;
inline constexpr std::uint16_t kPtpGetObjectHandles = 0x1007;
inline constexpr std::uint16_t kPtpGetObjectInfo = 0x1008;
inline constexpr std::uint16_t kPtpGetObject = 0x1009;
inline constexpr std::uint16_t kPtpGetThumb = 0x100A;
inline constexpr std::uint16_t kPtpDeleteObject = 0x100B;
inline constexpr std::uint16_t kPtpInitiateCapture = 0x100E;
inline constexpr std::uint16_t kPtpGetDevicePropDesc = 0x1014;
inline constexpr std::uint16_t kPtpGetDevicePropValue = 0x1015;
inline constexpr std::uint16_t kPtpSetDevicePropValue = 0x1016;
inline constexpr std::uint16_t kPtpTerminateOpenCapture = 0x1018;
inline constexpr std::uint16_t kPtpInitiateOpenCapture = 0x101C;

// Standard response codes.
inline constexpr std::uint16_t kPtpOk = 0x2001;
inline constexpr std::uint16_t kPtpGeneralError = 0x2002;
inline constexpr std::uint16_t kPtpSessionNotOpen = 0x2003;
inline constexpr std::uint16_t kPtpOperationNotSupported = 0x2005;
inline constexpr std::uint16_t kPtpInvalidStorageId = 0x2008;
inline constexpr std::uint16_t kPtpInvalidObjectHandle = 0x2009;
inline constexpr std::uint16_t kPtpStoreNotAvailable = 0x2013;
inline constexpr std::uint16_t kPtpDeviceBusy = 0x2019;
inline constexpr std::uint16_t kPtpSessionAlreadyOpen = 0x201E;

// "0x" and the value in lowercase hexadecimal without leading zeros: the one
// way camera texts write codes (0xD21A reads 0xd21a).
std::string ptpHex(std::uint64_t value);

// The name of an operation: the standard table first, then the brand's own
// (sony, canon, nikon, fuji; none and the other brands have none); an unnamed
// code reads as ptpHex.
std::string ptpOperationName(std::optional<CameraBrand> brand, std::uint16_t code);
// The name of an event: standard first, then sony or canon; an unnamed code
// reads "unknown 0x…".
std::string ptpEventName(std::optional<CameraBrand> brand, std::uint16_t code);
// The name of a response code, one table for every brand; unnamed: ptpHex.
std::string ptpResponseName(std::uint16_t code);

// The name followed by "(0x…)" (GetDeviceInfo(0x1001)); an unnamed code as
// its bare hexadecimal form.
std::string formatOperationCode(std::optional<CameraBrand> brand, std::uint16_t code);
// The name followed by "(0x…)"; an unnamed code as "unknown 0x…".
std::string formatEventCode(std::optional<CameraBrand> brand, std::uint16_t code);

}  // namespace orvane::camera
