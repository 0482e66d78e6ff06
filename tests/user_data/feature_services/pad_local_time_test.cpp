#include "user_data/feature_services/pad_local_time.h"

#include <gtest/gtest.h>

#include "support/scoped_time_zone.h"

namespace orvane::user_data {
namespace {

TEST(PadLocalTimeTest, APadElsewhereShowsItsClockAndZone) {
  const orvane::testing::ScopedTimeZone zone("Europe/Berlin");
  const common::FormatContext context{.localeName = "en_US"};
  // 2026-03-05 02:30 UTC: 21:30 on 4 March at Cape Canaveral (EST).
  const base::DateTime launch = base::DateTime::utc(2026, 3, 5, 2, 30);
  const std::optional<std::string> label = padLocalTimeLabel("America/New_York", launch, context);
  ASSERT_TRUE(label);
  EXPECT_NE(label->find("EST"), std::string::npos) << *label;
  EXPECT_NE(label->find("4"), std::string::npos) << *label;
  EXPECT_NE(label->find("  "), std::string::npos) << *label;
}

TEST(PadLocalTimeTest, NoLabelWhenThePadSharesTheClockOrIsUnknown) {
  const orvane::testing::ScopedTimeZone zone("Europe/Berlin");
  const common::FormatContext context{.localeName = "en_US"};
  const base::DateTime launch = base::DateTime::utc(2026, 3, 5, 2, 30);
  EXPECT_FALSE(padLocalTimeLabel("Europe/Berlin", launch, context));
  EXPECT_FALSE(padLocalTimeLabel("Europe/Rome", launch, context)) << "another zone on the same clock";
  EXPECT_FALSE(padLocalTimeLabel("Nowhere/Atlantis", launch, context));
  EXPECT_FALSE(padLocalTimeLabel(std::nullopt, launch, context));
  EXPECT_FALSE(padLocalTimeLabel("America/New_York", std::nullopt, context));
}

}  // namespace
}  // namespace orvane::user_data
