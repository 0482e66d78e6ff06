#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

#include "home/sky_search/core/sky_search_result.h"
#include "home/sky_search/core/sky_search_target.h"
#include "home/sky_search/sun_moon_day_summary.h"

namespace orvane::home {

// What one row of the sky search results shows.
struct SkySearchResultRowData {
  QString title;     // the date of the range's start
  QString subtitle;  // its start time, with " – " and the end time from two whole minutes on
  QStringList chips;  // the snapshot texts (sunMoonSummaryTexts); none without a snapshot
  QColor barColour;  // the light at the result's moment, by the Sun's altitude
  bool selected = false;
};

// The row's texts and bar for a result of a search of `target`, the Sun and
// the Moon at its moment (none while not computed: a night bar, no chips) and
// whether it is the one under review, in the view's formats.
SkySearchResultRowData skySearchResultRowData(const SkySearchResult& result, SkySearchTarget target,
                                              const std::optional<SunMoonDaySummary>& snapshot, bool selected,
                                              const QWidget* context);

// One result of the sky search: the title and subtitle above the chips, with
// a bar down the left edge in the colour of the moment's light; the row under
// review is tinted.
class SkySearchResultRow : public QWidget {
 public:
  explicit SkySearchResultRow(SkySearchResultRowData data, QWidget* parent = nullptr);
  const SkySearchResultRowData& data() const { return data_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SkySearchResultRowData data_;
};

// The chips of a result row on one line, laid out by layOutChipRow at the
// width the row gives them.
class SkySearchChipRow : public QWidget {
 public:
  explicit SkySearchChipRow(const QStringList& chips, QWidget* parent = nullptr);
  const std::vector<QWidget*>& chips() const { return chips_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::vector<QWidget*> chips_;
};

}  // namespace orvane::home
