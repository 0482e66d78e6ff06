#pragma once

namespace orvane::camera::ble_remote_uuids {

// The GATT identifiers of the camera makers' Bluetooth remote protocols, in
// their full lowercase form.

// Canon: the BR-E1 remote's service, and the services of the paired
// smart-device way.
inline constexpr const char* kCanonBrE1Service = "00050000-0000-1000-0000-d8492fffa821";
inline constexpr const char* kCanonBrE1Identity = "00050002-0000-1000-0000-d8492fffa821";
inline constexpr const char* kCanonBrE1Control = "00050003-0000-1000-0000-d8492fffa821";
inline constexpr const char* kCanonPairingService = "00010000-0000-1000-0000-d8492fffa821";
// Its notifications answer the pairing request.
inline constexpr const char* kCanonPairing = "00010006-0000-1000-0000-d8492fffa821";
inline constexpr const char* kCanonIdentity = "0001000a-0000-1000-0000-d8492fffa821";
inline constexpr const char* kCanonShutterService = "00030000-0000-1000-0000-d8492fffa821";
inline constexpr const char* kCanonShootingMode = "00030010-0000-1000-0000-d8492fffa821";
inline constexpr const char* kCanonShutter = "00030030-0000-1000-0000-d8492fffa821";

// Fujifilm.
inline constexpr const char* kFujifilmTokenPairingService = "91f1de68-dff6-466e-8b65-ff13b0f16fb8";
inline constexpr const char* kFujifilmToken = "aba356eb-9633-4e60-b73f-f52516dbd671";
// In both pairing services.
inline constexpr const char* kFujifilmIdentity = "85b9163e-62d1-49ff-a6f5-054b4630d4a1";
// The pairing service of a bonded body.
inline constexpr const char* kFujifilmSecurePairingService = "123d8f06-62a1-4935-9322-833c531ee225";
inline constexpr const char* kFujifilmSecureStatus = "f557d96b-8284-4667-8793-b971c1deca2a";
// Searched in every service.
inline constexpr const char* kFujifilmGeotagInterval = "c95d91ae-b247-4d6d-8661-7dd5d6a0f85b";
inline constexpr const char* kFujifilmShutterService = "6514eb81-4e8f-458d-aa2a-e691336cdfac";
inline constexpr const char* kFujifilmShutter = "7fcf49c6-4ff0-4777-a03d-1a79166af7a8";

// Nikon (the ML-L7 remote protocol).
inline constexpr const char* kNikonRemoteService = "0000de00-3dd4-4255-8d62-6dc7b9bd5561";
inline constexpr const char* kNikonPairing = "00002087-3dd4-4255-8d62-6dc7b9bd5561";
inline constexpr const char* kNikonShutter = "00002083-3dd4-4255-8d62-6dc7b9bd5561";
// Subscribed to; its values are not used.
inline constexpr const char* kNikonNotifying = "00002084-3dd4-4255-8d62-6dc7b9bd5561";
// Present without the pairing characteristic on a body that pairs with
// SnapBridge only.
inline constexpr const char* kNikonSnapBridgeMarker = "00002000-3dd4-4255-8d62-6dc7b9bd5561";

// Sony.
inline constexpr const char* kSonyRemoteService = "8000ff00-ff00-ffff-ffff-ffffffffffff";
inline constexpr const char* kSonyCommand = "0000ff01-0000-1000-8000-00805f9b34fb";
inline constexpr const char* kSonyNotification = "0000ff02-0000-1000-8000-00805f9b34fb";

}  // namespace orvane::camera::ble_remote_uuids
