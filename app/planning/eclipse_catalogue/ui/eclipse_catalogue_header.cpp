/*
 * Builds the catalogue's title row: icon, title and info button side by side. Everything happens
 * in the constructor, with texts and colours read once from the parent, so a change of language or
 * theme shows only in a newly built header.
 */
#include "planning/eclipse_catalogue/ui/eclipse_catalogue_header.h"

#include <QHBoxLayout>
#include <QLabel>

#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/section_card.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

EclipseCatalogueHeader::EclipseCatalogueHeader(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("eclipseCatalogueHeader"));
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  const QString title = QString::fromStdString(l10n::viviz::Messages(*common::appMessagesOf(parent)).titleEclipses());
  const QString body =
      QString::fromStdString(l10n::cards::Messages(*common::appLocalizationsOf(parent)).infoEclipsesBody());
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  auto* icon = new QLabel(this);
  // The pixmap is made for the screen's pixel ratio, so the 20-pixel icon stays sharp on dense
  // displays.
  icon->setPixmap(platform::ui::materialIconPixmap("brightness_3", theme.colors().accent, 20, devicePixelRatioF()));
  row->addWidget(icon);
  auto* label = new QLabel(title, this);
  label->setObjectName(QStringLiteral("eclipseCatalogueTitle"));
  label->setFont(theme.font(1.15, 700));
  // The stretch lets the title take the spare width and keeps the info button at the far end.
  row->addWidget(label, 1);
  // The title serves twice, in the row and with the help text.
  auto* info = common::buildInfoButton(body, title, this);
  info->setObjectName(QStringLiteral("eclipseCatalogueInfo"));
  row->addWidget(info);
}

}  // namespace orvane::planning
