/*
 * Lays out an operator menu, a name and a value menu from a given filter, and turns a choice in
 * either menu into a changed copy of that filter for the callback. The stored filter is not
 * altered here, so two choices in a row on the same widget both start from the filter it was built
 * with.
 */
#include "user_data/lists/ui/rating_filter_row.h"

#include <array>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "common/l10n/view_message.h"

namespace orvane::user_data {

QString ratingName(const QObject* context, int index) {
  static constexpr std::array<const char*, 6> kKeys = {
      "udl_rating_scenic_value",    "udl_rating_photographic_interest", "udl_rating_road_difficulty",
      "udl_rating_trail_difficulty", "udl_rating_protection_status",    "udl_rating_permit_status"};
  // The check keeps a negative or too large index from reaching the array, whose last entry serves
  // index 5 as well.
  const bool known = index >= 0 && index <= 4;
  return common::viewMessage(context, known ? kKeys[static_cast<std::size_t>(index)] : kKeys[5]);
}

RatingFilterRow::RatingFilterRow(const QWidget* context, int index, RatingFilter filter, std::function<void(RatingFilter)> onChanged,
                                 QWidget* parent)
    : QWidget(parent), filter_(filter), onChanged_(std::move(onChanged)) {
  setObjectName("ratingFilterRow");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);

  operators_ = new QComboBox(this);
  operators_->setObjectName("ratingOperator");
  for (const RatingOperator op : kRatingOperators) {
    operators_->addItem(QString::fromUtf8(ratingOperatorSymbol(op).data(), ratingOperatorSymbol(op).size()),
                        static_cast<int>(op));
  }
  // The operator's number is used as the menu position, so the enum must count from 0 in the order
  // of kRatingOperators.
  operators_->setCurrentIndex(static_cast<int>(filter_.op));
  row->addWidget(operators_);

  auto* title = new QLabel(ratingName(context, index), this);
  title->setObjectName("ratingName");
  row->addWidget(title, 1);

  values_ = new QComboBox(this);
  values_->setObjectName("ratingValue");
  values_->addItem(common::viewMessage(context, "udl_any"), QVariant());
  for (int value = 0; value <= 5; ++value) values_->addItem(QString::number(value), value);
  // The any choice is entry 0, so a value sits one place further down: 3 is entry 4.
  values_->setCurrentIndex(filter_.value ? *filter_.value + 1 : 0);
  row->addWidget(values_);

  // activated fires for a choice by the user and not for setCurrentIndex, so the presets above do
  // not reach the callback.
  connect(operators_, &QComboBox::activated, this, [this](int position) {
    const QVariant data = operators_->itemData(position);
    if (!data.isValid() || !onChanged_) return;
    onChanged_(filter_.copyWith(std::nullopt, static_cast<RatingOperator>(data.toInt())));
  });
  connect(values_, &QComboBox::activated, this, [this](int position) {
    if (!onChanged_) return;
    const QVariant data = values_->itemData(position);
    // The invalid QVariant marks the any entry. It has to be caught before toInt, which would turn
    // it into 0, a rating of its own.
    if (!data.isValid()) return onChanged_(filter_.copyWith(std::nullopt, std::nullopt, true));
    onChanged_(filter_.copyWith(data.toInt()));
  });
}

}  // namespace orvane::user_data
