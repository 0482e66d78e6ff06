/*
 * Turns a snapshot of the astro capture page into a plain-text report. buildAstroCameraReport()
 * appends to one string from top to bottom, and the helpers for the probe, camera, frame and mount
 * incidents each add whole lines to it, ending with a line break so that the next part starts
 * cleanly. Nothing is asked of the hardware here: the contents come from the arguments. Some
 * missing inputs leave their lines out, while a missing camera, live exposure or frame is stated
 * in words.
 */
#include "camera/report/astro_camera_report.h"

#include <cstdint>

#include "base/text_lines.h"
#include "camera/report/core/report_text.h"
#include "camera/report/report_header.h"

namespace orvane::camera {
namespace {

// Commas go between values only, so 1, 2 and 4 give "1,2,4" and an empty list gives an empty text.
template <typename Number>
std::string joinNumbers(const std::vector<Number>& values) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(values[i]);
  }
  return text;
}

std::string usbGeneration(bool usb3) { return usb3 ? "USB3" : "USB2"; }

void writeProbe(std::string& out, const Quillmeter& probe) {
  out += "sdk: " + std::string(probe.installed ? "installed" : "missing");
  // The version follows the installed or missing word on the same line and is left out when
  // unknown.
  if (probe.sdkVersion) out += " " + *probe.sdkVersion;
  if (probe.channelMissing) out += "  channel: missing";
  out += "\n";
  out += "usb: devices=" + std::to_string(probe.usbDevices) + " permission=" + reportFlag(probe.hasPermission) +
         " classVisible=" + reportFlag(probe.classVisible) + "\n";
  // The list is never left blank: without cameras it reads "none". The bar between entries keeps
  // names that contain spaces apart. The unsupported list below has no such word and loses its
  // whole line when empty.
  out += "cameras: " + (probe.cameras.empty() ? std::string("none") : joinTexts(probe.cameras, " | ")) + "\n";
  if (!probe.unsupported.empty()) out += "unsupported: " + joinTexts(probe.unsupported, " | ") + "\n";
}

void writeCamera(std::string& out, const NativeAstroCameraRef& camera) {
  out += "camera: " + camera.name;
  // An absent serial and an empty one are treated alike, so no label stands without a value.
  if (camera.serial && !camera.serial->empty()) out += "  serial: " + *camera.serial;
  out += "\n";
  out += "sensor: " + std::to_string(camera.maxWidth) + "x" + std::to_string(camera.maxHeight) + " " +
         (camera.isColor ? "colour" : "mono") + " " + std::to_string(camera.bitDepth) +
         "-bit pixel=" + reportReal(camera.pixelSizeUm) + "um" + (camera.isCooled ? " cooled" : "") + "\n";
  out += "link: camera=" + usbGeneration(camera.isUsb3Camera) + " host=" + usbGeneration(camera.isUsb3Host) +
         " tunable=" + reportFlag(camera.tunableLink) + "\n";
  // Limits are written as ranges: a minimum of 32 and a maximum of 2000000 microseconds read
  // "exposureUs: 32..2000000".
  out += "exposureUs: " + std::to_string(camera.minExposureUs) + ".." + std::to_string(camera.maxExposureUs) +
         "  gain: " + std::to_string(camera.minGain) + ".." + std::to_string(camera.maxGain) + "\n";
  std::vector<std::string> formats;
  // Each format code is named together with the sensor's colour flag, as the request line in
  // buildAstroCameraReport() also does, so both name a code the same way for an open camera.
  for (int code : camera.formats) formats.push_back(astroPixelFormatName(code, camera.isColor));
  out += "bins: " + joinNumbers(camera.bins) + "  depths: " + joinNumbers(camera.depths) +
         "  formats: " + joinTexts(formats, ",") + "\n";
}

void writeFrame(std::string& out, const AstroPreviewFrame& frame) {
  out += "frame: " + std::to_string(frame.width) + "x" + std::to_string(frame.height) +
         " fps=" + reportFixed(frame.fps, 2) + " frames=" + std::to_string(frame.frames) +
         " jpegBytes=" + std::to_string(frame.jpeg.size());
  // A limit below 1 leaves the counter out; 12 frames of a limit of 100 read "recorded=12/100".
  if (frame.recordLimit >= 1) out += " recorded=" + std::to_string(frame.recorded) + "/" + std::to_string(frame.recordLimit);
  out += "\n";
  std::vector<std::string> peaks;
  for (double peak : frame.channelPeaks) peaks.push_back(formatPeakLevel(peak));
  // An empty peak list is written as "not sent", which keeps it distinct from peaks that were
  // measured as zero.
  out += "levels: peaks=" + (peaks.empty() ? std::string("not sent") : joinTexts(peaks, ",")) +
         " clipped=" + reportFixed(frame.clippedFraction, 6) + "\n";
  if (!frame.histogram.empty()) out += "histogram: " + compressHistogram(frame.histogram) + "\n";
}

}  // namespace

void writeMountIncidents(std::string& out, const std::string& mountIncidents) {
  // A view into the caller's text, so trimming only shortens the view and copies nothing.
  std::string_view text = mountIncidents;
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r' ||
                           text.back() == '\f' || text.back() == '\v')) {
    text.remove_suffix(1);
  }
  // Comes after the trimming, so a text of nothing but white space adds no heading either. For
  // "lost" followed by two line breaks, one indented line "lost" remains.
  if (text.empty()) return;
  out += "mountIncidents (saved when tracking was lost):\n";
  for (std::string_view line : base::splitLines(text)) out.append("  ").append(line).append("\n");
}

// The order of the sections is fixed here: identity, probe, camera, request, live exposure,
// stream, error, frame, power, the journals, mount incidents and last the automatic exposure. A
// new section has to end with a line break like the others.
std::string buildAstroCameraReport(const std::optional<NativeAstroCameraRef>& camera,
                                   const std::optional<platform::services::ReportIdentity>& identity,
                                   const std::string& mountIncidents, const std::optional<std::string>& errorText,
                                   const std::string& platformLabel, const AstroCameraReportInputs& inputs,
                                   const base::DateTime& nowUtc, const AutoExposureLog& autoExposure) {
  std::string out;
  writeReportHeader(out, identity, platformLabel, nowUtc);
  if (inputs.probe) writeProbe(out, *inputs.probe);
  if (camera) {
    writeCamera(out, *camera);
  } else {
    out += "camera: none open\n";
  }
  if (const auto& request = inputs.request) {
    // Without an open camera the colour flag is false, so the requested format is named as for a
    // mono sensor. A 1920 by 1080 request at bin 2 starts "asked: 1920x1080 bin2".
    out += "asked: " + std::to_string(request->width) + "x" + std::to_string(request->height) + " bin" +
           std::to_string(request->bin) + " " + astroPixelFormatName(request->pixelFormat, camera && camera->isColor) +
           " exposure=" + std::to_string(request->exposureUs) + "us gain=" + std::to_string(request->gain) + "\n";
  }
  // 50000 microseconds at gain 100 read "50000us@100".
  out += "live: " +
         (inputs.live ? std::to_string(inputs.live->exposureUs) + "us@" + std::to_string(inputs.live->gain)
                      : std::string("none")) +
         "\n";
  out += "stream: " + std::string(inputs.streamRunning ? "running" : "stopped") + (inputs.recording ? " recording" : "");
  if (inputs.stoppedBecause && !inputs.stoppedBecause->empty()) out += "  stoppedBecause: " + *inputs.stoppedBecause;
  out += "\n";
  // The error text goes in as it stands, so a line break inside it also starts a new line of the
  // report.
  if (errorText && !errorText->empty()) out += "error: " + *errorText + "\n";
  if (inputs.frame) {
    writeFrame(out, *inputs.frame);
  } else {
    out += "frame: none received\n";
  }
  if (inputs.power) out += "power: " + *inputs.power + "\n";
  writeIndentedSection(out, "journal (last start):", inputs.journal);
  writeIndentedSection(out, "session (starts, stops, bus events; oldest first):", inputs.session);
  writeIndentedSection(out, "usbEvents (platform ring, oldest first):", inputs.usbEvents);
  writeMountIncidents(out, mountIncidents);
  writeAutoExposureSection(out, autoExposure);
  return out;
}

}  // namespace orvane::camera
