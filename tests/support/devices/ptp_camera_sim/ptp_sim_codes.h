/*
 * Gives the simulated bodies one shared set of numbers, all compile-time constants without state.
 * The width of a constant follows the field it goes into: 16 bits for operations, responses,
 * standard and Sony events and object formats, 32 bits for PTP/IP packet types, object handles and
 * the types of Canon event records. The same number can mean different things in different groups,
 * so a code makes sense only beside the field it was read from: 1 is both kInitCommandRequest and
 * kCommandBlock.
 */
#pragma once

#include <cstdint>

// The codes a simulated camera speaks: standard PTP operations, responses,
// events and object formats, the PTP/IP packet types, and the vendor
// operations and events of the makes it imitates.
namespace orvane::testing::devices::ptp_sim {

// Standard operations.
inline constexpr std::uint16_t kGetDeviceInfo = 0x1001;
inline constexpr std::uint16_t kOpenSession = 0x1002;
inline constexpr std::uint16_t kCloseSession = 0x1003;
inline constexpr std::uint16_t kGetStorageIds = 0x1004;
inline constexpr std::uint16_t kGetStorageInfo = 0x1005;
inline constexpr std::uint16_t kGetNumObjects = 0x1006;
inline constexpr std::uint16_t kGetObjectHandles = 0x1007;
inline constexpr std::uint16_t kGetObjectInfo = 0x1008;
inline constexpr std::uint16_t kGetObject = 0x1009;
inline constexpr std::uint16_t kGetThumb = 0x100A;
inline constexpr std::uint16_t kDeleteObject = 0x100B;
inline constexpr std::uint16_t kInitiateCapture = 0x100E;
inline constexpr std::uint16_t kGetDevicePropDesc = 0x1014;
inline constexpr std::uint16_t kGetDevicePropValue = 0x1015;
inline constexpr std::uint16_t kSetDevicePropValue = 0x1016;
inline constexpr std::uint16_t kTerminateOpenCapture = 0x1018;
inline constexpr std::uint16_t kInitiateOpenCapture = 0x101C;

// Responses.
inline constexpr std::uint16_t kOk = 0x2001;
inline constexpr std::uint16_t kSessionNotOpen = 0x2003;
inline constexpr std::uint16_t kOperationNotSupported = 0x2005;
// The Sony body answers this when either SetControlDevice operation comes without a data phase.
// For operation B, a data phase that is there but empty gets kInvalidDevicePropFormat instead.
inline constexpr std::uint16_t kIncompleteTransfer = 0x2007;
inline constexpr std::uint16_t kInvalidStorageId = 0x2008;
inline constexpr std::uint16_t kInvalidObjectHandle = 0x2009;
inline constexpr std::uint16_t kDevicePropNotSupported = 0x200A;
inline constexpr std::uint16_t kAccessDenied = 0x200F;
inline constexpr std::uint16_t kNoThumbnailPresent = 0x2010;
inline constexpr std::uint16_t kStoreNotAvailable = 0x2013;
inline constexpr std::uint16_t kDeviceBusy = 0x2019;
inline constexpr std::uint16_t kInvalidDevicePropFormat = 0x201B;
// Differs from kInvalidDevicePropFormat in that the bytes did decode: the Sony body answers this
// for a readable value that is not in the property's enumeration.
inline constexpr std::uint16_t kInvalidDevicePropValue = 0x201C;
inline constexpr std::uint16_t kInvalidParameter = 0x201D;
inline constexpr std::uint16_t kSessionAlreadyOpen = 0x201E;
inline constexpr std::uint16_t kCanonEvfNotReady = 0xA102;

// Standard events.
inline constexpr std::uint16_t kObjectAddedEvent = 0x4002;
inline constexpr std::uint16_t kDevicePropChangedEvent = 0x4006;
inline constexpr std::uint16_t kCaptureCompleteEvent = 0x400D;

// Object formats.
inline constexpr std::uint16_t kFormatExifJpeg = 0x3801;
inline constexpr std::uint16_t kFormatSonyRaw = 0xB101;

// The one storage every simulated body has.
inline constexpr std::uint32_t kStorageId = 0x00010001;

// PTP/IP packet types.
inline constexpr std::uint32_t kInitCommandRequest = 1;
inline constexpr std::uint32_t kInitCommandAck = 2;
inline constexpr std::uint32_t kInitEventRequest = 3;
inline constexpr std::uint32_t kInitEventAck = 4;
inline constexpr std::uint32_t kInitFail = 5;
inline constexpr std::uint32_t kOperationRequest = 6;
inline constexpr std::uint32_t kOperationResponse = 7;
inline constexpr std::uint32_t kEventPacket = 8;
inline constexpr std::uint32_t kStartData = 9;
// With the PtpIpServer chunk of 1 << 20 bytes, a data phase of 2.5 MiB goes out as two of these
// and an EndData with the last 0.5 MiB. kCancelPacket lies between this and kEndData, so a test
// for data packets has to name the types and not compare against a range.
inline constexpr std::uint32_t kDataPacket = 10;
inline constexpr std::uint32_t kCancelPacket = 11;
inline constexpr std::uint32_t kEndData = 12;
inline constexpr std::uint32_t kProbeRequest = 13;
inline constexpr std::uint32_t kProbeResponse = 14;
// The data phase word of an operation request: 2 announces a data-out phase.
inline constexpr std::uint32_t kDataPhaseOut = 2;
inline constexpr std::uint32_t kPtpIpProtocolVersion = 0x00010000;

// USB container types.
inline constexpr std::uint16_t kCommandBlock = 1;
inline constexpr std::uint16_t kDataBlock = 2;
inline constexpr std::uint16_t kResponseBlock = 3;
inline constexpr std::uint16_t kEventBlock = 4;

// Canon EOS.
inline constexpr std::uint16_t kEosGetStorageIds = 0x9101;
inline constexpr std::uint16_t kEosGetObject = 0x9107;
inline constexpr std::uint16_t kEosSetDevicePropValueEx = 0x9110;
inline constexpr std::uint16_t kEosSetRemoteMode = 0x9114;
inline constexpr std::uint16_t kEosSetEventMode = 0x9115;
inline constexpr std::uint16_t kEosGetEvent = 0x9116;
inline constexpr std::uint16_t kEosRemoteReleaseOn = 0x9128;
inline constexpr std::uint16_t kEosRemoteReleaseOff = 0x9129;
inline constexpr std::uint16_t kEosEventStreamSetup = 0x913D;
inline constexpr std::uint16_t kEosInitiateViewfinder = 0x9151;
inline constexpr std::uint16_t kEosTerminateViewfinder = 0x9152;
inline constexpr std::uint16_t kEosGetViewFinderData = 0x9153;
inline constexpr std::uint16_t kEosZoom = 0x9158;
// These are 32 bits wide because an EOS event record starts with two 32-bit words, its size and
// its type.
inline constexpr std::uint32_t kEosObjectAddedEx = 0xC181;
inline constexpr std::uint32_t kEosPropValueChanged = 0xC189;
inline constexpr std::uint32_t kEosAvailListChanged = 0xC18A;
inline constexpr std::uint32_t kEosCameraStatusChanged = 0xC18B;

// Sony SDIO.
inline constexpr std::uint16_t kSdioConnect = 0x9201;
inline constexpr std::uint16_t kSdioGetExtDeviceInfo = 0x9202;
inline constexpr std::uint16_t kSetControlDeviceA = 0x9205;
// Operation A writes an absolute value, while this one acts: in the Sony body it presses the
// shutter buttons, turns a dial by a signed number of stops or moves the focus.
inline constexpr std::uint16_t kSetControlDeviceB = 0x9207;
inline constexpr std::uint16_t kGetAllDevicePropData = 0x9209;
inline constexpr std::uint16_t kSonyObjectAddedEvent = 0xC201;
inline constexpr std::uint16_t kSonyDevicePropChangedEvent = 0xC203;
inline constexpr std::uint16_t kSonyCapturedEvent = 0xC206;
// The still the body holds for the host, and its live-view frame.
inline constexpr std::uint32_t kSonyHeldStillHandle = 0xFFFFC001;
// Neither handle is an entry of the store: kSonyHeldStillHandle stands for whichever file is first
// in the body's queue, and this one yields the next frame at each GetObject.
inline constexpr std::uint32_t kSonyLiveViewHandle = 0xFFFFC002;

// Fujifilm: the live-view frame of an open capture.
inline constexpr std::uint32_t kFujiLiveViewHandle = 0x80000001;

}  // namespace orvane::testing::devices::ptp_sim
