#pragma once

#include <functional>

#include <QString>
#include <QWidget>

#include "user_data/lists/core/rating_filter.h"

class QComboBox;
class QObject;

namespace orvane::user_data {

// The name of marker rating `index` (0 scenic value ... 5 permit status; any
// other index reads as permit status), in the messages of `context`.
QString ratingName(const QObject* context, int index);

// One compact line editing a rating filter: the operator menu, the rating's
// name and the value menu (any, 0..5). It keeps no state: each choice goes
// to `onChanged` and the owner rebuilds the line with the filter it keeps.
class RatingFilterRow : public QWidget {
 public:
  // Texts come from `context`.
  RatingFilterRow(const QWidget* context, int index, RatingFilter filter, std::function<void(RatingFilter)> onChanged,
                  QWidget* parent = nullptr);

  QComboBox* operatorMenu() const { return operators_; }
  QComboBox* valueMenu() const { return values_; }

 private:
  RatingFilter filter_;
  std::function<void(RatingFilter)> onChanged_;
  QComboBox* operators_ = nullptr;
  QComboBox* values_ = nullptr;
};

}  // namespace orvane::user_data
