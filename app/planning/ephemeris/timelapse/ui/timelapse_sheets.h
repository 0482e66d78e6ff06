#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>
#include <map>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "common/sky/timelapse_windows.h"
#include "planning/ephemeris/timelapse/timelapse_tab.h"

class QVBoxLayout;

namespace orvane::planning {

// The sheets the timelapse tiles open: the preset chooser with its angle
// editors, the start and end sheets, the multi-day date sheet and the
// shoot-mode chooser. Every step after a sheet closes first checks that the
// tab (and its view) still exist.

// One tappable row of a sheet: an optional icon, a title, a subtitle and a
// trailing text.
class TimelapseSheetRow : public QAbstractButton {
 public:
  TimelapseSheetRow(const QString& icon, const QString& title, const QString& subtitle, const QString& trailing,
                    bool checked = false, QWidget* parent = nullptr);
  QSize sizeHint() const override;
  bool isChecked() const { return checked_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString icon_, title_, subtitle_, trailing_;
  bool checked_;
};

// A preset row of the chooser: the label with the window's time text, the
// day strip, and the editor and note under them.
struct TimelapsePresetRowValues {
  TimelapsePreset preset = TimelapsePreset::dayToNight;
  QString label;
  bool selected = false;
  QString timeText;
  bool available = false;
  bool showStrip = false;
  std::optional<std::pair<double, double>> stripWindow;
  std::optional<QString> note;
};
TimelapsePresetRowValues buildPresetRow(TimelapseTab& tab, const QWidget* context, TimelapsePreset preset,
                                        const std::map<TimelapsePreset, std::optional<QString>>& eclipseDates);

// The chooser's content: the header and one row per preset, rebuilt from the
// tab state after every edit.
class TimelapsePresetSheetBody : public QWidget {
 public:
  // Texts come from `textContext` (the view that opened the sheet).
  TimelapsePresetSheetBody(TimelapseTab& tab, const QWidget* textContext,
                           std::map<TimelapsePreset, std::optional<QString>> eclipseDates,
                           std::vector<common::GradientStop> gradient, QWidget* parent = nullptr);
  void rebuild();
  // The row widget of a preset (for taps and looks).
  QWidget* rowOf(TimelapsePreset preset) const;

 private:
  QPointer<TimelapseTab> tab_;
  QPointer<const QWidget> texts_;
  std::map<TimelapsePreset, std::optional<QString>> eclipseDates_;
  std::vector<common::GradientStop> gradient_;
  QVBoxLayout* rows_;
  std::map<TimelapsePreset, QWidget*> rowWidgets_;
};

// The display date of the eclipse maximum of the tab's window, or none.
std::optional<QString> eclipseMaximumDateText(TimelapseTab& tab, const QWidget* context, bool lunar);

void showPresetSheet(TimelapseTab& tab, QWidget* context);
void showEdgeTimeSheet(TimelapseTab& tab, QWidget* context, bool isStart);
void showMultiDayDateSheet(TimelapseTab& tab, QWidget* context, bool isStart);

// The bodies of the start/end and the date sheets, for looks and taps.
QWidget* buildEdgeTimeSheetBody(TimelapseTab& tab, const QWidget* context, bool isStart);
QWidget* buildMultiDayDateSheetBody(TimelapseTab& tab, const QWidget* context, bool isStart);
QWidget* buildShootToolChooserBody(const QWidget* context, const std::vector<ShootTool>& tools);

// The chooser of shoot tools; none when dismissed.
QCoro::Task<std::optional<ShootTool>> showShootModeSheet(QWidget* context,
                                                                    std::vector<ShootTool> tools);
// The Shoot tile: opens the only tool of the preset's scale, or asks.
void chooseTimelapseShootTool(TimelapseTab& tab, QWidget* context);

}  // namespace orvane::planning
