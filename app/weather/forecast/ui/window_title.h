#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "common/format/format_context.h"

namespace orvane::weather {

// The time range under a card's title: the start's long date and clock time; an
// end on the same calendar date adds "–" and its clock time, an end on
// another date " – ", its date and its clock time.
std::string formatDateTimeRange(const common::FormatContext& context, const base::DateTime& start,
                            const std::optional<base::DateTime>& end);

// A card header's title over its time range: the title in bold at
// `titleFactor` × the base size, 1 px, the range in dimText at 0.72, weight 500. The texts are
// formatted for the view `parent` stands in.
class WindowTitle : public QWidget {
 public:
  WindowTitle(QString title, base::DateTime start, std::optional<base::DateTime> end, QWidget* parent,
              double titleFactor = 1.15);

  const QString& title() const { return title_; }
  const QString& rangeText() const { return range_; }

 private:
  QString title_;
  QString range_;
};

}  // namespace orvane::weather
