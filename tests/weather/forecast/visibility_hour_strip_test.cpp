/*
 * Checks when a visibility chart painter asks for a repaint and that an hour strip follows the
 * painter it is given. chart() builds a painter around a given sample list with the other fields
 * fixed, so a test can alter one field and compare. The lists travel as shared pointers, which
 * lets a test choose between the same list and an equal one.
 */
#include "weather/forecast/ui/visibility_hour_strip.h"

#include <gtest/gtest.h>

#include <functional>

namespace orvane::weather {
namespace {

SunMoonVisibilityChartPainter chart(std::shared_ptr<const std::vector<VisibilitySample>> hours) {
  SunMoonVisibilityChartPainter p;
  p.baseFontSize = 14;
  p.hours = std::move(hours);
  p.start = base::DateTime::local(2026, 6, 29, 5);
  p.end = base::DateTime::local(2026, 6, 29, 21);
  p.latitude = 47.1;
  p.longitude = 8.3;
  p.timeFormatter = [](const base::DateTime& t) { return QString::number(t.hour()); };
  return p;
}

TEST(SunMoonVisibilityChartPainterTest, RepaintRuleComparesItsFieldsOnly) {
  const auto hours = std::make_shared<const std::vector<VisibilitySample>>(3);
  const SunMoonVisibilityChartPainter previous = chart(hours);
  EXPECT_FALSE(chart(hours).shouldRepaint(previous));
  // Each entry alters one field of a fresh painter that otherwise matches previous. The hours
  // entry copies the same three samples into a new vector, so a repaint there means lists are
  // compared by pointer and not by content.
  const std::pair<const char*, std::function<void(SunMoonVisibilityChartPainter&)>> repaints[] = {
      {"base font size", [](auto& p) { p.baseFontSize = 16; }},
      {"equal hours, another list", [](auto& p) { p.hours = std::make_shared<std::vector<VisibilitySample>>(*p.hours); }},
      {"start", [](auto& p) { p.start = p.start + base::Duration::minutes(1); }},
      {"end", [](auto& p) { p.end = p.end + base::Duration::hours(1); }},
      {"start as a UTC time", [](auto& p) { p.start = p.start.toUtc(); }},
      {"latitude", [](auto& p) { p.latitude = 47.2; }},
      {"longitude", [](auto& p) { p.longitude = -8.3; }},
  };
  for (const auto& [name, change] : repaints) {
    SunMoonVisibilityChartPainter next = chart(hours);
    change(next);
    EXPECT_TRUE(next.shouldRepaint(previous)) << name;
  }
  // Another time formatter alone keeps the picture.
  SunMoonVisibilityChartPainter formatter = chart(hours);
  formatter.timeFormatter = [](const base::DateTime&) { return QStringLiteral("x"); };
  EXPECT_FALSE(formatter.shouldRepaint(previous));
}

TEST(SunMoonVisibilityChartPainterTest, StripTakesTheRebuiltPainter) {
  const auto first = std::make_shared<const std::vector<VisibilitySample>>(2);
  VisibilityHourStrip strip(chart(first));
  EXPECT_EQ(strip.samples().size(), 2u);
  // The lists differ in length, 2 then 5, so samples kept from the first painter would show here.
  strip.setPainter(chart(std::make_shared<const std::vector<VisibilitySample>>(5)));
  EXPECT_EQ(strip.samples().size(), 5u);
  EXPECT_DOUBLE_EQ(strip.painter().latitude, 47.1);
}

}  // namespace
}  // namespace orvane::weather
