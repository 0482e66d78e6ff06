/*
 * Writes the text report on the connected camera, or on a failed connection attempt when there is
 * none. cameraReportSourcesOf() gathers the driver, link, setting and logs into one value, and
 * buildCameraReport() turns that into text, so a caller can also pass sources of its own. With a
 * driver, writeActiveCamera() calls the section writers in order, and each appends to the same
 * string. The wire log takes part twice: it adds its failure summary on the way, and its
 * exportText() produces the final result from the finished text.
 */
#include "camera/report/camera_report.h"

#include <QSysInfo>

#include <algorithm>
#include <map>
#include <vector>

#include "camera/camera_driver.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/drivers/core/format_choice_value.h"
#include "camera/ptp/core/ptp_vocabulary.h"
#include "camera/ptp/core/ptp_wire_log.h"
#include "camera/ptp/ptp_device_info_memory.h"
#include "camera/ptp/ptp_ip_transport.h"
#include "camera/remote/core/camera_code_values.h"
#include "camera/remote/camera_mode_names.h"
#include "camera/report/capability_sweep_slot.h"
#include "camera/report/core/auto_exposure_log.h"
#include "camera/report/core/report_text.h"
#include "camera/report/report_header.h"
#include "common/settings/exposure_settings.h"

namespace orvane::camera {
namespace {

// Keys into the driver's property map, read in shutterTypeText(). That method also spells 0xD0DF
// and 0xD21A out in its texts, so a change here has to be made there too.
constexpr std::uint32_t kSonyShutterType = 0xD0DF;
constexpr std::uint32_t kSonySilentShooting = 0xD0DB;
constexpr std::uint32_t kCanonShutterMode = 0xD21A;

std::string nullable(const std::optional<std::int64_t>& value) {
  return value ? std::to_string(*value) : std::string("null");
}
// The cast keeps the bits of a negative value: -1 becomes the largest 64-bit number, so the
// hexadecimal text shows the two's complement form.
std::string nullableHex(const std::optional<std::int64_t>& value) {
  return value ? ptpHex(static_cast<std::uint64_t>(*value)) : std::string("null");
}
std::string nullableReal(const std::optional<double>& value) { return value ? reportReal(*value) : "null"; }
std::string nullableFlag(const std::optional<bool>& value) { return value ? reportFlag(*value) : "null"; }

// Calls the given function once per item, in list order, with one space between the results. Two
// lines made from the same list can therefore be read side by side.
template <typename Item, typename Text>
std::string joinedBy(const std::vector<Item>& items, Text text) {
  std::string joined;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) joined += ' ';
    joined += text(items[i]);
  }
  return joined;
}

// "yes" when the photographer sets the value, "CAMERA" when the camera
// chooses it, "?" when the status does not say.
std::string whoSets(const std::optional<bool>& settable) {
  if (!settable) return "?";
  return *settable ? "yes" : "CAMERA";
}

// The raw code with its decoded value, or "null" without a code.
template <typename Decoded>
std::string codeWithValue(const std::optional<std::int64_t>& code, Decoded decoded) {
  if (!code) return "null";
  return ptpHex(static_cast<std::uint64_t>(*code)) + " (" + decoded(*code) + ")";
}

// The same code can stand for different values on different brands, so every decoder gets the
// brand. A code that cannot be decoded still shows, followed by "(null)", whereas a status without
// a code reads just "null".
void writeStatus(std::string& out, CameraBrand brand, const CameraStatus& status) {
  out += "shutter: " + codeWithValue(status.shutter, [brand](std::int64_t code) {
           return nullableReal(shutterSecondsFromCode(brand, code));
         }) + "\n";
  out += "aperture: " + codeWithValue(status.aperture, [brand](std::int64_t code) {
           return nullableReal(apertureFromCode(brand, code));
         }) + "\n";
  out += "iso: " + codeWithValue(status.iso, [brand](std::int64_t code) { return nullable(isoFromCode(brand, code)); }) +
         "\n";
  out += "battery: " + nullable(status.batteryLevel) + "\n";
  out += "exposureMode: " + formatModeValue(brand, status.exposureProgram, false) +
         "  focusMode: " + formatModeValue(brand, status.focusMode, true) + "\n";
  out += "photographerSets: shutter " + whoSets(status.writable.shutter) + " aperture " +
         whoSets(status.writable.aperture) + " iso " + whoSets(status.writable.iso) + "\n";
  // The counts come first, so an empty choice list shows as 0 here and not only as a blank line
  // further down.
  out += "choices: shutter " + std::to_string(status.shutterChoices.size()) + " aperture " +
         std::to_string(status.apertureChoices.size()) + " iso " + std::to_string(status.isoChoices.size()) + "\n";
  const auto hex = [](std::int64_t code) { return ptpHex(static_cast<std::uint64_t>(code)); };
  out += "shutterChoices: " + joinedBy(status.shutterChoices, hex) + "\n";
  // Runs over the same list as the line before, so the third value here belongs to the third code
  // there. The aperture lines pair up in the same way; the ISO choices are written as codes only.
  out += "shutterSeconds: " + joinedBy(status.shutterChoices, [brand](std::int64_t code) {
           return formatChoiceValue(shutterSecondsFromCode(brand, code));
         }) + "\n";
  out += "apertureChoices: " + joinedBy(status.apertureChoices, hex) + "\n";
  out += "apertureF: " + joinedBy(status.apertureChoices, [brand](std::int64_t code) {
           return formatChoiceValue(apertureFromCode(brand, code));
         }) + "\n";
  out += "isoChoices: " + joinedBy(status.isoChoices, hex) + "\n";
}

void writeDeviceInfo(std::string& out, CameraBrand brand, const PtpDeviceInfo& info) {
  out += "--- device info ---\n";
  out += info.manufacturer + " / " + info.model + " / " + info.deviceVersion + "  standard " +
         std::to_string(info.standardVersion) + " vendor " + ptpHex(info.vendorExtensionId) + "\n";
  // Operation and event codes are formatted with the brand because PTP leaves part of the code
  // range to each vendor. The properties below are written as bare codes.
  out += "operations (" + std::to_string(info.operations.size()) + "): " +
         joinedBy(info.operations, [brand](std::uint16_t code) { return formatOperationCode(brand, code); }) + "\n";
  out += "events (" + std::to_string(info.events.size()) + "): " +
         joinedBy(info.events, [brand](std::uint16_t code) { return formatEventCode(brand, code); }) + "\n";
  out += "properties (" + std::to_string(info.deviceProperties.size()) + "): " +
         joinedBy(info.deviceProperties, [](std::uint16_t code) { return ptpHex(code); }) + "\n";
}

void writeCapabilitySweep(std::string& out, const CapabilitySweep& sweep) {
  out += "--- capability sweep (" + std::to_string(sweep.entries.size()) + " properties) ---\n";
  out += capabilitySweepSummary(sweep) + "\n";
  for (const auto& [code, entry] : sweep.entries) {
    out += ptpHex(code);
    // The order of the tests matters: a refused property is named by its response, one without a
    // data type counts as undecodable, and only the last branch may read the data type. There, a
    // writable property with value 5 and three accepted values shows " = 5", its type, "rw" and
    // "accepts[3]".
    if (entry.refusalCode) {
      out += "  " + ptpResponseName(*entry.refusalCode);
    } else if (!entry.dataType) {
      out += "  undecodable descriptor";
    } else {
      out += " = " + std::to_string(entry.currentValue) + "  type " + ptpHex(*entry.dataType) + "  " +
             (entry.writable ? "rw" : "ro");
      if (!entry.acceptedValues.empty()) {
        out += "  accepts[" + std::to_string(entry.acceptedValues.size()) +
               "]: " + formatSweepValues(entry.acceptedValues);
      }
    }
    out += "\n";
  }
}

// Adds nothing for a driver without PTP access. Number and text properties form two blocks, each
// left out when empty, and both look up their access note in the same map.
void writeDeviceProperties(std::string& out, const CameraDriver& driver) {
  const CameraPtpAccess* ptp = driver.ptpAccess();
  if (!ptp) return;
  const std::map<std::uint32_t, std::int64_t> values = ptp->propertyValues();
  const std::map<std::uint32_t, std::string> access = ptp->propertyAccess();
  if (!values.empty()) {
    const std::map<std::uint32_t, std::vector<std::int64_t>> choices = ptp->propertyChoices();
    out += "--- " + std::to_string(values.size()) + " device properties ---\n";
    // The values lead this loop, so a property known only from the access or choices map gets no
    // line of its own.
    for (const auto& [code, value] : values) {
      out += ptpHex(code) + " = " + std::to_string(value);
      if (auto found = access.find(code); found != access.end()) out += "  access " + found->second;
      if (auto found = choices.find(code); found != choices.end() && !found->second.empty()) {
        out += "  " + formatAcceptedValues(found->second);
      }
      out += "\n";
    }
  }
  const std::map<std::uint32_t, std::string> texts = ptp->stringProperties();
  if (!texts.empty()) {
    out += "--- " + std::to_string(texts.size()) + " string properties ---\n";
    for (const auto& [code, text] : texts) {
      // The quotation marks show where a text starts and ends, which makes an empty one or one
      // with trailing spaces visible.
      out += ptpHex(code) + " = \"" + text + "\"";
      if (auto found = access.find(code); found != access.end()) out += "  access " + found->second;
      out += "\n";
    }
  }
}

// Needs a driver in the sources; buildCameraReport() checks that before calling. The capability
// pointers fetched here may each be null and are tested at every use.
void writeActiveCamera(std::string& out, const CameraReportSources& sources, PtpWireLog& wireLog) {
  const CameraDriver& driver = *sources.driver;
  const CameraBrand brand = driver.brand();
  out += "camera: " + driver.cameraName() + "  brand: " + cameraBrandMemberName(brand) + "\n";
  out += "link: " + (sources.link ? "CameraLink." + cameraLinkMemberName(*sources.link) : std::string("null")) + "\n";
  // A capability the camera lacks reads as what a camera without it has.
  const CameraExposureControl* exposure = driver.exposureControl();
  const CameraBrackets* brackets = driver.brackets();
  const CameraShutter* shutter = driver.shutter();
  const CameraHostImages* images = driver.hostImages();
  const CameraPtpAccess* ptp = driver.ptpAccess();
  out += "exposureWritable: " + reportFlag(exposure && exposure->exposureWritable()) +
         "  acceptingCommands: " + nullableFlag(driver.acceptingCommands()) +
         "  driveMode: " + nullableHex(exposure ? exposure->driveMode() : std::nullopt) +
         "  driveModeSettable: " + reportFlag(exposure && exposure->driveModeSettable()) + "\n";
  // Empty both without bracket support and when the camera gives no step. It is used twice: as
  // "null" in the next line and as "off" in the cameraBracket line further down.
  const std::optional<double> bracketStep = brackets ? brackets->ownBracketStepEv() : std::nullopt;
  out += "useCameraBracket: " + reportFlag(sources.useCameraBracket) + "  ownBracketStepEv: " +
         nullableReal(bracketStep) + "  ownBracketWritable: " + reportFlag(brackets && brackets->ownBracketWritable()) +
         "\n";
  out += "autofocusBlocking: " + reportFlag(shutter && shutter->autofocusBlocking()) + "\n";
  out += "captureCount: " + nullable(images ? images->captureCount() : std::nullopt) +
         "  eventsNeedPolling: " + reportFlag(ptp && ptp->eventsNeedPolling()) +
         "  queuesStillsToHost: " + reportFlag(images && images->queuesStillsToHost()) +
         "  pendingHostImages: " + std::to_string(images ? images->pendingHostImages() : 0) + "\n";
  // Only a PTP/IP link has an endpoint worth naming.
  if (const auto ptpIp = std::dynamic_pointer_cast<PtpIpTransport>(ptp ? ptp->ptpTransport() : nullptr)) {
    // The cast above gives null for a driver without PTP access, for a missing transport and for
    // any other kind of transport, so those cases simply have no endpoint line.
    out += "wifiEndpoint: " + ptpIp->host() + ":" + std::to_string(ptpIp->port()) + "\n";
  }
  writeStatus(out, brand, driver.latestStatus());
  // Set before the summary is written, and left set for the exportText() call that ends
  // buildCameraReport().
  wireLog.setNamingBrand(brand);
  wireLog.writeFailureSummary(out);
  // Device info, the shutter type and the capability sweep are optional: when one is missing its
  // section is left out, with no placeholder.
  if (sources.deviceInfo) writeDeviceInfo(out, brand, *sources.deviceInfo);
  if (const std::optional<std::string> shutterType = shutterTypeText(driver)) out += "shutterType: " + *shutterType + "\n";
  out += "cameraBracket: " + (bracketStep ? reportReal(*bracketStep) + " EV per step" : std::string("off")) + "\n";
  if (const std::optional<CapabilitySweep> sweep = capabilitySweepOf(driver)) writeCapabilitySweep(out, *sweep);
  writeDeviceProperties(out, driver);
  // Sources without a log of their own fall back to the shared instance, as buildCameraReport()
  // does for the wire log.
  writeAutoExposureSection(out, sources.autoExposure ? *sources.autoExposure : AutoExposureLog::instance());
}

}  // namespace

// The driver and both logs go in as plain pointers that own nothing, so the report has to be built
// while the manager still holds that driver. The link is filled in only in the connected state;
// otherwise the report shows it as "null".
CameraReportSources cameraReportSourcesOf(const CameraConnectionManager& manager) {
  return CameraReportSources{.driver = manager.driver().get(),
                             .link = manager.linkState() == CameraLinkState::connected
                                         ? manager.activeCameraLink()
                                         : std::nullopt,
                             .useCameraBracket = common::exposureSettings().useCameraBracket.value(),
                             .deviceInfo = lastDeviceInfo(),
                             .wireLog = &PtpWireLog::instance(),
                             .autoExposure = &AutoExposureLog::instance()};
}

CameraReportSources currentCameraReportSources() { return cameraReportSourcesOf(CameraConnectionManager::instance()); }

// The focus flag picks which set of names is used, since focus and exposure modes are numbered
// separately. The raw code follows in brackets, so a mode can be identified even when its name
// says little.
std::string formatModeValue(CameraBrand brand, std::optional<std::int64_t> value, bool focus) {
  if (!value) return "null";
  return (focus ? focusModeName(brand, *value) : exposureModeName(brand, *value)) + " (" +
         ptpHex(static_cast<std::uint64_t>(*value)) + ")";
}

// Reads only the property values the driver already holds. No result means that the report gets no
// shutterType line: this is so for other brands, for a driver without PTP access and for a
// property that was not reported.
std::optional<std::string> shutterTypeText(const CameraDriver& driver) {
  const std::map<std::uint32_t, std::int64_t> values =
      driver.ptpAccess() ? driver.ptpAccess()->propertyValues() : std::map<std::uint32_t, std::int64_t>{};
  const auto valueOf = [&values](std::uint32_t code) -> std::optional<std::int64_t> {
    const auto found = values.find(code);
    return found == values.end() ? std::nullopt : std::optional(found->second);
  };
  switch (driver.brand()) {
    case CameraBrand::sony: {
      const std::optional<std::int64_t> kind = valueOf(kSonyShutterType);
      if (!kind) return std::nullopt;
      const char* names[] = {"unknown", "auto", "mechanical", "electronic"};
      // The range test guards the array index: 2 gives "mechanical (0xD0DF=2)", while 0 or 7 gives
      // "unknown" with the number kept.
      std::string text = std::string(*kind >= 1 && *kind <= 3 ? names[*kind] : names[0]) + " (0xD0DF=" +
                         std::to_string(*kind) + ")";
      const std::optional<std::int64_t> silent = valueOf(kSonySilentShooting);
      // An absent property equals neither number, so it adds nothing, and neither does a value
      // other than 1 or 2.
      if (silent == 1) text += "  silent: off";
      if (silent == 2) text += "  silent: on";
      return text;
    }
    case CameraBrand::canon: {
      const std::optional<std::int64_t> mode = valueOf(kCanonShutterMode);
      if (!mode) return std::nullopt;
      // The number is passed on without a name, and the text says so.
      return "code 0xD21A=" + std::to_string(*mode) + " (unmapped)";
    }
    default:
      return std::nullopt;
  }
}

// The attempt lines are written whenever an attempt is given, even if a driver is present as well.
// After them comes either the full camera part or the statement that none is connected.
std::string buildCameraReport(const std::optional<platform::services::ReportIdentity>& identity,
                              const std::string& platformLabel, const CameraReportSources& sources,
                              const base::DateTime& nowUtc, const std::optional<CameraConnectionAttempt>& attempt) {
  // Taken as a changeable reference because the report sets the log's naming brand.
  PtpWireLog& wireLog = sources.wireLog ? *sources.wireLog : PtpWireLog::instance();
  std::string out = "Orvane camera report\n";
  writeReportIdentityLines(out, identity, platformLabel, nowUtc);
  if (attempt) {
    out += "connectionAttempt: " + attempt->cameraLabel + "  brand: " + cameraBrandMemberName(attempt->brand) +
           "  link: " + attempt->linkLabel + (attempt->endpoint ? "  endpoint: " + *attempt->endpoint : "") + "\n";
    out += "connectionError: " + attempt->error + "\n";
  }
  if (sources.driver) {
    writeActiveCamera(out, sources, wireLog);
  } else {
    out += "camera: none connected\n";
    // Without a driver the brand of the failed attempt is used. With no attempt either, the brand
    // is cleared, so one left by an earlier report does not carry over into this one.
    wireLog.setNamingBrand(attempt ? std::optional(attempt->brand) : std::nullopt);
    wireLog.writeFailureSummary(out);
  }
  return wireLog.exportText(out);
}

std::string hostPlatformName() { return QSysInfo::prettyProductName().toStdString(); }

std::string cameraReportFileName(const base::DateTime& nowUtc) {
  std::string stamp = nowUtc.toUtc().toIso8601String();
  // Windows does not allow colons in file names, so a time such as 21:05:09 becomes 21-05-09.
  // Converting to UTC first makes the names independent of the local time zone.
  std::replace(stamp.begin(), stamp.end(), ':', '-');
  return "camera-report-" + stamp + ".txt";
}

}  // namespace orvane::camera
