/*
 * Paints and fills the help card that lists supported cameras, and the tappable row inside it. The
 * card's constructor does the building: it walks supportedCameraGroups(), keeps the brands that
 * isUntestedCameraBrand() does not claim, and adds the row and three link notes below them. A
 * click on the row opens the sheet, which walks the same list with the opposite test, so each
 * group appears in just one of the two views. Texts are read once at construction, while both
 * paintEvent methods ask the theme for colours on every paint.
 */
#include "camera/remote/ui/supported_cameras_card.h"

#include <QFrame>
#include <QPainter>
#include <QVBoxLayout>

#include "camera/remote/supported_camera_list.h"
#include "camera/remote/ui/camera_help_blocks.h"
#include "camera/remote/ui/untested_cameras_sheet.h"
#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_messages.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::camera {

namespace {

constexpr int kRowHeight = 44;
constexpr int kRowIcon = 20;

// A plain QFrame draws no line of its own here; the visible rule is the one-pixel-high widget
// filled with its Window palette colour, which is why auto-fill has to be on.
QFrame* divider(const QColor& colour, QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setObjectName(QStringLiteral("helpDivider"));
  line->setFixedHeight(1);
  line->setAutoFillBackground(true);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, colour);
  line->setPalette(palette);
  return line;
}

}  // namespace

UntestedCamerasRow::UntestedCamerasRow(QWidget* parent) : QAbstractButton(parent) {
  setObjectName(QStringLiteral("untestedCamerasRow"));
  setCursor(Qt::PointingHandCursor);
  setText(QString::fromStdString(
      l10n::cards::Messages(*common::appLocalizationsOf(parent)).ridizuUntestedCamerasHeading()));
  // The height stays at the 44 pixels of sizeHint() while the width stretches from 240 to whatever
  // the card offers.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The click handler cannot await, so the sheet's task runs detached. The row itself is the
  // context from which the sheet takes its texts and theme.
  connect(this, &QAbstractButton::clicked, this, [this] { platform::runDetached(showUntestedCamerasSheet(this)); });
}

QSize UntestedCamerasRow::sizeHint() const { return {240, kRowHeight}; }

void UntestedCamerasRow::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double y = height() / 2.0;
  platform::ui::paintMaterialIcon(painter, QRectF(0, y - kRowIcon / 2.0, kRowIcon, kRowIcon), "science", colors.accent,
                                  kRowIcon);
  platform::ui::paintMaterialIcon(painter, QRectF(width() - kRowIcon, y - kRowIcon / 2.0, kRowIcon, kRowIcon),
                                  "chevron_right", colors.dimText, kRowIcon);
  QFont font = this->font();
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(colors.text);
  // Leaves 10 pixels between the text and each icon: in a row 240 wide the box starts at 30 and is
  // 180 wide, ending at 210, and the chevron starts at 220.
  const QRectF textBox(kRowIcon + 10, 0, width() - 2 * kRowIcon - 20, height());
  // The text is shortened with the metrics of the bold font set above; measuring with the widget's
  // regular font would let a long heading overrun the box.
  painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(font).elidedText(text(), Qt::ElideRight, static_cast<int>(textBox.width())));
}

SupportedCamerasCard::SupportedCamerasCard(const std::string& key, QWidget* parent) : QWidget(parent) {
  setObjectName(QString::fromStdString(key));
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(0);
  column->addWidget(buildHelpHeader("info", 20, QString::fromStdString(texts.ridizuSupportedHeading()), this));
  column->addSpacing(14);
  for (const CameraBrandGroup& group : supportedCameraGroups()) {
    // The sheet's constructor uses the same test without the negation, so the two must change
    // together or a brand is shown twice or not at all.
    if (!isUntestedCameraBrand(group.brand)) column->addWidget(new CameraBrandBlock(group, this));
  }
  column->addWidget(divider(colors.border, this));
  // The card owns the row as its Qt parent; the member is a plain pointer for untestedRow().
  untestedRow_ = new UntestedCamerasRow(this);
  column->addWidget(untestedRow_);
  column->addWidget(divider(colors.border, this));
  column->addSpacing(12);
  column->addWidget(new LinkNoteRow("usb", QString::fromStdString(texts.ridizuLinkNoteUsb()), this));
  column->addWidget(new LinkNoteRow("bluetooth", QString::fromStdString(texts.ridizuLinkNoteBle()), this));
  column->addWidget(new LinkNoteRow("wifi", QString::fromStdString(texts.ridizuLinkNoteWifi()), this));
}

void SupportedCamerasCard::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(colors.surfaceAlt);
  // A one-pixel pen is centred on its path, so the half-pixel inset keeps the border whole: on a
  // card 100 wide the path runs from 0.5 to 99.5 and the stroke covers 0 to 100.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

}  // namespace orvane::camera
