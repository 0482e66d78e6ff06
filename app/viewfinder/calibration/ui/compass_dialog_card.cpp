/*
 * Lays out and paints the common card of the compass dialogs: a header with icon, title and close
 * button, above an initially empty body. The constructor creates the body layout, so a derived
 * card can fill it from its own constructor through the message helper or by adding widgets
 * directly. Items appear in the order they are added. The card paints its own rounded surface
 * behind its children.
 */
#include "viewfinder/calibration/ui/compass_dialog_card.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/card_sheet_scroll.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::viewfinder {
namespace {

using platform::ui::Theme;

constexpr int kPadding = 18;
constexpr int kIconSize = 24;
constexpr double kCornerRadius = 18;

// The parent must not be null: its device pixel ratio sets the pixmap's resolution, while the
// label keeps its fixed logical size.
QLabel* iconLabel(const char* icon, const QColor& colour, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setPixmap(platform::ui::materialIconPixmap(icon, colour, kIconSize, parent->devicePixelRatioF()));
  label->setFixedSize(kIconSize, kIconSize);
  return label;
}

}  // namespace

QScrollArea* scrollingCompassSheet(CompassDialogCard* card) { return common::scrollingCardSheet(card); }

CompassDialogCard::CompassDialogCard(const QWidget* textContext, const char* icon, const QString& title,
                                     QWidget* parent)
    : QWidget(parent) {
  const Theme& theme = Theme::of(this);
  setMaximumWidth(kMaxWidth);
  auto* column = new QVBoxLayout(this);
  // Left, top, right and bottom come to 18, 14, 10 and 18 px. The smaller top and right margins
  // move the close button towards the corner.
  column->setContentsMargins(kPadding, kPadding - 4, kPadding - 8, kPadding);
  column->setSpacing(10);

  auto* header = new QHBoxLayout;
  header->setSpacing(10);
  header->addWidget(iconLabel(icon, theme.colors().statusCaution, this), 0, Qt::AlignVCenter);
  auto* heading = new QLabel(title, this);
  heading->setObjectName(QStringLiteral("compassDialogTitle"));
  heading->setWordWrap(true);
  heading->setFont(theme.font(1.3, 700));
  heading->setStyleSheet(QStringLiteral("color:%1").arg(theme.colors().text.name()));
  // The stretch of 1 gives the title all the width left by the icon and the button, and a long
  // title wraps within it.
  header->addWidget(heading, 1, Qt::AlignVCenter);
  // Closes without passing a result, unlike a pick, which closes the sheet with true.
  auto* close = new common::CompactIconButton("close", [this] { common::closeSheetOrPop(this); },
                                              common::viewMessage(textContext, "action_close"), this);
  close->setObjectName(QStringLiteral("compassDialogClose"));
  close_ = close;
  // Aligned to the top, so the button stays in the corner when the title wraps to several lines.
  header->addWidget(close, 0, Qt::AlignTop);
  column->addLayout(header);

  body_ = new QVBoxLayout;
  // Adds back the 8 px taken from the card's right margin: 10 + 8 = 18, so the content is inset
  // equally on both sides.
  body_->setContentsMargins(0, 0, 8, 0);
  body_->setSpacing(12);
  column->addLayout(body_);
}

QLabel* CompassDialogCard::addMessage(const QString& text, const char* objectName) {
  const Theme& theme = Theme::of(this);
  auto* label = new QLabel(text, this);
  // The object name lets the label be found among the card's children; it is read as Latin-1.
  label->setObjectName(QString::fromLatin1(objectName));
  label->setWordWrap(true);
  label->setFont(theme.font(1.15));
  label->setStyleSheet(QStringLiteral("color:%1").arg(theme.colors().text.name()));
  body_->addWidget(label);
  return label;
}

void CompassDialogCard::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  // Inset by half a pixel so that the 1 px border falls inside the widget instead of being cut at
  // its edge.
  card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
  // The fill comes first, as it would otherwise cover the inner half of the border.
  painter.fillPath(card, colors.surface);
  painter.setPen(QPen(colors.border, 1));
  painter.drawPath(card);
}

}  // namespace orvane::viewfinder
