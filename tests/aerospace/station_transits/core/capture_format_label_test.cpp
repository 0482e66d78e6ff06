/*
 * Runs a table of format strings through captureFormatLabel: the first "*." extension wins,
 * otherwise the first word, both in upper case. Blank text gives an empty label, and "*." with
 * nothing after it counts as a word.
 */
#include "aerospace/station_transits/core/capture_format_label.h"

#include <gtest/gtest.h>

namespace orvane::aerospace {
namespace {

TEST(CaptureFormatLabel, NamesTheFilterExtensionElseTheFirstWord) {
  struct Case {
    const char* format;
    const char* label;
  };
  for (const Case& c : {Case{"SER files (*.ser)", "SER"}, Case{"*.avi;*.ser", "AVI"}, Case{"AVI", "AVI"},
                        Case{"   raw frames", "RAW"}, Case{"fits\tstack", "FITS"}, Case{"", ""}, Case{" \t ", ""},
                        Case{"*.", "*."}, Case{"PNG (*.Png)", "PNG"}}) {
    EXPECT_EQ(captureFormatLabel(c.format), c.label) << c.format;
  }
}

}  // namespace
}  // namespace orvane::aerospace
