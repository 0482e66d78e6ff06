#include "root/map_settings/ui/map_settings_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>

#include "common/l10n/message_lookup.h"
#include "common/widgets/device/device_panels.h"
#include "common/widgets/settings/settings_section.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/theme.h"
#include "root/widgets/root_controls.h"

namespace orvane::root {

using platform::ui::Theme;

MapSettingRow::MapSettingRow(QString label, map::MapPreference& preference, bool enabled, bool divider,
                             QWidget* parent)
    : QAbstractButton(parent), preference_(preference), enabled_(enabled), divider_(divider) {
  setObjectName(QString::fromStdString(preference.key()));
  setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
  const auto& colors = Theme::of(this).colors();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(18, 10, 12, 10);
  row->setSpacing(12);
  label_ = themedLabel(label, this, 1.0, 500, enabled ? colors.text : colors.dimText);
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(label_, 1);
  switch_ = new common::CompactSwitch(
      false, enabled ? std::function<void(bool)>([this](bool on) { map::setMapPreference(preference_, on); }) : nullptr,
      this);
  row->addWidget(switch_);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (enabled_) map::setMapPreference(preference_, !preference_.value());
  });
  listener_ = preference_.addListener([this] { sync(); });
  sync();
}

bool MapSettingRow::isOnShown() const { return switch_->isOn(); }

void MapSettingRow::sync() { switch_->setOn(enabled_ && preference_.value()); }

void MapSettingRow::paintEvent(QPaintEvent*) {
  if (!divider_) return;
  QPainter painter(this);
  painter.fillRect(QRect(18, 0, width() - 18, 1), Theme::of(this).colors().border);
}

MapSettingsPage::MapSettingsPage(QWidget* parent) : SettingsPage({&map::mapEngineCapabilities()}, parent) {
  setObjectName(QStringLiteral("mapSettingsPage"));
  map::loadMapPreferences();
}

QString MapSettingsPage::pageTitle() const {
  return qStr(l10n::cards::Messages(*common::appLocalizationsOf(this)).textMap());
}

void MapSettingsPage::buildSections(QWidget* column) {
  const l10n::viviz::Messages texts(*common::appMessagesOf(column));
  const map::MapEngineCapabilities capabilities = map::mapEngineCapabilities().value();
  map::MapPreferences& preferences = map::mapPreferences();
  std::vector<QWidget*> rows{
      new MapSettingRow(qStr(texts.mapsetZoomControls()), preferences.quickZoomButtons, true, false),
      new MapSettingRow(qStr(texts.mapsetScaleControls()), preferences.scaleBar, true, true),
      new MapSettingRow(qStr(texts.mapsetRotate()), preferences.rotateGesture, capabilities.supportsRotation, true),
      new MapSettingRow(qStr(texts.mapsetTilt()), preferences.tiltGesture, capabilities.supportsTilt, true),
      new MapSettingRow(qStr(texts.mapsetLongPressDrag()), preferences.longPressDragMarker, true, true),
  };
  column->layout()->addWidget(new common::SettingsOptionList(std::move(rows)));
}

}  // namespace orvane::root
