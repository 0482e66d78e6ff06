/*
 * Edits one step of the script: a header with delete, a form chooser where the kind has several
 * forms, a slider per parameter and the resulting command line. The contents are built late, on a
 * parent change or at the latest when shown, because the labels need a localization scope above
 * the sheet. A changed value refreshes only the command line, while a changed form rebuilds
 * everything; both then report through onChanged_. A null line_ means that nothing has been built
 * yet.
 */
#include "user_data/model_builder/ui/builder_step_sheet.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/model_builder/block_names.h"
#include "user_data/model_builder/core/model_builder_state.h"
#include "user_data/model_builder/ui/block_parameter_controls.h"
#include "user_data/model_builder/ui/builder_widgets.h"

namespace orvane::user_data {

BuilderStepSheet::BuilderStepSheet(BuilderStep& step, double modelMaxExtent, std::function<void()> onChanged,
                                   std::function<void(QWidget*)> onDelete, QWidget* parent)
    : QWidget(parent), step_(step), extent_(modelMaxExtent), onChanged_(std::move(onChanged)),
      onDelete_(std::move(onDelete)) {
  setObjectName("builderStepSheet");
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(16, 8, 16, 16);
}

// A parent change builds the contents only the first time, while a language change rebuilds them
// each time, as every label is translated. If no scope is found, line_ stays null and a later
// event tries again.
void BuilderStepSheet::changeEvent(QEvent* event) {
  // Built once the sheet stands below the localization scope.
  if ((event->type() == QEvent::ParentChange && line_ == nullptr) || event->type() == QEvent::LanguageChange) {
    rebuild();
  }
  QWidget::changeEvent(event);
}

void BuilderStepSheet::showEvent(QShowEvent* event) {
  // Catches the case where an ancestor was moved below the scope: Qt sends ParentChange just to
  // the widget that was itself moved.
  if (line_ == nullptr) rebuild();
  QWidget::showEvent(event);
}

void BuilderStepSheet::changeStepValue(std::size_t index, double value) {
  // The qualified name is needed because this method hides the free function. A false result stops
  // here, with no refresh and no report. The sliders are left alone, so the one being dragged
  // survives its own change.
  if (!user_data::changeStepValue(step_, index, value)) return;
  if (line_ != nullptr) line_->setText(qs(formatStepLine(step_)));
  if (onChanged_) onChanged_();
}

void BuilderStepSheet::changeStepForm(int formIndex) {
  // Another form can have other parameters, so the sliders can't be reused. The sheet is rebuilt
  // before the page hears of the change.
  user_data::changeStepForm(step_, formIndex);
  rebuild();
  if (onChanged_) onChanged_();
}

// The sheet may be destroyed while the chooser is open. The weak pointer lives in the coroutine's
// frame and is tested first, so step_ isn't touched after that. Closing the chooser or picking the
// current form changes nothing.
QCoro::Task<> BuilderStepSheet::chooseForm() {
  const std::weak_ptr<int> alive = alive_;
  const std::optional<int> chosen = co_await chooseBlockForm(this, step_);
  if (alive.expired() || !chosen || *chosen == step_.formIndex) co_return;
  changeStepForm(*chosen);
}

void BuilderStepSheet::rebuild() {
  // Leaves before anything is cleared, so a sheet without a scope keeps the contents it has.
  if (common::LocalizationScope::nearest(this) == nullptr) return;
  // Taking an item out of a layout leaves its widget alive, so both must be disposed of. Widgets
  // go through deleteLater because a rebuild may start from a signal of one of them. One nested
  // level is enough: the header row is the only layout added directly, and the chooser's row goes
  // with its button.
  while (auto* item = column_->takeAt(0)) {
    if (auto* widget = item->widget()) widget->deleteLater();
    if (auto* layout = item->layout()) {
      while (auto* inner = layout->takeAt(0)) {
        if (inner->widget()) inner->widget()->deleteLater();
        delete inner;
      }
    }
    delete item;
  }
  const auto& colors = platform::ui::Theme::of(this).colors();
  const auto viviz = common::appMessagesOf(this);
  const auto cards = common::appLocalizationsOf(this);
  const l10n::viviz::Messages texts(*viviz);

  auto* row = new QHBoxLayout;
  auto* icon = new QLabel(this);
  icon->setPixmap(platform::ui::materialQIcon(step_.kind->icon, colors.text, 20).pixmap(20));
  row->addWidget(icon);
  row->addSpacing(10);
  auto* name = new QLabel(qs(blockDisplayName(*step_.kind, *viviz)), this);
  QFont bold = name->font();
  bold.setPixelSize(17);
  bold.setWeight(QFont::Bold);
  name->setFont(bold);
  row->addWidget(name, 1);
  auto* remove = new QToolButton(this);
  remove->setObjectName("builderStepDelete");
  remove->setIcon(platform::ui::materialQIcon("delete_outline", colors.statusBad, 22));
  remove->setToolTip(qs(texts.mbDeleteBlock()));
  remove->setAutoRaise(true);
  // Passes the sheet itself, so the page knows which widget the request came from.
  connect(remove, &QToolButton::clicked, this, [this] {
    if (onDelete_) onDelete_(this);
  });
  row->addWidget(remove);
  column_->addLayout(row);
  column_->addSpacing(8);

  // The current form, and the chooser of the others, when there are several.
  if (step_.kind->forms.size() >= 2) {
    auto* chooser = new QPushButton(this);
    chooser->setObjectName("stepFormChooser");
    chooser->setCursor(Qt::PointingHandCursor);
    chooser->setMinimumHeight(40);
    chooser->setStyleSheet(QStringLiteral("QPushButton#stepFormChooser{background:%1;border:1px solid %2;"
                                          "border-radius:10px;}")
                               .arg(colors.surfaceAlt.name(), colors.border.name()));
    auto* chooserRow = new QHBoxLayout(chooser);
    chooserRow->setContentsMargins(12, 6, 8, 6);
    auto* formName = new QLabel(qs(formLabel(step_.form(), *viviz, *cards)), chooser);
    formName->setObjectName("stepFormName");
    formName->setWordWrap(true);
    // Lets a tap on the label reach the chooser button beneath it.
    formName->setAttribute(Qt::WA_TransparentForMouseEvents);
    formName->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(colors.text.name()));
    chooserRow->addWidget(formName, 1);
    auto* more = new QLabel(chooser);
    more->setPixmap(platform::ui::materialQIcon("unfold_more", colors.dimText, 18).pixmap(18));
    more->setAttribute(Qt::WA_TransparentForMouseEvents);
    chooserRow->addWidget(more);
    connect(chooser, &QPushButton::clicked, this, [this] { platform::runDetached(chooseForm()); });
    column_->addWidget(chooser);
  }
  column_->addSpacing(10);

  const auto& parameters = step_.form().parameters;
  // values[i] belongs to parameters[i], so the step must hold at least one value per parameter of
  // its form. Each slider captures its index by copy, which stays right because a change of form
  // replaces the sliders.
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    auto* slider = new BlockParameterSlider(parameters[i], step_.unit, step_.values[i], extent_,
                                            [this, i](double x) { changeStepValue(i, x); }, this);
    // The name holds the form and the parameter, both counted from zero: the second parameter of
    // form 1 is stepValue:1:1.
    slider->setObjectName(QStringLiteral("stepValue:%1:%2").arg(step_.formIndex).arg(i));
    column_->addWidget(slider);
  }
  column_->addSpacing(12);
  // Replaces the pointer to the old label, which is already due for deletion, so later value
  // changes write to the new one.
  line_ = new QLabel(qs(formatStepLine(step_)), this);
  line_->setObjectName("builderStepLine");
  line_->setFont(modelTextFont(13));
  line_->setContentsMargins(12, 10, 12, 10);
  line_->setStyleSheet(QStringLiteral("background:%1;border-radius:8px;color:%2;")
                           .arg(colors.surfaceAlt.name(), colors.text.name()));
  column_->addWidget(line_);
}

}  // namespace orvane::user_data
