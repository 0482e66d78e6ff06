#pragma once

namespace orvane::platform {

// The names of the channels that the desktop host answers, shared by the
// host's handlers and the application's callers.

// The native menu bar: titles of the host's own items, native edit commands,
// and the Help menu's search, which calls the application back.
inline constexpr const char* kDesktopMenuChannel = "orvane/desktop_menu";

// The host's software-update service: "isAvailable" and "checkForUpdates".
inline constexpr const char* kSoftwareUpdateChannel = "orvaneearth/updates";

// Files the user opened with the application (its command line, the
// system's open-file request) or dropped on its window: one event
// {"path": "<local file path>"} each, in the order they came. Files that
// came before the application listened are sent when it starts listening.
// A request that holds a SER recording goes to kExternalFileChannel instead.
inline constexpr const char* kFileOpenChannel = "orvane/file_open";

// Links (orvane://, orvaneearth://) the application was sent while running:
// one event {"link": "<text>"} each. The method "getInitialLink" of the same
// name answers {"link": "<text>"} for the link it was started with, or null.
inline constexpr const char* kDeepLinkChannel = "orvane/deep_links";

// USDZ models converted by the host into OBJ text with their textures:
// "convertUsdzToObj" and "convertUsdzToModel" with {"path": text}.
inline constexpr const char* kModelImportChannel = "orvane/model_import";

// SER recordings handed to the application by the system: the event
// "externalFileOpened" with the file's payload, the method
// "consumeInitialFile" for the one that came before the application listened.
inline constexpr const char* kExternalFileChannel = "orvane/external_file";

// The folder astronomy-camera recordings are written to, kept across starts:
// "current" and "pick".
inline constexpr const char* kRecordingDirectoryChannel = "orvane/recording_directory";

// Cameras on the computer's USB ports spoken to in PTP: "listDevices",
// "open", "close" and "sendCommand"; the host calls "devicesChanged" and
// "ptpEvent" back.
inline constexpr const char* kPtpCameraChannel = "orvane/ptp_camera_ios";

// The system clipboard's pictures: "writeImage" with the PNG bytes (a JSON
// binary) puts the picture on the clipboard and answers true.
inline constexpr const char* kPasteboardChannel = "pasteboard";

}  // namespace orvane::platform
