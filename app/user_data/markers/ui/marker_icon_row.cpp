#include "user_data/markers/ui/marker_icon_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "common/l10n/message_lookup.h"
#include "common/markers/core/marker_icon_category.h"
#include "common/widgets/controls/themed_controls.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/markers/marker_icon_category_label.h"
#include "user_data/markers/ports.h"
#include "user_data/markers/ui/marker_bulk_edit_form.h"

namespace orvane::user_data {

using platform::ui::Theme;

QString markerIconRowLabel(const QObject* messagesFrom, std::optional<int> iconId, bool mixed) {
  if (!iconId) {
    if (mixed) return common::qStr(l10n::viviz::Messages(*common::appMessagesOf(messagesFrom)).markerBulkMultipleValues());
    return common::qStr(l10n::cards::Messages(*common::appLocalizationsOf(messagesFrom)).textCategory());
  }
  if (const auto& label = markerBulkEditPort.get().markerIconLabel) {
    if (std::optional<QString> own = label(messagesFrom, *iconId)) return *own;
  }
  return markerIconCategoryLabel(messagesFrom, markerIconCategoryOfName(common::markerIconCategory(*iconId)));
}

MarkerIconRow::MarkerIconRow(std::optional<int> iconId, bool mixed, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent) {
  setObjectName(QStringLiteral("markerIconRow"));
  setCursor(Qt::PointingHandCursor);
  const auto& colors = Theme::of(this).colors();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 8, 4, 8);
  row->setSpacing(12);
  icon_ = new QLabel(this);
  icon_->setFixedSize(kIconSize, kIconSize);
  row->addWidget(icon_);
  label_ = common::themedLabel({}, this, 1.0, 500);
  label_->setObjectName(QStringLiteral("iconLabel"));
  row->addWidget(label_, 1);
  row->addWidget(common::iconLabel("chevron_right", 20, colors.dimText, this));
  if (onTap) connect(this, &QAbstractButton::clicked, this, std::move(onTap));
  setIcon(iconId, mixed);
}

void MarkerIconRow::setIcon(std::optional<int> iconId, bool mixed) {
  const auto& colors = Theme::of(this).colors();
  icon_->setPixmap(iconId ? bulkMarkerIconPixmap(*iconId, kIconSize, colors.text, devicePixelRatioF())
                          : platform::ui::materialIconPixmap("category", colors.dimText, kIconSize,
                                                             devicePixelRatioF()));
  label_->setText(markerIconRowLabel(this, iconId, mixed));
}

void MarkerIconRow::paintEvent(QPaintEvent*) {
  if (!isDown()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Theme::of(this).colors().accentSoft);
  painter.drawRoundedRect(rect(), 10, 10);
}

}  // namespace orvane::user_data
