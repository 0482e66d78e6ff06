/*
 * Checks the heat map that shows a target's visibility over a year, with nights across and time of
 * day down. It covers the twilight colour ramp, the painting of a NightTargetYear into RGBA bytes
 * by way of a HeatMapPixelJob, and the axis layout that places nights, hours and curve points.
 * Each grid holds one run of 288 five-minute slots per night, and firstSlot and the slot count
 * choose the part of the day that is drawn.
 */
#include "planning/deep_sky/core/heat_map_pixels.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "planning/deep_sky/core/night_axis_layout.h"
#include "planning/deep_sky/core/sun_altitude_colour_stops.h"

namespace orvane::planning {
namespace {

TEST(SunAltitudeColourStops, TheTableAndTheRampBetweenItsStops) {
  struct Row {
    double altitude;
    int r, g, b;
  };
  const Row table[] = {{0, 201, 130, 63},   {-3, 163, 96, 63},  {-6, 107, 69, 82}, {-9, 63, 52, 80},
                       {-12, 38, 39, 65},   {-15, 26, 30, 54},  {-18, 20, 26, 44}};
  ASSERT_EQ(sunAltitudeColourStops.size(), 7u);
  for (std::size_t i = 0; i < 7; ++i) {
    // Opaque ARGB: 201, 130, 63 packs to 0xFFC9823F, the colour that the ramp also returns for a
    // Sun above 0°.
    const std::uint32_t expected = 0xFF000000u | (table[i].r << 16) | (table[i].g << 8) | table[i].b;
    EXPECT_EQ(sunAltitudeColourStops[i].altitude, table[i].altitude);
    EXPECT_EQ(sunAltitudeColourStops[i].colour, expected);
    EXPECT_EQ(twilightRampColour(table[i].altitude), expected) << table[i].altitude;
  }
  // Outside the table the ramp holds its end colours and does not extrapolate.
  EXPECT_EQ(twilightRampColour(5), 0xFFC9823Fu);
  EXPECT_EQ(twilightRampColour(-25), 0xFF141A2Cu);
  // Half-way between 0° and −3°: (201+163)/2, (130+96)/2, 63.
  EXPECT_EQ(twilightRampColour(-1.5), 0xFFB6713Fu);
}

// A visibility of `nights` nights whose every slot holds the given grid values.
NightTargetYear uniform(int nights, std::int16_t sun, std::int16_t target, std::int16_t moon) {
  NightTargetYear visibility;
  visibility.rules = {20, -18, false};
  visibility.nights.resize(nights);
  visibility.firstSlot = 0;
  visibility.endSlot = 288;
  // Night n starts at index n × 288 in each of the three grids.
  const std::size_t cells = static_cast<std::size_t>(nights) * 288;
  visibility.sunGrid.assign(cells, sun);
  visibility.targetGrid.assign(cells, target);
  visibility.moonGrid.assign(cells, moon);
  return visibility;
}

std::uint32_t pixelAt(const std::vector<std::uint8_t>& bytes, int width, int x, int y) {
  const std::uint8_t* p = &bytes[(static_cast<std::size_t>(y) * width + x) * 4];
  // The pixels are stored as R, G, B, A, so the bytes are put back into ARGB order to compare with
  // the colour constants.
  return (static_cast<std::uint32_t>(p[3]) << 24) | (p[0] << 16) | (p[1] << 8) | p[2];
}

TEST(HeatMapPixels, PaintsUsableMoonlitTwilightAndDay) {
  const HeatMapColours colours{.usableColour = 0xFF1C5CABu, .moonlitColour = 0xFFEEDD99u};
  struct Case {
    const char* what;
    // In hundredths of a degree, measured from the limits in the rules. The Sun value is positive
    // when the Sun is below its −18° limit: 700 means −25° and −1200 means −6°. A target value of
    // 1000 is 10° above the 20° limit and −100 is 1° short of it. The sign of the Moon value
    // decides between the two usable colours.
    std::int16_t sun, target, moon;
    std::uint32_t colour;
  };
  const Case cases[] = {
      {"usable, Moon down", 500, 1000, -500, 0xFF1C5CABu},
      {"usable, Moon up", 500, 1000, 300, 0xFFEEDD99u},
      {"dark but too low: the Sun at −25° uses the −20° colour", 700, -100, -500, twilightRampColour(-20)},
      {"twilight at −6°", -1200, 1000, -500, twilightRampColour(-6)},
      {"day", -2000, 1000, -500, 0},
  };
  for (const Case& c : cases) {
    const HeatMapPixelJob job = heatMapPixelJob(uniform(2, c.sun, c.target, c.moon), colours);
    // A night is three pixels wide and a slot four pixels high, so two nights give 6 × 1152.
    ASSERT_EQ(heatMapWidth(job), 6);
    ASSERT_EQ(heatMapHeight(job), 288 * 4);
    const auto bytes = heatMapPixels(job);
    ASSERT_EQ(bytes.size(), 6u * 1152 * 4);
    // The first and the last pixel are checked, so an image filled only in part fails.
    EXPECT_EQ(pixelAt(bytes, 6, 0, 0), c.colour) << c.what;
    EXPECT_EQ(pixelAt(bytes, 6, 5, 1151), c.colour) << c.what;
  }
}

// Column x samples night (x + 0.5) / 3 − 0.5, which gives 0 for column 1, 1/3 for column 2 and 1
// for column 4. The altitudes are interpolated first and then compared with the limit, so the
// usable area can begin between two nights.
TEST(HeatMapPixels, InterpolatesBetweenNightsAndHandlesEmptyYears) {
  NightTargetYear visibility = uniform(2, 500, -100, -500);
  for (int s = 0; s < 288; ++s) visibility.targetGrid[288 + s] = 300;  // only the second night is high enough
  visibility.firstSlot = 24;
  visibility.endSlot = 48;
  const HeatMapPixelJob job = heatMapPixelJob(visibility, {});
  EXPECT_EQ(job.slotCount, 24);
  const auto bytes = heatMapPixels(job);
  // Column 1 samples night 0 exactly (c = 0): too low; column 4 samples night 1: usable.
  EXPECT_NE(pixelAt(bytes, 6, 1, 0), 0xFF1C5CABu);
  EXPECT_EQ(pixelAt(bytes, 6, 4, 0), 0xFF1C5CABu);
  // Column 2 is a third of the way to night 1: −100 + 400/3 > 0.
  EXPECT_EQ(pixelAt(bytes, 6, 2, 0), 0xFF1C5CABu);

  // A year without nights still gets a width of one pixel, and its image is fully transparent.
  const HeatMapPixelJob empty = heatMapPixelJob(NightTargetYear{}, {});
  EXPECT_EQ(heatMapWidth(empty), 1);
  const auto none = heatMapPixels(empty);
  EXPECT_EQ(none.size(), static_cast<std::size_t>(heatMapHeight(empty)) * 4);
  for (std::uint8_t b : none) ASSERT_EQ(b, 0);
}

TEST(HeatMapPixels, RefusesGridsAndSlotsOutsideTheNights) {
  // Three nights need 3 x 288 = 864 entries in each grid.
  struct Case {
    const char* what;
    std::vector<std::int16_t> HeatMapPixelJob::* grid;
    std::size_t entries;
    bool refused;
  };
  // The size must match exactly. A grid that is one entry too long is refused, and so is one of
  // 576 entries, which would be whole for two nights but not for three.
  const Case cases[] = {
      {"Sun grid one short", &HeatMapPixelJob::sunGrid, 863, true},
      {"target grid one short", &HeatMapPixelJob::targetGrid, 863, true},
      {"Moon grid one short", &HeatMapPixelJob::moonGrid, 863, true},
      {"Moon grid empty", &HeatMapPixelJob::moonGrid, 0, true},
      {"Sun grid one night short", &HeatMapPixelJob::sunGrid, 576, true},
      {"target grid one over", &HeatMapPixelJob::targetGrid, 865, true},
      {"all whole", &HeatMapPixelJob::sunGrid, 864, false},
  };
  for (const Case& c : cases) {
    HeatMapPixelJob job = heatMapPixelJob(uniform(3, 500, 1000, -500), {});
    (job.*c.grid).resize(c.entries, 500);
    if (c.refused) {
      EXPECT_THROW(heatMapPixels(job), std::invalid_argument) << c.what;
    } else {
      EXPECT_EQ(heatMapPixels(job).size(), 9u * 1152 * 4) << c.what;
    }
  }

  struct SlotCase {
    int firstSlot, slotCount;
    bool refused;
  };
  // The slots drawn must lie within 0 to 288: 287 + 1 just fits, while 264 + 25 = 289 does not.
  const SlotCase slots[] = {{-1, 24, true}, {0, 288, false}, {287, 1, false}, {288, 1, true}, {264, 25, true}};
  for (const SlotCase& c : slots) {
    HeatMapPixelJob job = heatMapPixelJob(uniform(3, 500, 1000, -500), {});
    // The range is set on the finished job, so it is heatMapPixels itself that must refuse it.
    job.firstSlot = c.firstSlot;
    job.slotCount = c.slotCount;
    if (c.refused) {
      EXPECT_THROW(heatMapPixels(job), std::invalid_argument) << c.firstSlot << " + " << c.slotCount;
    } else {
      EXPECT_EQ(heatMapPixels(job).size(), 9u * c.slotCount * 4 * 4) << c.firstSlot << " + " << c.slotCount;
    }
  }
}

TEST(NightAxisLayout, BoundariesPickingAndTheHoursPath) {
  // 365 pixels for 365 nights make one pixel a night, so the night index is x − 40 rounded down.
  // Positions outside the plot are held to the first or the last night.
  const NightAxisLayout layout{.left = 40, .right = 405, .nightCount = 365};
  EXPECT_DOUBLE_EQ(nightBoundaryX(layout, 0), 40);
  EXPECT_DOUBLE_EQ(nightBoundaryX(layout, 365), 405);
  EXPECT_DOUBLE_EQ(nightCentreX(layout, 0), 40.5);
  EXPECT_EQ(nightIndexAtX(layout, -10), 0);   // left of the plot
  EXPECT_EQ(nightIndexAtX(layout, 40.99), 0);
  EXPECT_EQ(nightIndexAtX(layout, 41), 1);
  EXPECT_EQ(nightIndexAtX(layout, 999), 364);  // right of it
  EXPECT_EQ(nightIndexAtX({.left = 0, .right = 0, .nightCount = 10}, 0.5), 5);  // a width under 1 counts as 1

  NightTargetYear visibility = uniform(2, 0, 0, 0);
  visibility.nights[0].moonlessMinutes = 60;
  visibility.nights[1].moonlessMinutes = 90;
  visibility.nights[1].moonlitMinutes = 30;
  EXPECT_EQ(usableMinutesOf(visibility.nights[1]), 120);
  const NightAxisLayout two{.left = 0, .right = 100, .nightCount = 2};
  const NightValue usableHours = [](const NightTargetDay& night) { return usableMinutesOf(night) / 60.0; };
  // Nights are 50 pixels wide here, with centres at 25 and 75, and an hour is 10 pixels high above
  // the baseline at 64. One usable hour gives y = 54 and two give 44. The area adds a baseline
  // point at each edge of the plot to close the shape, which the line does without.
  const auto area = hoursAreaPoints(two, 64, visibility, usableHours, 10);
  ASSERT_EQ(area.size(), 4u);
  EXPECT_EQ(area[0], (std::pair<double, double>{0, 64}));
  EXPECT_EQ(area[1], (std::pair<double, double>{25, 54}));
  EXPECT_EQ(area[2], (std::pair<double, double>{75, 44}));
  EXPECT_EQ(area[3], (std::pair<double, double>{100, 64}));
  EXPECT_EQ(hoursLinePoints(two, 64, visibility, usableHours, 10).size(), 2u);

  // Twelve hours drawn (slots 72..216): every second hour; thirteen: every third.
  const auto twelve = heatMapHourTicks(72, 216);
  ASSERT_EQ(twelve.size(), 7u);
  // A tick holds the hours since the first drawn slot and then the hour to print: slot 72 is 72 ×
  // 5 minutes, or 6 o'clock.
  EXPECT_EQ(twelve.front(), (HeatMapHourTick{0, 6}));
  EXPECT_EQ(twelve.back(), (HeatMapHourTick{12, 18}));
  const auto thirteen = heatMapHourTicks(72, 228);
  ASSERT_EQ(thirteen.size(), 5u);
  EXPECT_EQ(thirteen.front(), (HeatMapHourTick{0, 6}));
  EXPECT_EQ(thirteen[1], (HeatMapHourTick{3, 9}));
  // Past the night's end the labels wrap to the next day's hours.
  EXPECT_EQ(heatMapHourTicks(264, 288).back(), (HeatMapHourTick{2, 0}));

  // Days are counted from zero, so index 2 is 1 March: 31 + 28 = 59, and one more in a leap year.
  EXPECT_EQ(monthStartDays(2025)[2], 59);
  EXPECT_EQ(monthStartDays(2024)[2], 60);
  EXPECT_EQ(monthStartDays(2024)[11], 335);
}

TEST(HeatMapColours, EqualWhenBothColoursAre) {
  const std::uint32_t themeMoon = 0xFF8A9BB5u;
  // The usable colour is left out here, so its default value is under test as well.
  const HeatMapColours first{.moonlitColour = themeMoon};
  const HeatMapColours second{.moonlitColour = themeMoon};
  EXPECT_EQ(first.usableColour, 0xFF1C5CABu) << "the Moon-down colour is opaque 28, 92, 171";
  EXPECT_EQ(first, second) << "built from the same theme colour";
  EXPECT_NE(first, (HeatMapColours{.moonlitColour = 0x808A9BB5u})) << "alpha differs";
  EXPECT_NE(first, (HeatMapColours{.moonlitColour = 0xFF8A9BB6u})) << "blue differs";
  EXPECT_NE(first, (HeatMapColours{.usableColour = 0xFF1C5CACu, .moonlitColour = themeMoon}));
}

}  // namespace
}  // namespace orvane::planning
