/*
 * Takes typed lengths and reports them parsed through onChanged. An edit enters at onEdited, which
 * reports at once or, in a deferred field, keeps the text in `pending_` until commit() sends it.
 * Return, loss of focus and the check button all lead to commit(). updateLook() derives the
 * colours and the check button from `pending_`, the focus and the parameters, so it has to run
 * after a change to any of these.
 */
#include "user_data/marker_editor/ui/decimal_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/marker_editor/core/length_input.h"
#include "user_data/marker_editor/core/marker_field_texts.h"
#include "user_data/marker_editor/ui/confirm_field_button.h"
#include "user_data/marker_editor/ui/numeric_entry_filters.h"

namespace orvane::user_data {

DecimalField::DecimalField(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  label_ = new QLabel(params_.label, this);
  column->addWidget(label_);

  auto* frame = new QWidget(this);
  frame->setObjectName("decimalFieldFrame");
  auto* row = new QHBoxLayout(frame);
  row->setContentsMargins(8, 2, 4, 2);
  row->setSpacing(2);
  input_ = new QLineEdit(params_.text, frame);
  input_->setValidator(new EntryFilterValidator(DecimalEntryFilter(), input_));
  input_->setReadOnly(params_.readOnly);
  input_->setEnabled(!params_.readOnly);
  input_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  input_->setFrame(false);
  input_->setMinimumWidth(60);
  input_->installEventFilter(this);
  row->addWidget(input_, 1);
  // The clear and check buttons are optional; their pointers stay null when not built.
  if (params_.onClear) {
    clear_ = new QToolButton(frame);
    clear_->setText(platform::ui::materialIcon("clear"));
    clear_->setFont(platform::ui::materialIconFont(18));
    clear_->setAutoRaise(true);
    clear_->setFocusPolicy(Qt::NoFocus);
    connect(clear_, &QToolButton::clicked, this, [this] {
      // Dropping the pending text keeps a later loss of focus from reporting an edit the user has
      // just cleared.
      setText({});
      pending_.reset();
      params_.onClear();
    });
    row->addWidget(clear_);
  }
  if (params_.deferred) {
    check_ = new ConfirmFieldButton(
        [this] {
          // Commits first: clearFocus() sends a focus-out that calls commit() again, which then
          // finds nothing pending and reports nothing.
          commit();
          input_->clearFocus();
        },
        frame);
    check_->hide();
    row->addWidget(check_);
  }
  column->addWidget(frame);
  // textEdited fires for the user's edits only, not for QLineEdit::setText.
  connect(input_, &QLineEdit::textEdited, this, &DecimalField::onEdited);
  connect(input_, &QLineEdit::returnPressed, this, [this] {
    if (params_.deferred) commit();
  });
  updateLook();
  platform::ui::Theme::repaintOnChange(this, [this] { updateLook(); });
}

void DecimalField::setText(const QString& text) {
  // Setting an equal text would still move the cursor to the end and drop the selection and undo
  // history.
  if (input_->text() == text) return;
  settingText_ = true;
  input_->setText(text);
  settingText_ = false;
}

void DecimalField::onEdited(const QString& text) {
  if (settingText_) return;
  if (!params_.deferred) {
    // Reports after each edit, so typing "12" reports first for "1" and then for "12".
    if (params_.onChanged) params_.onChanged(parseLengthField(text.toStdString(), params_.imperial));
    return;
  }
  pending_ = text;
  updateLook();
}

void DecimalField::commit() {
  if (!pending_) return;
  // Empties `pending_` before the callback runs, so a callback that moves the focus cannot cause a
  // second report.
  const QString text = *std::exchange(pending_, std::nullopt);
  updateLook();
  if (params_.onChanged) params_.onChanged(parseLengthField(text.toStdString(), params_.imperial));
}

bool DecimalField::eventFilter(QObject* watched, QEvent* event) {
  // Qt has already moved the focus when these events arrive, so hasFocus() in updateLook() gives
  // the new state. The event is still passed on, because the filter only watches.
  if (watched == input_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    if (event->type() == QEvent::FocusOut && params_.deferred) commit();
    updateLook();
  }
  return QWidget::eventFilter(watched, event);
}

void DecimalField::updateLook() {
  const auto& colors = platform::ui::Theme::of(this).colors();
  const QColor labelColour = params_.emphasised ? colors.accent : colors.dimText;
  label_->setStyleSheet(QString("color: %1; font-size: 12px;").arg(labelColour.name()));
  const bool focused = input_->hasFocus();
  const QColor border = focused || params_.emphasised ? colors.accent : colors.border;
  // The rule names the frame by its id; a bare border rule would also apply to the input and
  // buttons inside it.
  if (auto* frame = findChild<QWidget*>("decimalFieldFrame")) {
    frame->setStyleSheet(QString("#decimalFieldFrame { border: 1px solid %1; border-radius: 8px; }").arg(border.name()));
  }
  input_->setStyleSheet(QString("font-size: 14px; color: %1; background: transparent;")
                            .arg((params_.readOnly ? colors.dimText : colors.text).name()));
  if (check_) check_->setVisible(params_.deferred && pending_ && focused);
}

}  // namespace orvane::user_data
