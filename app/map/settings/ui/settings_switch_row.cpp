/*
 * Ties one preference to a clickable row and its switch. Taps only write the preference; its
 * listener then calls sync, which sets the switch, so changes made elsewhere show the same way.
 * The preference is held by reference and must outlive the row.
 */
#include "map/settings/ui/settings_switch_row.h"

#include <QHBoxLayout>

#include "common/widgets/device/device_panels.h"
#include "map/settings/ui/settings_row_text.h"

namespace orvane::map {

SettingsSwitchRow::SettingsSwitchRow(bool enabled, QString title, map::MapPreference& setting, QWidget* parent)
    : QAbstractButton(parent), enabled_(enabled), setting_(setting) {
  setObjectName(QString::fromStdString(setting.key()));
  setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(18, 10, 12, 10);
  row->setSpacing(12);
  text_ = new SettingsRowText(std::move(title), enabled, this);
  // Lets clicks on the text fall through to the row's button.
  text_->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(text_, 1);
  std::function<void(bool)> toggle;
  if (enabled) toggle = [this](bool on) { map::setMapPreference(setting_, on); };
  // Starts off with false; the sync call at the end of the constructor sets the real state.
  switch_ = new common::CompactSwitch(false, std::move(toggle), this);
  row->addWidget(switch_, 0, Qt::AlignVCenter);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (enabled_) map::setMapPreference(setting_, !setting_.value());
  });
  listener_ = setting_.addListener([this] { sync(); });
  sync();
}

bool SettingsSwitchRow::isOnShown() const { return switch_->isOn(); }

// A stored true still shows off on a row that is not enabled, and the stored value is left alone.
void SettingsSwitchRow::sync() { switch_->setOn(enabled_ && setting_.value()); }

}  // namespace orvane::map
