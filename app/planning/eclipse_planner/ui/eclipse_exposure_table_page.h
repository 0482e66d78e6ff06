#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "planning/eclipse_catalogue/core/eclipse_local_circumstances.h"
#include "planning/eclipse_planner/eclipse_exposure_table_state.h"
#include "platform/core/listener_handle.h"

class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace orvane::planning {

class AutoShootRunPanel;
class HorizonNoticeBanner;
class EclipseExposureTablePage;

// The route name of the exposure table page.
inline constexpr const char* kEclipseExposureTableRoute = "EclipseExposureTablePage";

// Pushes the exposure table page of the eclipse for the planning place from
// `context`; nothing without a navigator above it.
void openEclipseExposureTablePage(const QWidget* context, EclipseExposureTableInputs inputs);
// The same from an opened catalogue entry and its circumstances; nothing when
// the circumstances failed or hold neither a solar nor a lunar part.
void openEclipseExposureTablePage(const QWidget* context, const planning::EclipseEntry& entry,
                                  const SelectedEclipseCircumstances& circumstances);

// What the reminders and the exports add to the page. Each member may be
// empty: the bell and the export button then stay disabled and the rows
// show no disc column.
struct EclipseExposureTablePageExtensions {
  // Starts or stops the live reminders of the page.
  std::function<void(EclipseExposureTablePage& page)> toggleReminders{};
  // Whether live reminders run for the page.
  std::function<bool(const EclipseExposureTablePage& page)> remindersActive{};
  // Opens the export sheet of the page's table.
  std::function<void(EclipseExposureTablePage& page)> showExportSheet{};
  // The solar filter picker of a solar eclipse's settings.
  std::function<QWidget*(EclipseExposureTablePage& page)> solarFilterPicker{};
  // Run as the page closes, before the run controller is disposed: the
  // reminders cancel their timers, clear their shared flag and put back a
  // planning time a rehearsal moved.
  std::function<void(EclipseExposureTablePage& page)> closing{};
  // The small phase picture at the start of a row.
  std::function<QWidget*(EclipseExposureTablePage& page, const EclipseExposureRow& row)> rowDiscColumn{};
  // Tapping a row: the planning time (and a rehearsal) moves to its time.
  std::function<void(EclipseExposureTablePage& page, const base::DateTime& rowTime)> jumpToRow{};
  // Whether the shown row at the index is expanded, and its toggle.
  std::function<bool(const EclipseExposureTablePage& page, int index)> rowExpanded{};
  std::function<void(EclipseExposureTablePage& page, int index)> toggleRowExpanded{};
};
// Filled once by whoever provides them; read by each page as it builds.
EclipseExposureTablePageExtensions& eclipseExposureTablePageExtensions();

// The exposure table of one eclipse: the camera and sky settings that drive
// it, the reference exposure per phase and the Auto Shoot run panel.
class EclipseExposureTablePage : public QWidget {
 public:
  explicit EclipseExposureTablePage(EclipseExposureTableInputs inputs, QWidget* parent = nullptr);
  ~EclipseExposureTablePage() override;

  EclipseExposureTableState& state() { return *state_; }
  const EclipseExposureTableState& state() const { return *state_; }

  // Rebuilds the page from the state.
  void rebuild();
  // Whether the settings sections are folded away ("exp.config_collapsed").
  bool settingsCollapsed() const;
  // Whether the Auto Shoot run panel is open.
  bool runPanelOpen() const { return runPanelOpen_; }
  void setRunPanelOpen(bool open);

  QToolButton* bellButton() const { return bell_; }
  QToolButton* exportButton() const { return export_; }
  AutoShootRunPanel* runPanel() const { return runPanel_; }
  // The text of the table area's message (the empty table's), else empty.
  QString tableMessage() const;
  // The row views shown, in order.
  const std::vector<QWidget*>& rowViews() const { return rowViews_; }
  // The horizon warning shown above the table, else null.
  HorizonNoticeBanner* horizonBanner() const { return banner_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void buildFrame();
  void buildTable();
  void buildSettings(QVBoxLayout* list);
  void refreshAppBar();

  std::unique_ptr<EclipseExposureTableState> state_;
  bool started_ = false;
  bool runPanelOpen_ = false;
  QToolButton* bell_ = nullptr;
  QToolButton* export_ = nullptr;
  QToolButton* chip_ = nullptr;
  AutoShootRunPanel* runPanel_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* tableArea_ = nullptr;
  QLabel* message_ = nullptr;
  HorizonNoticeBanner* banner_ = nullptr;
  std::vector<QWidget*> rowViews_;
  std::vector<platform::ListenerHandle> listeners_;
};

}  // namespace orvane::planning
