#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

class QLabel;
class QSlider;

namespace orvane::map {

class ActionTextButton;
class HsvColourPicker;

// What the area fill dialog closed with: the fill to store on the region
// track as ARGB, or none to go back to the fill of the KML file's style.
struct RegionFillChoice {
  std::optional<std::uint32_t> fillColour{};

  friend bool operator==(const RegionFillChoice&, const RegionFillChoice&) = default;
};

// The texts of the dialog, read from the caller's messages.
struct RegionFillTexts {
  QString title;           // "trk_region_fill"
  QString opacity;         // "trk_region_opacity"
  QString originalStyle;   // "trk_region_original_style"
  QString cancel;          // "action_cancel"
  QString save;            // "action_save"
};
RegionFillTexts regionFillTexts(const QObject* context);

// The area fill dialog's page: a colour picker showing the picked colour at
// full opacity, the opacity line and slider (0 to 1 in 200 steps), and the
// actions "restore the KML fill", cancel and save. It closes its route with
// regionFillResult's JSON: {"fill": ARGB} on save, {"fill": null} for the
// original style, null on cancel.
class RegionFillDialog : public QWidget {
  Q_OBJECT

 public:
  RegionFillDialog(std::uint32_t currentFill, RegionFillTexts texts, QWidget* parent = nullptr);

  QColor pickedColor() const { return pickedColor_; }
  double fillOpacity() const { return fillOpacity_; }
  // pickedColor with its opacity replaced by fillOpacity, as ARGB.
  std::uint32_t savedFill() const;

  HsvColourPicker* picker() const { return picker_; }
  QSlider* opacitySlider() const { return slider_; }
  QLabel* opacityLine() const { return opacityLine_; }
  ActionTextButton* originalStyleButton() const { return original_; }
  ActionTextButton* cancelButton() const { return cancel_; }
  ActionTextButton* saveButton() const { return save_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void setFillOpacity(double opacity);

  RegionFillTexts texts_;
  QColor pickedColor_;
  double fillOpacity_ = 1;
  HsvColourPicker* picker_ = nullptr;
  QSlider* slider_ = nullptr;
  QLabel* opacityLine_ = nullptr;
  QLabel* sliderValue_ = nullptr;
  ActionTextButton* original_ = nullptr;
  ActionTextButton* cancel_ = nullptr;
  ActionTextButton* save_ = nullptr;
};

// The choice a closed dialog's route result holds; none when it was cancelled
// (or dismissed).
std::optional<RegionFillChoice> regionFillChoiceOf(const nlohmann::json& result);

// Opens the dialog for a region whose fill is `currentFill` (ARGB) and
// completes with the user's choice, none when cancelled. Throws
// std::logic_error when `context` has no navigator.
QCoro::Task<std::optional<RegionFillChoice>> showRegionFillDialog(const QWidget* context, std::uint32_t currentFill);

}  // namespace orvane::map
