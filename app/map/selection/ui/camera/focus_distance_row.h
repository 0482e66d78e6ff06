#pragma once

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QWidget>
#include <functional>
#include <optional>

namespace orvane::map {

class ChipsAndToggleRow;
class DetailsToggleButton;
class OptionChip;

// What the focus-distance row shows.
struct FocusDistanceRowState {
  double focusM = 10;                     // +infinity: focused at infinity
  double hyperfocalM = 0;
  std::optional<double> sceneDistanceM{};  // camera pin to scene pin, when both are placed
  bool tracksScene = false;
  bool detailsShown = false;
};

// The focus distance of the depth-of-field sheet: the value (a tap zooms the
// map to it), a slider that scales it exponentially around its value while
// dragged (published as it moves, stored when released, then back to the
// middle), and the chips Scene, Hyperfocal and Infinity beside the details
// toggle.
class FocusDistanceRow : public QWidget {
 public:
  // Slider steps across -1..1.
  static constexpr int kSliderSteps = 1000;

  FocusDistanceRow(FocusDistanceRowState state, std::function<void()> onToggleDetails, QWidget* parent = nullptr);

  void setState(FocusDistanceRowState state);
  const FocusDistanceRowState& state() const { return state_; }

  QPushButton* valueButton() const { return value_; }
  QSlider* slider() const { return slider_; }
  OptionChip* sceneChip() const { return sceneChip_; }
  OptionChip* hyperfocalChip() const { return hyperfocalChip_; }
  OptionChip* infinityChip() const { return infinityChip_; }
  DetailsToggleButton* detailsToggle() const { return details_; }
  // The slider position, -1..1.
  double sliderPosition() const;

  // The slider's drag, also what tests drive.
  void dragStart();
  void dragMove(double position);
  void dragEnd();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void applyTexts();
  void refresh();

  FocusDistanceRowState state_;
  double dragBase_ = 10;
  bool dragging_ = false;
  QLabel* label_ = nullptr;
  QPushButton* value_ = nullptr;
  QSlider* slider_ = nullptr;
  OptionChip* sceneChip_ = nullptr;
  OptionChip* hyperfocalChip_ = nullptr;
  OptionChip* infinityChip_ = nullptr;
  DetailsToggleButton* details_ = nullptr;
  ChipsAndToggleRow* chipsRow_ = nullptr;
};

}  // namespace orvane::map
