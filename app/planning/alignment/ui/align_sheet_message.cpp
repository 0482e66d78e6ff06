/*
 * Builds the small pieces that the alignment sheets share: a centred message with an optional
 * button, a section title, centred notes and a painted drag bar. The labels take their colours
 * from the theme while they are built, whereas the drag bar asks for its colour at each paint. The
 * builder functions hand back a label that belongs to the given parent.
 */
#include "planning/alignment/ui/align_sheet_message.h"

#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "planning/alignment/ui/alignment_texts.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

constexpr int kHandleWidth = 44;
constexpr int kHandleHeight = 5;

QLabel* centredLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(parent).colors();
  label->setStyleSheet(QStringLiteral("color:%1;").arg(colors.dimText.name(QColor::HexArgb)));
  return label;
}

}  // namespace

AlignSheetMessage::AlignSheetMessage(const QString& message, std::optional<QString> buttonLabel,
                                     std::function<void()> action, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("alignSheetMessage"));
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(12);
  // This stretch and its twin at the end share the spare height equally, which keeps text and
  // button together at mid-height.
  column->addStretch(1);
  message_ = new QLabel(message, this);
  message_->setWordWrap(true);
  message_->setAlignment(Qt::AlignCenter);
  message_->setStyleSheet(QStringLiteral("color:%1;").arg(colors.text.name(QColor::HexArgb)));
  column->addWidget(message_);
  // A label without an action, or an action without a label, makes no button, and button() then
  // stays null.
  if (buttonLabel && action) {
    button_ = new QPushButton(*buttonLabel, this);
    button_->setCursor(Qt::PointingHandCursor);
    button_->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:18px;"
                                          "padding:8px 20px;font-weight:600;}")
                               .arg(colors.accent.name(QColor::HexArgb), colors.accentInk.name(QColor::HexArgb)));
    // With this widget as context, the connection and the stored action end together with it.
    connect(button_, &QPushButton::clicked, this, std::move(action));
    column->addWidget(button_, 0, Qt::AlignHCenter);
  }
  column->addStretch(1);
}

QLabel* buildSheetSectionHeader(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = platform::ui::Theme::of(parent).font();
  font.setPixelSize(12);
  font.setWeight(QFont::DemiBold);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
  label->setFont(font);
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(parent).colors();
  label->setStyleSheet(QStringLiteral("color:%1;").arg(colors.dimText.name(QColor::HexArgb)));
  return label;
}

QLabel* buildSheetCentredNote(const QString& text, QWidget* parent) { return centredLabel(text, parent); }

// `messagesFrom` is used to look up the text, while `parent` owns the label and gives it its
// theme.
QLabel* buildNoTargetsNote(const QWidget* messagesFrom, QWidget* parent) {
  QLabel* note = centredLabel(alignText(messagesFrom, "align_no_targets_body"), parent);
  note->setObjectName(QStringLiteral("noTargetsNote"));
  note->setContentsMargins(24, 24, 24, 24);
  return note;
}

SheetDragHandle::SheetDragHandle(QWidget* parent) : QWidget(parent) {
  // The widget spreads over the sheet's width, so a drag can start beside the painted bar as well
  // as on it.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The height is 5 + 16 = 21, which leaves 8 px to grab above the bar and 8 px below it.
QSize SheetDragHandle::sizeHint() const { return {kHandleWidth, kHandleHeight + 16}; }

void SheetDragHandle::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  const QRectF bar((width() - kHandleWidth) / 2.0, (height() - kHandleHeight) / 2.0, kHandleWidth, kHandleHeight);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colors.border);
  // A radius of half the height, 2.5, turns the bar's ends into half circles.
  painter.drawRoundedRect(bar, kHandleHeight / 2.0, kHandleHeight / 2.0);
}

}  // namespace orvane::planning
