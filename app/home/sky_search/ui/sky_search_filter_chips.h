#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "home/sky_search/sky_search_service.h"
#include "platform/core/listener_handle.h"

class QLabel;

namespace orvane::home {

// One chip of the time-of-day dialog.
struct TimeFilterChip {
  QString label;
  QColor colour;           // of the band's dot
  bool clockIcon = false;  // a clock instead of the dot
  bool selected = false;
  std::function<void()> onTap;
};

// One chip of the moon-phase dialog.
struct PhaseFilterChip {
  QString label;
  double phaseAngle = 0;  // degrees, drives the moon glyph: 0 full, 180 new
  bool large = false;     // the glyph drawn larger
  bool selected = false;
  std::function<void()> onTap;
};

// The text of a message key in the view's catalogues (application messages
// first, then the cards'); the key itself when neither has it.
QString skySearchText(const QWidget* context, const char* key);

// The band colour of a time-of-day filter and the glyph angle of a phase filter.
QColor timeFilterColour(SkyTimeFilter filter);
double phaseFilterGlyphAngle(SkyMoonPhaseFilter filter);

// The chips of the two dialogs, one per filter in enum order, read from the
// service; tapping one toggles its filter there.
std::vector<TimeFilterChip> timeFilterChips(SkySearchService& service, const QWidget* context);
std::vector<PhaseFilterChip> phaseFilterChips(SkySearchService& service, const QWidget* context);

// A chip: a 9 × 9 colour dot, a clock icon or a moon glyph before its label,
// drawn in the accent colour with a bolder label when selected.
class SkyFilterChipButton : public QWidget {
 public:
  SkyFilterChipButton(const TimeFilterChip& chip, QWidget* parent);
  SkyFilterChipButton(const PhaseFilterChip& chip, QWidget* parent);
  bool selected() const { return selected_; }
  const QString& label() const { return label_; }
  // The mark's size in pixels: the dot 9, the clock 14, the Moon 18 for the super moon and 15 otherwise.
  int markSize() const { return glyph_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  enum class Mark { dot, clock, moon };
  QString label_;
  QColor colour_;
  Mark mark_ = Mark::dot;
  double phaseAngle_ = 0;
  int glyph_ = 9;
  bool selected_ = false;
  std::function<void()> onTap_;
};

// A chip of the filter bar: its text on one line and a small downward arrow
// in a rounded outline; an active chip (its filter narrows the search) is
// drawn in the accent colour over an accent tint. A tap runs onTap.
class SkySearchFilterChip : public QWidget {
 public:
  SkySearchFilterChip(QString text, QString tooltip, bool active, std::function<void()> onTap,
                      QWidget* parent = nullptr);
  const QString& text() const { return text_; }
  bool active() const { return active_; }
  void setText(const QString& text);
  void setActive(bool active);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString text_;
  bool active_ = false;
  std::function<void()> onTap_;
};

// The filter bar's clear chip: the inactive chip's look around a close icon.
class SkySearchClearFiltersChip : public QWidget {
 public:
  explicit SkySearchClearFiltersChip(std::function<void()> onTap, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {34, 30}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onTap_;
};

// The selected search years as a chip with a calendar icon, in the accent
// colour while they span more than one year; it follows the service and a
// tap offers the year dialog.
class SkySearchYearRangeButton : public QWidget {
 public:
  SkySearchYearRangeButton(SkySearchService& service, QString tooltip, QWidget* parent = nullptr);
  QString text() const;
  // The selected years span more than one year.
  bool spansYears() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  SkySearchService& service_;
  platform::ListenerHandle listening_;
};

enum class SkyFilterDialogKind { timeOfDay, moonPhase };

// The body of the time-of-day or moon-phase dialog: its title, a wrap of
// chips 7 apart rebuilt whenever the service notifies, and the actions
// clear (the service's clearTimeFilters or clearPhaseFilters) and done.
class SkySearchFilterDialog : public QWidget {
 public:
  SkySearchFilterDialog(SkySearchService& service, SkyFilterDialogKind kind, QWidget* parent = nullptr);
  const std::vector<SkyFilterChipButton*>& chips() const { return chips_; }
  QWidget* clearButton() const { return clear_; }
  QWidget* doneButton() const { return done_; }
  // Done closes the sheet holding the dialog.
  std::function<void()> onDone;

 protected:
  // Texts come from the catalogues above the dialog: read again once it is
  // placed in a sheet and when the language changes.
  bool event(QEvent* event) override;

 private:
  void rebuildChips();
  void retranslate();

  SkySearchService& service_;
  SkyFilterDialogKind kind_;
  QWidget* wrap_ = nullptr;
  QLabel* title_ = nullptr;
  QWidget* clear_ = nullptr;
  QWidget* done_ = nullptr;
  std::vector<SkyFilterChipButton*> chips_;
  platform::ListenerHandle listening_;
};

// Opens the dialog as a sheet over `context`; completes when it closes.
QCoro::Task<> showSkySearchFilterDialog(const QWidget* context, SkySearchService& service, SkyFilterDialogKind kind);

}  // namespace orvane::home
