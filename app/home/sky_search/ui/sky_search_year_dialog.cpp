/*
 * Lets the user choose a range of search years in a bottom sheet and hands it back through a
 * coroutine. A pick in either list goes through the year pair, which moves the other end when the
 * range would be reversed or too long, and then both lists are set from the pair. The pair is thus
 * the one source of the answer, and the lists only display it. The buttons report through
 * onAnswer, which the coroutine sets to store the years and close the sheet.
 */
#include "home/sky_search/ui/sky_search_year_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "home/sky_search/sky_search_service.h"
#include "home/sky_search/ui/sky_search_filter_chips.h"
#include "platform/ui/theme.h"

namespace orvane::home {
namespace {

constexpr int kSpan = SkySearchService::kMaxYearSpan;

// Fills the list with one year per row in rising order, so a year's row is year − first, which
// showYears() relies on. Needs first <= last, since an empty list would give the clamp there an
// upper bound of −1.
QComboBox* yearPicker(QWidget* parent, QVBoxLayout* column, QLabel*& caption, int first, int last) {
  caption = new QLabel(parent);
  column->addWidget(caption);
  auto* picker = new QComboBox(parent);
  for (int year = first; year <= last; ++year) picker->addItem(QString::number(year), year);
  column->addWidget(picker);
  return picker;
}

QString spanNote(const QWidget* context) {
  try {
    return QString::fromStdString(
        common::appMessagesOf(context)->formatMessage("sky_year_span_limit", {{"years", std::to_string(kSpan)}}));
  } catch (const std::logic_error&) {
    return QStringLiteral("sky_year_span_limit");
  }
}

}  // namespace

// Keeps start <= end <= start + kSpan by moving only the end. If kSpan were 10, picking 2030 in
// 2020–2025 would give 2030–2030, and picking 2010 would give 2010–2020. The end becomes the
// picked year or drops below its old value, so it stays within the years on offer.
void SkySearchYearPickers::pickStart(int year) {
  start = year;
  if (end < year) end = year;
  if (end > year + kSpan) end = year + kSpan;
}

// The mirror of pickStart(): the picked end stands and the start gives way. With the same span of
// 10, picking 2035 in 2020–2025 gives 2025–2035.
void SkySearchYearPickers::pickEnd(int year) {
  end = year;
  if (start > year) start = year;
  if (start < year - kSpan) start = year - kSpan;
}

SkySearchYearDialog::SkySearchYearDialog(int start, int end, int first, int last, QWidget* parent)
    : QWidget(parent), years_{start, end}, first_(first) {
  setObjectName(QStringLiteral("skySearchYearDialog"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(18, 16, 18, 16);
  column->setSpacing(4);
  auto* title = new QLabel(this);
  title_ = title;
  title->setFont(platform::ui::Theme::of(this).font(1.15, 700));
  column->addWidget(title);
  column->addSpacing(10);
  startPicker_ = yearPicker(this, column, startCaption_, first, last);
  column->addSpacing(14);
  endPicker_ = yearPicker(this, column, endCaption_, first, last);
  column->addSpacing(14);
  auto* note = new QLabel(this);
  note_ = note;
  note->setObjectName(QStringLiteral("skySearchYearNote"));
  note->setWordWrap(true);
  note->setFont(platform::ui::Theme::of(this).font(0.85));
  QPalette dim = note->palette();
  dim.setColor(QPalette::WindowText, platform::ui::Theme::of(this).colors().dimText);
  note->setPalette(dim);
  column->addWidget(note);
  column->addSpacing(12);
  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* cancel = new QPushButton(this);
  cancel->setFlat(true);
  auto* search = new QPushButton(this);
  search->setDefault(true);
  actions->addWidget(cancel);
  actions->addWidget(search);
  column->addLayout(actions);
  cancel_ = cancel;
  search_ = search;
  QObject::connect(cancel, &QPushButton::clicked, this, [this] {
    if (onAnswer) onAnswer(false);
  });
  QObject::connect(search, &QPushButton::clicked, this, [this] {
    if (onAnswer) onAnswer(true);
  });
  // activated comes only from a choice by the user, so the indices set in showYears() don't lead
  // back into these handlers.
  QObject::connect(startPicker_, &QComboBox::activated, this, [this](int index) {
    years_.pickStart(startPicker_->itemData(index).toInt());
    showYears();
  });
  QObject::connect(endPicker_, &QComboBox::activated, this, [this](int index) {
    years_.pickEnd(endPicker_->itemData(index).toInt());
    showYears();
  });
  showYears();
  retranslate();
}

bool SkySearchYearDialog::event(QEvent* event) {
  // The dialog can be built before it has a parent, so the texts are read again once it is placed
  // as well as when the language changes.
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::LanguageChange) retranslate();
  return QWidget::event(event);
}

void SkySearchYearDialog::retranslate() {
  title_->setText(skySearchText(this, "sky_year_range"));
  startCaption_->setText(skySearchText(this, "sky_year_start"));
  endCaption_->setText(skySearchText(this, "sky_year_end"));
  note_->setText(spanNote(this));
  static_cast<QPushButton*>(cancel_)->setText(skySearchText(this, "action_cancel"));
  static_cast<QPushButton*>(search_)->setText(skySearchText(this, "text_search"));
}

void SkySearchYearDialog::showYears() {
  // Both lists may change for one pick; the blockers keep their index signals quiet while they are
  // brought in line with the pair.
  const QSignalBlocker a(startPicker_);
  const QSignalBlocker b(endPicker_);
  startPicker_->setCurrentIndex(std::clamp(years_.start - first_, 0, startPicker_->count() - 1));
  endPicker_->setCurrentIndex(std::clamp(years_.end - first_, 0, endPicker_->count() - 1));
}

QCoro::Task<std::optional<std::pair<int, int>>> yearDialogContent(QWidget* context, int start, int end, int first,
                                                                  int last) {
  // Shared between the coroutine and the dialog's callback, so the answer doesn't depend on the
  // dialog still existing when the wait ends. It stays empty unless the search button is pressed,
  // which is how the caller tells a cancelled dialog from a chosen range.
  auto chosen = std::make_shared<std::optional<std::pair<int, int>>>();
  co_await common::showAppBottomSheet(context, [=]() -> QWidget* {
    auto* dialog = new SkySearchYearDialog(start, end, first, last);
    dialog->onAnswer = [dialog, chosen](bool search) {
      // Stored before the sheet is told to close, so the years are in place when the coroutine
      // goes on.
      if (search) *chosen = std::make_pair(dialog->years().start, dialog->years().end);
      common::closeSheetOrPop(dialog, search);
    };
    return dialog;
  });
  co_return std::as_const(*chosen);
}

}  // namespace orvane::home
