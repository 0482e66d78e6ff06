/*
 * Builds a small form field from its Options and keeps its look in step with the theme, the
 * language and the busy flag. The constructor creates the child widgets once; refreshSuffix() then
 * derives colours, icon, tooltip and visibility from options_ and can be run again at any time.
 * Typed text goes out through options_.onChanged, while setText() raises settingText_ to keep its
 * own edits quiet.
 */
#include "map/selection/ui/labeled_number_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/controls/loading_spinner.h"
#include "map/selection/ui/selection_messages.h"
#include "map/selection/ui/selection_text_styles.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

using platform::ui::Theme;

// The source button and the spinner share this size, so swapping one for the other does not shift
// the row.
constexpr int kSuffixSize = 28;

}  // namespace

// Whether there is a suffix is settled here: without one in the options, suffixButton_ and
// spinner_ stay null for the life of the field.
LabeledNumberField::LabeledNumberField(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  setObjectName(QStringLiteral("labeled_number_field"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  label_ = new QLabel(options_.label, this);
  label_->setFont(selectionCaptionFont(this));
  column->addWidget(label_);

  auto* row = new QHBoxLayout();
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  edit_ = new QLineEdit(this);
  edit_->setFont(withTabularFigures(Theme::of(this).font(1.0, 600)));
  // Signed decimals only: letters and other signs never reach the text.
  edit_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-0-9.]*")), edit_));
  edit_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
    // textChanged also fires for edits made by code, so the flag is what tells typing from
    // setText().
    if (!settingText_ && options_.onChanged) options_.onChanged(text);
  });
  row->addWidget(edit_, 1);
  unit_ = new QLabel(options_.unit, this);
  unit_->setObjectName(QStringLiteral("unit_chip"));
  unit_->setContentsMargins(6, 2, 6, 2);
  row->addWidget(unit_);
  if (options_.suffix) {
    suffixButton_ = new QToolButton(this);
    suffixButton_->setObjectName(QStringLiteral("source_button"));
    suffixButton_->setAutoRaise(true);
    suffixButton_->setFixedSize(kSuffixSize, kSuffixSize);
    connect(suffixButton_, &QToolButton::clicked, this, [this] {
      // Busy is read at the click and not captured, because setSuffixBusy() changes it after the
      // connection is made.
      if (options_.suffix && !options_.suffix->busy && options_.suffix->onPressed) options_.suffix->onPressed();
    });
    row->addWidget(suffixButton_);
    spinner_ = new common::LoadingSpinner(16, 2, {}, this);
    spinner_->setFixedSize(kSuffixSize, kSuffixSize);
    row->addWidget(spinner_);
  }
  column->addLayout(row);
  // The style sheets and the icon hold fixed colour values, so a theme change has to write them
  // again; a plain repaint would keep the old ones.
  Theme::repaintOnChange(this, [this] { refreshSuffix(); });
  // Must come after the widgets are built, as refreshSuffix() uses label_ and unit_ without a null
  // check.
  refreshSuffix();
}

void LabeledNumberField::setText(const QString& text) {
  // QLineEdit emits textChanged inside setText(), so the flag needs to cover just this one call.
  settingText_ = true;
  edit_->setText(text);
  settingText_ = false;
}

void LabeledNumberField::setSuffixBusy(bool busy) {
  if (!options_.suffix) return;
  options_.suffix->busy = busy;
  refreshSuffix();
}

void LabeledNumberField::refreshSuffix() {
  const auto& colors = Theme::of(this).colors();
  // HexArgb keeps the colour's alpha, which the default name() format would drop.
  label_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.dimText.name(QColor::HexArgb)));
  unit_->setStyleSheet(QStringLiteral("color: %1; border: 1px solid %2; border-radius: 6px;")
                           .arg(colors.dimText.name(QColor::HexArgb), colors.border.name(QColor::HexArgb)));
  // Label and chip are coloured before this return, so a field without a suffix still follows the
  // theme.
  if (!options_.suffix || suffixButton_ == nullptr) return;
  suffixButton_->setIcon(platform::ui::materialQIcon("unfold_more", colors.accent, 20));
  QString tooltip;
  if (options_.suffix->tooltip) {
    tooltip = *options_.suffix->tooltip;
  } else {
    try {
      tooltip = selectionText(this, "hmsel_sources");
    } catch (const std::exception&) {
      tooltip = QStringLiteral("Sources");  // outside the application's root
    }
  }
  suffixButton_->setToolTip(tooltip);
  // Button and spinner take opposite values of the same flag, so one of the two is showing.
  suffixButton_->setVisible(!options_.suffix->busy);
  spinner_->setVisible(options_.suffix->busy);
}

QSize LabeledNumberField::sizeHint() const {
  QSize hint = QWidget::sizeHint();
  // Only the width is replaced; the height still comes from the layout.
  if (options_.widthHint) hint.setWidth(*options_.widthHint);
  return hint;
}

void LabeledNumberField::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The default tooltip is the one text looked up here; label and unit stay as the options gave
  // them.
  if (event->type() == QEvent::LanguageChange) refreshSuffix();
}

}  // namespace orvane::map
