/*
 * Builds the text labels, buttons and boxes that the account pages are made of. Text goes through
 * accountLabel and accountFont, which take the font from the theme of the `themed` widget; that
 * widget is used for lookup and does not become the parent. The two button classes lay out child
 * labels, paint their own box with paintRoundedBox and drop clicks while busy. The free functions
 * return widgets without a parent, so the caller must place them in a layout or delete them.
 */
#include "user_data/account_page/ui/account_controls.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <utility>

#include "common/widgets/controls/loading_spinner.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {
namespace {

constexpr int kButtonMinHeight = 48;
constexpr int kRowMinHeight = 46;
constexpr double kCornerRadius = 12;

// An invalid QColor means "leave out": no fill or no border. The box is inset by half the pen
// width because a stroke is centred on its path; with a 1 pixel border a 100 by 48 widget gets a
// 99 by 47 box, and the line is not cut off at the edge.
void paintRoundedBox(QWidget* widget, const QColor& fill, const QColor& border, double borderWidth = 1) {
  QPainter painter(widget);
  painter.setRenderHint(QPainter::Antialiasing);
  const double inset = borderWidth / 2;
  const QRectF box = QRectF(widget->rect()).adjusted(inset, inset, -inset, -inset);
  painter.setPen(border.isValid() ? QPen(border, borderWidth) : QPen(Qt::NoPen));
  painter.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
  painter.drawRoundedRect(box, kCornerRadius, kCornerRadius);
}

// A label that wraps to at most two lines and elides the rest.
QLabel* twoLineLabel(const QString& text, const QWidget* themed, double pixels, const QColor& color, int weight) {
  QLabel* label = accountLabel(text, themed, pixels, color, weight);
  // Two line spacings and 2 spare pixels: a spacing of 18 allows a height of 38.
  label->setMaximumHeight(QFontMetrics(label->font()).lineSpacing() * 2 + 2);
  // Lets clicks on the text go through to the button below, which would otherwise miss them.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

}  // namespace

QFont accountFont(const QWidget* themed, double pixels, int weight) {
  QFont font = platform::ui::Theme::of(themed).font();
  // Adding 0.5 before the cast rounds positive sizes to the nearest pixel, so 12.5 becomes 13.
  font.setPixelSize(static_cast<int>(pixels + 0.5));
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

QLabel* accountLabel(const QString& text, const QWidget* themed, double pixels, const QColor& color, int weight) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  label->setFont(accountFont(themed, pixels, weight));
  QPalette palette = label->palette();
  // QLabel draws its text in the WindowText role by default, so this sets the text colour without
  // a style sheet.
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  return label;
}

PrimaryActionButton::PrimaryActionButton(const AccountPalette& palette, QString label,
                                         std::function<void()> onPressed, QWidget* parent)
    : QAbstractButton(parent), palette_(palette) {
  setObjectName(QStringLiteral("primaryActionButton"));
  // paintEvent does not draw this text; the child label shows it. The button still keeps it as its
  // own text().
  setText(label);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  const QColor ink = platform::ui::Theme::of(this).colors().accentInk;
  label_ = twoLineLabel(label, this, 15, ink, 700);
  label_->setAlignment(Qt::AlignCenter);
  spinner_ = new common::LoadingSpinner(18, 2, ink);
  // An explicit hide is needed, or the spinner would appear together with the button when its
  // parent is shown.
  spinner_->hide();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 10, 16, 10);
  row->addWidget(label_, 1);
  row->addWidget(spinner_, 0, Qt::AlignCenter);
  connect(this, &QAbstractButton::clicked, this, [this, onPressed = std::move(onPressed)] {
    // The button stays enabled while busy, so this test is what stops a second run.
    if (!busy_ && onPressed) onPressed();
  });
}

// Swaps label and spinner but leaves the enabled state alone, so the fill keeps its full accent
// colour while busy.
void PrimaryActionButton::setBusy(bool busy) {
  busy_ = busy;
  label_->setVisible(!busy);
  spinner_->setVisible(busy);
  setCursor(busy ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

// The layout's hint already includes the 10 pixel margins above and below: a label 18 high gives
// 38 and is raised to 48, while one 36 high gives 56 and is kept.
QSize PrimaryActionButton::sizeHint() const {
  const QSize inner = layout()->sizeHint();
  return {inner.width(), std::max(kButtonMinHeight, inner.height())};
}

void PrimaryActionButton::paintEvent(QPaintEvent*) {
  QColor fill = palette_.accent;
  if (!isEnabled()) fill.setAlphaF(0.45);
  paintRoundedBox(this, fill, QColor());
}

AccountMenuRow::AccountMenuRow(const AccountPalette& palette, std::string icon, QString label, bool destructive,
                               std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), palette_(palette), destructive_(destructive) {
  setObjectName(QStringLiteral("accountMenuRow"));
  setText(label);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  const QColor color = destructive ? palette.error : palette.primaryText;
  icon_ = new QLabel;
  icon_->setPixmap(platform::ui::materialIconPixmap(icon, color, 19, devicePixelRatioF()));
  icon_->setAttribute(Qt::WA_TransparentForMouseEvents);
  label_ = twoLineLabel(label, this, 15, color, 600);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 10, 14, 10);
  row->setSpacing(12);
  row->addWidget(icon_);
  row->addWidget(label_, 1);
  connect(this, &QAbstractButton::clicked, this, [this, onTap = std::move(onTap)] {
    if (!busy_ && onTap) onTap();
  });
}

// Unlike PrimaryActionButton, this also disables the row, which fades its border in paintEvent.
// Ending the busy state enables the row whatever its state was before.
void AccountMenuRow::setBusy(bool busy) {
  busy_ = busy;
  setEnabled(!busy);
}

QSize AccountMenuRow::sizeHint() const {
  const QSize inner = layout()->sizeHint();
  return {inner.width(), std::max(kRowMinHeight, inner.height())};
}

void AccountMenuRow::paintEvent(QPaintEvent*) {
  QColor border = palette_.outline;
  if (!isEnabled()) border.setAlphaF(0.5);
  paintRoundedBox(this, QColor(), border);
}

QLabel* sheetTitle(const AccountPalette& palette, const QString& text, const QWidget* themed) {
  QLabel* title = accountLabel(text, themed, 20, palette.primaryText, 800);
  title->setObjectName(QStringLiteral("sheetTitle"));
  return title;
}

// Fill and border are the same colour at 12 and 45 percent opacity, which lets the page behind
// show through.
QWidget* noticeBox(const AccountPalette& palette, const QString& text, const QColor& color, const QWidget* themed) {
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("noticeBox"));
  QColor fill = color;
  fill.setAlphaF(0.12);
  QColor border = color;
  border.setAlphaF(0.45);
  box->setAttribute(Qt::WA_StyledBackground);
  // The selector is the object name set above, so the two must change together. It also keeps the
  // border off the label inside. HexArgb is needed to carry the alpha into the style sheet.
  box->setStyleSheet(QStringLiteral("#noticeBox { background: %1; border: 1px solid %2; border-radius: 12px; }")
                         .arg(fill.name(QColor::HexArgb), border.name(QColor::HexArgb)));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(13, 11, 13, 11);
  column->addWidget(accountLabel(text, themed, 13, palette.primaryText));
  return box;
}

QWidget* labeledValueBox(const AccountPalette& palette, const QString& label, const QString& value,
                         const QWidget* themed) {
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("labeledValueBox"));
  box->setAttribute(Qt::WA_StyledBackground);
  box->setStyleSheet(QStringLiteral("#labeledValueBox { background: %1; border: 1px solid %2; border-radius: 12px; }")
                         .arg(palette.cardFill.name(QColor::HexArgb), palette.outline.name(QColor::HexArgb)));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(3);
  column->addWidget(accountLabel(label, themed, 12, palette.secondaryText));
  QLabel* shown = accountLabel(value, themed, 14, palette.primaryText);
  shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Same two-line cap as twoLineLabel, but without its mouse transparency, since the value must
  // receive the mouse to be selected.
  shown->setMaximumHeight(QFontMetrics(shown->font()).lineSpacing() * 2 + 2);
  column->addWidget(shown);
  return box;
}

// Null without a section builder, so callers must check before adding the result to a layout.
QWidget* extraSectionDivider(const AccountPageConfig& config, bool enabled) {
  if (!config.extraSection) return nullptr;
  auto* holder = new QWidget;
  holder->setObjectName(QStringLiteral("extraSectionDivider"));
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 24, 0, 0);
  column->setSpacing(12);
  auto* line = new QWidget;
  line->setFixedHeight(1);
  line->setAttribute(Qt::WA_StyledBackground);
  QColor color = config.palette.secondaryText;
  color.setAlphaF(0.25);
  line->setStyleSheet(QStringLiteral("background: %1;").arg(color.name(QColor::HexArgb)));
  column->addWidget(line);
  // A builder may answer null; the holder then has just the line.
  if (QWidget* section = config.extraSection(enabled)) column->addWidget(section);
  return holder;
}

}  // namespace orvane::user_data
