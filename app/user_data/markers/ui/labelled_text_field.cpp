/*
 * Builds a caption over either a line edit or a text box, chosen once from the number of lines, so
 * exactly one of line_ and box_ is set afterwards. The starting text goes in before the change
 * signal is connected, so only later changes reach onChanged. Font and style are set per kind of
 * input, while palette, input hints and placeholder are applied to whichever was made.
 */
#include "user_data/markers/ui/labelled_text_field.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "common/widgets/controls/themed_controls.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {

using platform::ui::Theme;

namespace {

constexpr double kHintOpacity = 0.72;

Qt::InputMethodHints hintsOf(KeyboardKind kind) {
  switch (kind) {
    case KeyboardKind::signedDecimal:
      return Qt::ImhFormattedNumbersOnly;
    case KeyboardKind::multiline:
      return Qt::ImhMultiLine;
    case KeyboardKind::text:
      break;
  }
  return Qt::ImhNone;
}

// %1 occurs twice, so the plain and the focus rule address the same widget type; HexArgb keeps
// each colour's alpha.
QString filledStyle(const char* type, const platform::ui::ThemeColors& colors) {
  return QStringLiteral("%1{background:%2;color:%3;border:none;border-bottom:1px solid %4;border-radius:8px;"
                        "padding:6px 8px;}%1:focus{border-bottom:2px solid %5;}")
      .arg(QLatin1String(type), colors.surfaceAlt.name(QColor::HexArgb), colors.text.name(QColor::HexArgb),
           colors.border.name(QColor::HexArgb), colors.accent.name(QColor::HexArgb));
}

}  // namespace

// A keyboard given in the params wins over the line count; without one, 5 lines give multiline and
// 1 line gives text.
LabelledTextField::LabelledTextField(Params params, QWidget* parent)
    : QWidget(parent),
      keyboard_(params.keyboard.value_or(params.lines > 1 ? KeyboardKind::multiline : KeyboardKind::text)) {
  const auto& colors = Theme::of(this).colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 6, 0, 6);
  column->setSpacing(4);
  label_ = common::themedLabel(params.label, this, 0.85, 600, colors.dimText);
  label_->setObjectName(QStringLiteral("fieldLabel"));
  column->addWidget(label_);
  QPalette palette = this->palette();
  QColor hint = colors.dimText;
  // Scales the colour's own alpha: an opaque dimText ends at 0.72, one at 0.5 ends at 0.36.
  hint.setAlphaF(hint.alphaF() * kHintOpacity);
  palette.setColor(QPalette::PlaceholderText, hint);
  QWidget* input = nullptr;
  if (params.lines <= 1) {
    line_ = new QLineEdit(this);
    line_->setFont(Theme::of(this).font(1.0));
    line_->setStyleSheet(filledStyle("QLineEdit", colors));
    line_->setText(params.text);
    if (params.allowedCharacters) {
      // The class may repeat zero times, so the field can be emptied. It limits the characters and
      // not their order: with [-0-9.] both "-2.5" and "1-2" can be typed.
      line_->setValidator(new QRegularExpressionValidator(
          QRegularExpression(QStringLiteral("(?:%1)*").arg(*params.allowedCharacters)), line_));
    }
    connect(line_, &QLineEdit::textChanged, this, [onChanged = params.onChanged](const QString& text) {
      if (onChanged) onChanged(text);
    });
    input = line_;
  } else {
    box_ = new QPlainTextEdit(this);
    box_->setFont(Theme::of(this).font(1.0));
    box_->setStyleSheet(filledStyle("QPlainTextEdit", colors));
    box_->setPlainText(params.text);
    // At a line spacing of 17, five lines give 17 * 5 + 20 = 105 pixels; longer text scrolls
    // inside.
    box_->setFixedHeight(QFontMetrics(box_->font()).lineSpacing() * params.lines + 20);
    // This signal carries no text, unlike the line edit's, so the box is read back.
    connect(box_, &QPlainTextEdit::textChanged, this, [this, onChanged = params.onChanged] {
      if (onChanged) onChanged(box_->toPlainText());
    });
    input = box_;
  }
  input->setObjectName(QStringLiteral("fieldInput"));
  input->setPalette(palette);
  input->setInputMethodHints(hintsOf(keyboard_));
  column->addWidget(input);
  setHint(params.hint);
}

QString LabelledTextField::text() const { return line_ != nullptr ? line_->text() : box_->toPlainText(); }

void LabelledTextField::setHint(const std::optional<QString>& hint) {
  // No hint becomes an empty placeholder, which clears an earlier one.
  if (line_ != nullptr) line_->setPlaceholderText(hint.value_or(QString()));
  if (box_ != nullptr) box_->setPlaceholderText(hint.value_or(QString()));
}

}  // namespace orvane::user_data
