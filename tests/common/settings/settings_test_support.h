#pragma once

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <stdexcept>
#include <string>

#include "common/settings/display_settings.h"
#include "common/settings/ephemeris_settings.h"
#include "platform/core/microtask_queue.h"

namespace orvane::common::testing {

// Sets the process's ICU default locale (the platform locale the settings and
// formatters read) for the life of the object.
class ScopedDefaultLocale {
 public:
  explicit ScopedDefaultLocale(const std::string& name) : previous_(icu::Locale::getDefault()) { set(icu::Locale(name.c_str())); }
  ~ScopedDefaultLocale() { set(previous_); }
  ScopedDefaultLocale(const ScopedDefaultLocale&) = delete;
  ScopedDefaultLocale& operator=(const ScopedDefaultLocale&) = delete;

 private:
  static void set(const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(locale, status);
    if (U_FAILURE(status)) throw std::runtime_error("cannot set the default locale");
  }
  icu::Locale previous_;
};

// Gives each test settings as a fresh start has them: the instances live for
// the process, which runs many tests when the suite is run by hand.
class FreshSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::drainMicrotasks();
    DisplaySettings::instance().resetForTesting();
    EphemerisSettings::instance().resetForTesting();
  }
  void TearDown() override {
    platform::drainMicrotasks();
    DisplaySettings::instance().resetForTesting();
    EphemerisSettings::instance().resetForTesting();
  }
};

}  // namespace orvane::common::testing
