#include "common/geo/geoid_grid.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "common/geo/aircraft_altitudes.h"
#include "common/terrain/geoid_grid_loader.h"
#include "support/log_capture.h"

namespace orvane::common {
namespace {

// A synthetic grid whose sample at (row, column) is value(row, column) centimetres.
int syntheticCentimetres(int row, int column) { return (row * 37 + column * 11) % 4000 - 2000; }

GeoidGrid syntheticGrid() {
  std::vector<std::uint8_t> bytes(GeoidGrid::kByteCount);
  for (int row = 0; row < GeoidGrid::kRows; ++row) {
    for (int column = 0; column < GeoidGrid::kColumns; ++column) {
      const auto value = static_cast<std::uint16_t>(static_cast<std::int16_t>(syntheticCentimetres(row, column)));
      const std::size_t offset = 2 * (static_cast<std::size_t>(row) * GeoidGrid::kColumns + column);
      bytes[offset] = static_cast<std::uint8_t>(value >> 8);
      bytes[offset + 1] = static_cast<std::uint8_t>(value & 0xFF);
    }
  }
  return *GeoidGrid::fromBytes(std::move(bytes));
}

double n(int row, int column) { return syntheticCentimetres(row, column) / 100.0; }

TEST(GeoidGrid, OnlyTheExactSizeIsAccepted) {
  EXPECT_FALSE(GeoidGrid::fromBytes(std::vector<std::uint8_t>(GeoidGrid::kByteCount - 1)));
  EXPECT_FALSE(GeoidGrid::fromBytes(std::vector<std::uint8_t>(GeoidGrid::kByteCount + 2)));
  EXPECT_TRUE(GeoidGrid::fromBytes(std::vector<std::uint8_t>(GeoidGrid::kByteCount)));
}

TEST(GeoidGrid, SamplesAreSignedBigEndianCentimetres) {
  const GeoidGrid grid = syntheticGrid();
  EXPECT_EQ(grid.sampleMetres(0, 0), -20.0);
  EXPECT_EQ(grid.sampleMetres(3, 5), n(3, 5));
  EXPECT_EQ(geoidUndulation(grid, 90, 0), n(0, 0));
  EXPECT_EQ(geoidUndulation(grid, 89.75, 0.25), n(1, 1));
}

TEST(GeoidGrid, BilinearBlendAndGridEdges) {
  const GeoidGrid grid = syntheticGrid();
  // Row 360 is the equator, column 4 is 1 degree east; a quarter cell south and three quarters east.
  const double blended = geoidUndulation(grid, -0.0625, 1.1875);
  const double expected = 0.75 * 0.25 * n(360, 4) + 0.25 * 0.25 * n(361, 4) + 0.75 * 0.75 * n(360, 5) +
                          0.25 * 0.75 * n(361, 5);
  EXPECT_NEAR(blended, expected, 1e-12);
  // The south pole uses rows 719 and 720 with the whole weight on row 720.
  EXPECT_NEAR(geoidUndulation(grid, -90, 10), n(720, 40), 1e-12);
  EXPECT_NEAR(geoidUndulation(grid, -95, 10), n(720, 40), 1e-12);
  // The last column blends with column 0.
  const double wrapped = geoidUndulation(grid, 45, 359.9);
  EXPECT_NEAR(wrapped, 0.4 * n(180, 1439) + 0.6 * n(180, 0), 1e-9);
  EXPECT_NEAR(geoidUndulation(grid, 45, -0.1), wrapped, 1e-9);
  EXPECT_NEAR(geoidUndulation(grid, 45, 719.9), wrapped, 1e-9);
  EXPECT_TRUE(std::isnan(geoidUndulation(grid, std::nan(""), 0)));
}

TEST(GeoidGrid, MslAltitudeSubtractsTheUndulationInFeet) {
  const GeoidGrid grid = syntheticGrid();
  const double undulation = geoidUndulation(grid, 10, 20);
  EXPECT_NEAR(geometricAltitudeMslFeet(grid, 10, 20, 35000), 35000 - undulation / 0.3048, 1e-9);
  const GeometricAltitudeMslFunction convert = geometricAltitudeMslFunction(grid);
  EXPECT_EQ(convert(10, 20, 35000), geometricAltitudeMslFeet(grid, 10, 20, 35000));
}

TEST(GeoidAsset, CompiledInGridMatchesPublishedEgm96Undulations) {
  const std::optional<GeoidGrid> grid = loadGeoidGrid();
  ASSERT_TRUE(grid);
  // The National Geospatial-Intelligence Agency's EGM96 test points (metres, from
  // the spherical harmonics); a bilinear blend of the 15-minute grid agrees within 10 cm.
  struct Case {
    double latitude, longitude, undulation;
  };
  const Case published[] = {
      {38.6281550, 269.7791550, -31.628}, {-14.6212170, 305.0211140, -2.969}, {46.8743190, 102.4487290, -43.575},
      {-23.6174460, 133.8747120, 15.871}, {38.6254730, 359.9995000, 50.066},  {-0.4667440, 0.0023000, 17.329},
  };
  for (const Case& c : published) {
    EXPECT_NEAR(geoidUndulation(*grid, c.latitude, c.longitude), c.undulation, 0.1)
        << c.latitude << ", " << c.longitude;
  }
  // Pole values and the two extremes of the geoid.
  EXPECT_NEAR(geoidUndulation(*grid, 90, 0), 13.606, 0.01);
  EXPECT_NEAR(geoidUndulation(*grid, -90, 0), -29.534, 0.01);
  EXPECT_NEAR(geoidUndulation(*grid, 4.75, 78.75), -106.99, 0.01);   // Indian Ocean low
  EXPECT_NEAR(geoidUndulation(*grid, -8.5, 147.25), 84.46, 0.01);    // New Guinea high
  // Longitude given west of Greenwich reads the same place.
  EXPECT_NEAR(geoidUndulation(*grid, 38.6281550, -90.220845), -31.628, 0.1);
}

TEST(GeoidAsset, MissingResourceIsLoggedAndGivesNoGrid) {
  testing::LogCapture log;
  EXPECT_FALSE(loadGeoidGrid(":/geoid/missing.bin"));
  EXPECT_TRUE(log.contains("[geoid] cannot read :/geoid/missing.bin"));
}

// A stream that never ends (a pipe whose writer stays, a device) would be read
// until memory runs out; its size says it is no grid before a byte is read.
TEST(GeoidAsset, AFileOfAnotherSizeIsRefusedBeforeItIsRead) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string pipe = folder.filePath("endless.bin").toStdString();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // Opened for reading and writing, the pipe has a writer from now on and
  // ends only when this closes it: when the load returns, or after 5 s.
  const int writer = ::open(pipe.c_str(), O_RDWR);
  ASSERT_GE(writer, 0);
  std::mutex mutex;
  std::condition_variable changed;
  bool loaded = false;
  bool writerGaveUp = false;
  std::thread closer([&] {
    std::unique_lock lock(mutex);
    writerGaveUp = !changed.wait_for(lock, std::chrono::seconds(5), [&] { return loaded; });
    ::close(writer);
  });

  testing::LogCapture log;
  EXPECT_FALSE(loadGeoidGrid(pipe));
  {
    const std::lock_guard lock(mutex);
    loaded = true;
  }
  changed.notify_one();
  closer.join();

  EXPECT_FALSE(writerGaveUp) << "the loader read the stream instead of checking its size";
  EXPECT_TRUE(log.contains("[geoid] " + pipe + " is 0 bytes long, not 2076480"));
}

struct Aircraft {
  std::string callsign;
  double latitude = 0;
  double longitude = 0;
  std::optional<double> geometricAltitude;
  std::optional<double> geometricAltitudeMsl;
  std::optional<double> barometricAltitude;
  std::optional<double> barometricAltitudeQnh;
};

TEST(AircraftAltitudes, CorrectionsNeedTheirInputsAndKeepEverythingElse) {
  const GeoidGrid grid = syntheticGrid();
  const std::vector<Aircraft> fleet{
      {"ABC123", 10, 20, 35000.0, std::nullopt, 34000.0, std::nullopt},
      {"NOGEO", 10, 20, std::nullopt, 1234.0, std::nullopt, 999.0},
  };
  const auto corrected = correctAircraftAltitudes(fleet, &grid, 1013.25);
  ASSERT_EQ(corrected.size(), 2u);
  EXPECT_EQ(corrected[0].callsign, "ABC123");
  EXPECT_NEAR(*corrected[0].geometricAltitudeMsl, geometricAltitudeMslFeet(grid, 10, 20, 35000), 1e-9);
  // Under the standard sea-level pressure the QNH altitude is the pressure altitude.
  EXPECT_NEAR(*corrected[0].barometricAltitudeQnh, 34000, 0.01);
  EXPECT_EQ(corrected[1].geometricAltitudeMsl, 1234.0);
  EXPECT_EQ(corrected[1].barometricAltitudeQnh, 999.0);

  const auto without = correctAircraftAltitudes(fleet, nullptr, std::nullopt);
  EXPECT_EQ(without[0].geometricAltitudeMsl, std::nullopt);
  EXPECT_EQ(without[0].barometricAltitudeQnh, std::nullopt);
  EXPECT_EQ(without[0].geometricAltitude, 35000.0);
}

TEST(AircraftAltitudes, LowPressureLowersTheQnhAltitude) {
  // 5000 ft of pressure altitude is 843.07 hPa; an atmosphere based on 1003.25 hPa
  // reaches that pressure 265 ft lower.
  EXPECT_NEAR(standardPressureAtAltitudeFeet(5000), 843.07, 0.01);
  EXPECT_NEAR(barometricAltitudeQnhFeet(5000, 1003.25), 4734.72, 0.01);
  EXPECT_NEAR(barometricAltitudeQnhFeet(0, 1013.25), 0, 1e-6);
  // The 500 hPa level of the standard atmosphere stands near 18,289 ft.
  EXPECT_NEAR(standardPressureAtAltitudeFeet(18289), 500, 0.1);
}

}  // namespace
}  // namespace orvane::common
