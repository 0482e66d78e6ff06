/*
 * Small widgets from which selection sheets are put together: notes, cards, label and value
 * displays, and number inputs with a reset button. Widgets with translated text look it up when
 * shown and again on a language change, since it depends on the window they end up in. The two
 * input rows keep their options and report through callbacks; resetting is left to the caller,
 * whose onReset has to bring in the new value.
 */
#include "map/selection/ui/sheet_building_blocks.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/widgets/controls/number_field.h"
#include "common/widgets/controls/number_input_normalizer.h"
#include "map/selection/ui/selection_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

using platform::ui::Theme;

// Written as #AARRGGBB, so a translucent theme colour keeps its alpha in the style sheet.
QString css(const QColor& colour) { return colour.name(QColor::HexArgb); }

// The size is set in whole pixels, so 11.5 becomes 12.
QFont pointFont(const QWidget* context, double points, int weight = 400) {
  QFont font = Theme::of(context).font(1.0, weight);
  font.setPixelSize(static_cast<int>(std::lround(points)));
  return font;
}

QLabel* textLabel(const QString& text, const QFont& font, const QColor& colour, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  label->setStyleSheet(QStringLiteral("color: %1;").arg(css(colour)));
  return label;
}

// Reads its tooltip once it is shown, when the messages above it are known.
class ResetButton : public QToolButton {
 public:
  using QToolButton::QToolButton;

 protected:
  void showEvent(QShowEvent* event) override {
    QToolButton::showEvent(event);
    setToolTip(selectionText(this, "action_reset"));
  }
  void changeEvent(QEvent* event) override {
    QToolButton::changeEvent(event);
    // A hidden button is skipped because showEvent sets the text when it next appears.
    if (event->type() == QEvent::LanguageChange && isVisible()) setToolTip(selectionText(this, "action_reset"));
  }
};

// The callback is copied into the connection and may be empty, in which case a click does nothing.
QToolButton* makeResetButton(QWidget* parent, int width, int height, const std::function<void()>& onReset) {
  auto* button = new ResetButton(parent);
  button->setObjectName(QStringLiteral("reset_button"));
  button->setAutoRaise(true);
  button->setMinimumSize(width, height);
  button->setIcon(platform::ui::materialQIcon("restart_alt", Theme::of(parent).colors().dimText, 17));
  button->setIconSize(QSize(17, 17));
  QObject::connect(button, &QToolButton::clicked, button, [onReset] {
    if (onReset) onReset();
  });
  return button;
}

}  // namespace

// The text is escaped before line breaks become <br>, so markup in it is shown as written: "a<b"
// followed by a new line keeps its "<" and still breaks. It is also filled in last, so a "%1"
// inside it is not taken for a placeholder.
SheetNote::SheetNote(QString text, Qt::Alignment alignment, QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  const double lineHeight = 11.5 * 1.3;
  label_ = new QLabel(this);
  label_->setWordWrap(true);
  label_->setAlignment(alignment);
  label_->setFont(pointFont(this, 11.5));
  // The line height as a rich-text block, which plain labels lack.
  label_->setText(QStringLiteral("<div style=\"line-height: %1px;\">%2</div>")
                      .arg(lineHeight, 0, 'f', 1)
                      .arg(text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))));
  label_->setStyleSheet(QStringLiteral("color: %1;").arg(css(Theme::of(this).colors().dimText)));
  layout->addWidget(label_);
}

SheetCard::SheetCard(std::vector<QWidget*> rows, QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 8, 12, 8);
  layout->setSpacing(0);
  for (QWidget* row : rows) {
    // Null rows are skipped, so a caller can pass nullptr for a row that does not apply.
    if (row != nullptr) layout->addWidget(row);
  }
  // paintEvent reads the colours anew each time, so a repaint is all a theme change needs.
  Theme::repaintOnChange(this);
}

void SheetCard::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  painter.fillPath(path, colors.surface);
  painter.setPen(QPen(colors.border, 1));
  painter.drawPath(path);
}

LabelValueRow::LabelValueRow(QString label, QString value, QWidget* parent) : QWidget(parent) {
  const auto& colors = Theme::of(this).colors();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 4, 0, 4);
  row->setSpacing(0);
  QLabel* caption = textLabel(label, pointFont(this, 12), colors.dimText, this);
  caption->setFixedWidth(112);
  row->addWidget(caption);
  value_ = textLabel(value, pointFont(this, 13, 600), colors.text, this);
  value_->setWordWrap(true);
  row->addWidget(value_, 1);
  // Remembered apart from the label, whose text is no longer empty once showEvent has filled in
  // the message. From then on valueText returns that message.
  empty_ = value.isEmpty();
}

QString LabelValueRow::valueText() const { return value_->text(); }

void LabelValueRow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // "Not set" in the messages of the window the row is shown in.
  if (empty_) value_->setText(selectionText(this, "hmsel_not_set"));
}

void LabelValueRow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // While hidden the row can wait, as showEvent looks the message up again.
  if (event->type() == QEvent::LanguageChange && empty_ && isVisible()) {
    value_->setText(selectionText(this, "hmsel_not_set"));
  }
}

StackedLabelValue::StackedLabelValue(QString label, QString value, QWidget* parent)
    : QWidget(parent), value_(std::move(value)) {
  const auto& colors = Theme::of(this).colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  column->addWidget(textLabel(label, pointFont(this, 11), colors.dimText, this));
  // Uses value_, because the parameter has already been moved from in the initializer list.
  valueLabel_ = textLabel(value_, pointFont(this, 14, 700), colors.text, this);
  valueLabel_->setWordWrap(true);
  column->addWidget(valueLabel_);
}

QString StackedLabelValue::shownValue() const { return valueLabel_->text(); }

void StackedLabelValue::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Starts again from the full value_ each time, so text that was cut comes back when the widget
  // grows wider.
  fitValue();
}

void StackedLabelValue::fitValue() {
  // Two lines at most: the text is cut word by word until it fits, then
  // ends in an ellipsis.
  const QFontMetricsF metrics(valueLabel_->font());
  const int width = std::max(1, valueLabel_->width());
  const auto lines = [&](const QString& text) {
    return metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).height() / metrics.lineSpacing();
  };
  QString shown = value_;
  // The small excess over 2 allows for rounding in the measured height; a third line gives about 3
  // and is cut.
  if (lines(shown) > 2.05) {
    // Each pass drops one character and measures again with the ellipsis included, so the result
    // fits as shown. Trimming keeps a space from standing before the ellipsis.
    QString cut = value_;
    while (!cut.isEmpty() && lines(cut + QStringLiteral("…")) > 2.05) cut.chop(1);
    shown = cut.trimmed() + QStringLiteral("…");
  }
  // Setting the same text again would only cause another layout pass.
  if (shown != valueLabel_->text()) valueLabel_->setText(shown);
}

LabelValueGrid::LabelValueGrid(const std::vector<LabelValuePair>& pairs, QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 4, 0, 4);
  row->setSpacing(10);
  // Equal stretch factors share the spare width evenly between the pairs.
  for (const LabelValuePair& pair : pairs) row->addWidget(new StackedLabelValue(pair.label, pair.value, this), 1);
}

// A text field that filters what is typed and reports the text, not a number. The filter checks
// characters and not their order, so onChanged can receive an empty text or just "-", and the
// receiver has to parse it.
ResettableNumberField::ResettableNumberField(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  const auto& colors = Theme::of(this).colors();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  row->addWidget(textLabel(options_.label, pointFont(this, 12), colors.dimText, this));
  edit_ = new QLineEdit(this);
  edit_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  // Without a controller from the caller the field makes its own, so the binding below has one in
  // either case.
  if (!options_.controller) options_.controller = std::make_shared<platform::ui::TextController>();
  platform::ui::bindTextController(edit_, options_.controller);
  // Read after binding, so the controller's initial text does not count as a change.
  lastText_ = edit_->text();
  // textEdited is sent for typing but not for setText, so putting back the filtered text does not
  // enter this handler again.
  connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) {
    // Full-width digits and decimal commas become ASCII; anything but "-",
    // digits and "." is dropped.
    QString filtered = common::normalizeNumberInput(text);
    filtered.remove(QRegularExpression(QStringLiteral("[^-0-9.]")));
    if (filtered != text) {
      // Moves the cursor back by the number of characters dropped: in "1a2" with the cursor at 2,
      // the text becomes "12" and the cursor goes to 1.
      const int cursor = std::max(0, edit_->cursorPosition() - static_cast<int>(text.size() - filtered.size()));
      edit_->setText(filtered);
      edit_->setCursorPosition(std::min<int>(cursor, static_cast<int>(filtered.size())));
    }
    // A rejected character changes nothing: "12" with an "x" typed is filtered back to "12", and
    // onChanged is not called.
    if (edit_->text() == lastText_) return;
    lastText_ = edit_->text();
    if (options_.onChanged) options_.onChanged(lastText_);
  });
  row->addWidget(edit_, 1);
  if (!options_.unit.isEmpty()) row->addWidget(textLabel(options_.unit, pointFont(this, 12), colors.dimText, this));
  reset_ = makeResetButton(this, 26, 26, options_.onReset);
  reset_->setFixedSize(26, 26);
  row->addWidget(reset_);
  edit_->setReadOnly(options_.readOnly);
  // Only the edit is disabled; the reset button can still be clicked on a read-only field.
  edit_->setEnabled(!options_.readOnly);
}

ResettableValueRow::ResettableValueRow(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  std::function<QString(double)> formatter = options_.formatter;
  // The default shows whole numbers, with halves rounded away from zero: 2.5 becomes "3".
  if (!formatter) formatter = [](double value) { return QString::number(std::llround(value)); };
  // Without a given scale the drag range grows with the size of the starting value: 40 gives 60,
  // while 0.2 gives the minimum of 1.5. It is not worked out again in setValue.
  const double scrub = options_.dragScale.value_or(1.5 * std::max(1.0, std::abs(options_.value)));
  common::NumberFieldParams params;
  params.label = options_.label;
  params.unit = options_.unit;
  params.value = options_.value;
  params.min = options_.min;
  params.max = options_.max;
  params.step = options_.step;
  params.scrubRange = scrub;
  params.formatter = formatter;
  params.strictRange = true;
  params.onCommitted = [this](double value) {
    // Committing the known value again is not a change. The new value is kept before the callback
    // runs, so a second commit of it is dropped too.
    if (value != options_.value && options_.onChanged) {
      options_.value = value;
      options_.onChanged(value);
    }
  };
  field_ = new common::NumberField(std::move(params), this);
  row->addWidget(field_, 1);
  reset_ = makeResetButton(this, 28, 36, options_.onReset);
  row->addWidget(reset_);
}

void ResettableValueRow::setValue(double value) {
  // Kept in step with the field, since the next commit is compared with it; onChanged is not
  // called from here.
  options_.value = value;
  field_->setValue(value);
}

}  // namespace orvane::map
