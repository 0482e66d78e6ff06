#pragma once

#include "common/widgets/settings/settings_page.h"

namespace orvane::root {

// The "Units & Formats" settings page: unit system, speed unit, the weather
// units (temperature, wind speed, pressure; only while a front page shows a
// weather card), clock format, date format, first day of the week and
// coordinate format, each a section of choices with a check mark at the
// current one. A choice goes to DisplaySettings through its setter, and the
// page follows the settings' notification.
//
// Sections are named by their title's message key and rows by the key and
// the choice's stored text ("settings_unit_system/us"), for tests and tools.
class UnitsFormatsPage : public common::SettingsPage {
 public:
  explicit UnitsFormatsPage(QWidget* parent = nullptr);

 protected:
  QString pageTitle() const override;
  void buildSections(QWidget* column) override;
};

}  // namespace orvane::root
