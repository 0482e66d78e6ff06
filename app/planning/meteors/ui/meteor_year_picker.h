#pragma once

#include <QString>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

class QScrollArea;

namespace orvane::planning {

// The year the meteor-shower year view shows: the chosen one, or none to
// follow the reference year (that of the date-time panel's time).
struct MeteorYearSelection {
  std::optional<int> selectedYear;
  // Rebuilds the view after the selection changed.
  std::function<void()> rebuild;
};

// The preference of the picker's extent, a fraction of the available height.
inline constexpr const char* kMeteorYearSheetSizePref = "pref_meteor_year_sheet_size";
inline constexpr double kMeteorYearSheetMinExtent = 0.5;
inline constexpr double kMeteorYearSheetMaxExtent = 0.9;

// The years offered: reference - 10 to reference + 10, ascending.
std::vector<int> meteorPickerYears(int referenceYear);
// The row of `chosen` among `years`; none when it is not offered.
std::optional<std::size_t> meteorPickerChosenIndex(const std::vector<int>& years, int chosen);
// The stored extent clamped to 0.5..0.9; 0.5 when none is stored.
double meteorYearSheetExtent(std::optional<double> stored);

// The sheet's content: the title, then one selectable row per year ("This
// year (2026)" for the reference year), the chosen one marked. Dragging its
// top edge resizes it between 0.5 and 0.9 of `availableHeight`; tapping a
// row closes the sheet with that year.
class MeteorYearPickerSheet : public QWidget {
 public:
  struct Params {
    std::vector<int> years;
    int referenceYear = 0;
    std::optional<std::size_t> chosenIndex;
    double extent = kMeteorYearSheetMinExtent;
    int availableHeight = 800;
    QString title;               // "Choose Year"
    QString referenceYearLabel;  // "This year (2026)"
    // Called with the extent after each drag step.
    std::function<void(double)> onExtent;
    // Called with the tapped year; none: the sheet's route is popped with it.
    std::function<void(int)> onYear;
  };
  explicit MeteorYearPickerSheet(Params params, QWidget* parent = nullptr);

  double extent() const { return params_.extent; }
  // Sets the extent (clamped) as a drag would.
  void dragTo(double extent);
  QScrollArea* list() const { return list_; }
  QSize sizeHint() const override;
  // The row widgets, one per year.
  const std::vector<QWidget*>& rows() const { return rows_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void scrollToChosen();
  void tapped(int year);
  int extentHeight() const;

  Params params_;
  bool scrollPending_ = true;
  QWidget* handle_ = nullptr;
  QScrollArea* list_ = nullptr;
  std::vector<QWidget*> rows_;
  int dragStartY_ = 0;
  double dragStartExtent_ = 0;
  bool dragging_ = false;
};

// Opens the year picker over `context` for the year view's selection: the
// reference year is `referenceYear`; the sheet opens at the stored extent.
// A tapped year becomes the selection (the reference year clears it) and the
// view rebuilds; on every close the last extent is stored.
QCoro::Task<> showMeteorYearPicker(MeteorYearSelection& selection, const QWidget* context, int referenceYear);

}  // namespace orvane::planning
