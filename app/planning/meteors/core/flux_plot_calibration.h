#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvane::planning {

// A decoded picture: width × height pixels of 4 bytes (red, green, blue,
// alpha, not premultiplied), row by row.
struct PlotPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// A grey copy of a rectangle of a picture: one luminance byte per pixel, row
// by row. Raster column c lies at picture x = originX + c / scale, row r at
// picture y = originY + r / scale.
struct PlotRaster {
  std::vector<std::uint8_t> pixels;
  int width = 0;
  int height = 0;
  double originX = 0;
  double originY = 0;
  double scale = 1;

  std::uint8_t at(int column, int row) const { return pixels[static_cast<std::size_t>(row) * width + column]; }
  // Below 170.
  bool dark(int column, int row) const { return at(column, row) < 170; }
  // 1 − byte / 255.
  double ink(int column, int row) const { return 1.0 - at(column, row) / 255.0; }
  // Ink above 0.35.
  bool inked(int column, int row) const { return ink(column, row) > 0.35; }
};

// The frame found in a whole-picture raster, picture pixels.
struct PlotFrameBox {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  bool operator==(const PlotFrameBox&) const = default;
};

// One character of a label area: its box (inclusive raster columns and rows)
// and the ink of its pixels, row by row.
struct PlotGlyph {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  std::vector<double> ink;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

// value = slope · picture y + intercept, along one vertical axis.
struct AxisScaleFit {
  double slope = 0;
  double intercept = 0;
  double at(double pictureY) const { return slope * pictureY + intercept; }
};

// The plot area of a flux plot as fractions of the picture, and the values
// of the left (flux) and right (ZHR) axis at the area's top and bottom.
struct FluxPlotCalibration {
  double left = 0;
  double top = 0;
  double right = 1;
  double bottom = 1;
  std::optional<double> leftAxisTop;
  std::optional<double> leftAxisBottom;
  std::optional<double> rightAxisTop;
  std::optional<double> rightAxisBottom;
};

enum class PlotAxisSide { left, right };

// Groups of ascending indices whose neighbours differ by at most 3, each
// given as round((first + last) / 2).
std::vector<int> mergeNearbyIndices(const std::vector<int>& indices);

// A rectangle of the picture scaled by `scale` (at most 1) onto white, as
// luminance bytes ((77 red + 151 green + 28 blue) / 256); each raster pixel
// averages the picture pixels it covers.
PlotRaster rasterizePlotRegion(const PlotPicture& picture, int x, int y, int width, int height, double scale);

// The rectangle of the plot's axes frame, or none.
std::optional<PlotFrameBox> findPlotFrame(const PlotRaster& raster);
// The column of the axis line in a band around one side of the frame,
// searched from the frame's inside; −1 when none.
int findAxisColumn(const PlotRaster& raster, PlotAxisSide side);
// The raster rows of the tick marks outside the axis line.
std::vector<int> findTickRows(const PlotRaster& raster, int axisColumn, PlotAxisSide side);
// The tick rows nearest to the frame's top and bottom rows (each within 8
// rows), read along the 11 columns just inside the axis line.
std::pair<std::optional<int>, std::optional<int>> findEdgeTicks(const PlotRaster& raster, int axisColumn, int topRow,
                                                                int bottomRow, PlotAxisSide side);
// The glyphs of the area columns [a, b) and rows [u, v).
std::vector<PlotGlyph> segmentGlyphs(const PlotRaster& raster, int a, int b, int u, int v);
// The glyph's ink resampled to 16 × 24 and scaled to unit length.
std::array<double, 384> resampleGlyph(const std::vector<double>& ink, int width, int height);
// "0" to "9", "." or "-", or none.
std::optional<char> classifyGlyph(const PlotGlyph& glyph);
// The number printed beside the tick at `tickRow`, or none.
std::optional<double> readTickLabel(const PlotRaster& raster, int axisColumn, int tickRow, PlotAxisSide side);
// The least-squares line through (picture y, value) points; none for fewer
// than two points, a flat or degenerate fit, or a residual above 2 % of the
// values' range.
std::optional<AxisScaleFit> fitAxisScale(const std::vector<std::pair<double, double>>& points);

// One vertical axis as read from the picture.
struct PlotAxisReading {
  int axisX = 0;                    // picture x of the axis line
  std::optional<int> topTickY;      // picture y
  std::optional<int> bottomTickY;
  std::optional<AxisScaleFit> fit;
};

// Reads the axis on one side of the frame from a band of the picture at full
// resolution; none without an axis line, at least two ticks and tick numbers
// that fit a line.
std::optional<PlotAxisReading> readPlotAxis(const PlotPicture& picture, const PlotFrameBox& frame, PlotAxisSide side);

// The plot area and axis values of a flux plot picture; none for a picture
// under 400 × 200, without a frame, or whose area is narrower than half the
// picture or not more than 39 pixels high.
std::optional<FluxPlotCalibration> calibratePlotPicture(const PlotPicture& picture);

}  // namespace orvane::planning
