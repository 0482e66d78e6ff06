#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace orvane::planning {

// Constants of the frame meter.
struct MeteringTuning {
  int clipLevel = 250;                    // a pixel is clipped when its brightest channel is at least this
  double minimumClippedFraction = 0.0001; // of the region's pixels, for the whole frame
  double percentile = 0.99;
  int minimumClippedPatch = 4;            // pixels in one 4-connected patch
  int minimumSubjectPixels = 32;
};

// Pixels of a decoded photo: 8-bit channels, rows top to bottom `stride` bytes apart, each
// pixel `bytesPerPixel` bytes with red, green and blue at the given offsets (packed RGB by
// default; a decoder's 4-byte layout or grey is read in place). The bytes belong to the caller.
struct RgbFrameView {
  int width = 0;
  int height = 0;
  std::size_t stride = 0;
  const std::uint8_t* pixels = nullptr;
  int bytesPerPixel = 3;
  int redOffset = 0;
  int greenOffset = 1;
  int blueOffset = 2;
};

// A decoded photo that owns its pixels, rows packed.
struct RgbFrame {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3 bytes

  // A view of the pixels, empty when the buffer is shorter than the size says.
  operator RgbFrameView() const;
};

// The subjects whose regions the meter measures apart from the whole frame.
enum class ProtectedSubject { sun, moon, user };

enum class ValueConfidence { high, unknown };

// A rectangle in fractions of the frame (0 to 1, y downwards).
struct SubjectRect {
  double left = 0;
  double top = 0;
  double right = 1;
  double bottom = 1;
};

// The numbers of one metered region.
struct RegionMetering {
  int pixelCount = 0;
  int percentileRed = 0;    // 99th-percentile bin, 0 to 255
  int percentileGreen = 0;
  int percentileBlue = 0;
  int clippedPixelCount = 0;
  bool highlightsClipped = false;
  double shadowMean = 0;    // mean linear light of the pixels whose brightest channel is below 64
  int shadowPixelCount = 0;

  int brightestPercentile() const;
};

struct SubjectMetering {
  RegionMetering metering;
  bool enoughPixels = false;  // at least the tuning's minimum subject pixels
};

struct FrameExposureAnalysis {
  int width = 0;
  int height = 0;
  RegionMetering frame;
  std::map<ProtectedSubject, SubjectMetering> subjects;
  ValueConfidence confidence = ValueConfidence::unknown;
};

// Which pixels of a frame belong to a metered region: the centre lies in none of the
// excluded rectangles and, for a subject, inside its rectangle. Kept as data rather
// than a callback so a pass over a full-size preview tests rows and columns once.
struct PixelFilter {
  std::vector<SubjectRect> excluded;
  std::optional<SubjectRect> subject;

  bool accepts(int x, int y, int width, int height) const;
};

// Working state of one metering pass over a region of a frame.
struct RegionMeter {
  RgbFrameView frame;
  MeteringTuning tuning;
  PixelFilter filter;
  bool countEveryPatch = false;  // true for subject regions: any patch of the minimum size counts
  std::vector<int> red, green, blue;  // 256 bins each
  RegionMetering result;
};

// A meter for the frame (whose pixels must outlive it) with zeroed histograms.
RegionMeter newRegionMeter(RgbFrameView frame, PixelFilter filter, bool countEveryPatch = false);

// Runs the pass and stores its RegionMetering in the meter.
void meterRegion(RegionMeter& meter);

// The first bin at which the running sum reaches ceil(n * 0.99); 0 for n 0, 255 when never reached.
int histogramPercentile(const std::vector<int>& histogram, int pixelCount);

// Size of the largest 4-connected group of set bytes of the mask; none when no byte is set.
std::optional<int> largestClippedBlob(const std::vector<std::uint8_t>& mask, int width, int height);

// True when the pixel centre lies in the rectangle (left and top inclusive).
bool insideSubjectRegion(const SubjectRect& rect, int x, int y, int width, int height);

// True when the pixel centre lies in none of the rectangles.
bool outsideExcludedRects(const std::vector<SubjectRect>& excluded, int x, int y, int width, int height);

// Meters the whole frame and each subject region (a subject's last region wins).
FrameExposureAnalysis analyseFramePixels(RgbFrameView frame,
                                         const std::vector<std::pair<ProtectedSubject, SubjectRect>>& regions);

}  // namespace orvane::planning
