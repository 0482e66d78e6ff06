#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "planning/alignment/alignment_state.h"
#include "planning/alignment/ui/align_option_selector.h"

class QLabel;
class QVBoxLayout;

namespace orvane::planning {

class AlignmentPreviewPainter;

// What the parameters panel starts from.
struct AlignmentParametersInputs {
  AlignMode mode = AlignMode::byDate;
  std::optional<AlignEvent> event;
  std::optional<AlignDatesBody> datesBody;
  std::optional<SkyObjectEntry> skyObject;
  std::optional<user_data::Track> track;
  AlignFraming framing = AlignFraming::center;
  double maxElevation = 6;
  double trackMaxElevation = 90;
  double azWindow = 0.5;
  double elWindow = 1;
};

// The panel's actions: the two choosers answer asynchronously through their
// callback (none: dismissed), the setters change the shared state.
struct AlignmentParametersActions {
  std::function<void(std::function<void(std::optional<SkyObjectEntry>)> done)> chooseSkyObject;
  std::function<void(std::function<void(std::optional<user_data::Track>)> done)> chooseTrack;
  std::function<void(AlignEvent)> setEvent;
  std::function<void(AlignDatesBody)> setDatesBody;
  std::function<void(AlignFraming)> setFraming;
  std::function<void(double)> setMaxElevation;
  std::function<void(double)> setTrackMaxElevation;
  std::function<void(double)> setAzWindow;
  std::function<void(double)> setElWindow;
  std::function<void(const SkyObjectEntry&)> setSkyObject;
  std::function<void(const user_data::Track&)> setTrack;
  // A sky object's name as shown.
  std::function<QString(const SkyObjectEntry&)> skyObjectName;
};

// The body, framing, limits and windows of the finder, with the framing
// preview and the sentence that says what will be searched. Keeps its own
// copies, updated before each setter runs.
class AlignmentParametersPanel : public QWidget {
 public:
  AlignmentParametersPanel(AlignmentParametersInputs inputs, AlignmentParametersActions actions,
                           QWidget* parent = nullptr);

  const AlignmentParametersInputs& copies() const { return copies_; }
  AlignmentPreviewPainter* preview() const { return preview_; }
  QString hintText() const;
  // The selectors and tiles of the current layout, for tests and the feature locator.
  AlignOptionSelectorBase* bodySelector() const { return bodySelector_; }
  QWidget* secondGroup() const { return secondGroup_; }

  // The event choice as the body selector makes it.
  void chooseEvent(AlignEvent event);

 private:
  void rebuild();
  QWidget* buildSecondGroup();
  QWidget* objectTile(const QString& caption, const QString& value, const QString& icon, std::function<void()> tap);
  void refreshPreviewAndHint();
  void openSkyObjectChooser();
  void openTrackChooser();

  AlignmentParametersInputs copies_;
  AlignmentParametersActions actions_;
  QVBoxLayout* controls_ = nullptr;
  AlignOptionSelectorBase* bodySelector_ = nullptr;
  QWidget* secondGroup_ = nullptr;
  AlignmentPreviewPainter* preview_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* hint_ = nullptr;
};

// The fixed option lists, degrees.
const std::vector<double>& alignmentMaxElevationOptions();
const std::vector<double>& alignmentWindowOptions();

// The panel over the shared state, with the setters of the state wired in;
// the choosers come from the caller.
AlignmentParametersPanel* buildAlignmentParametersPanel(
    std::function<void(std::function<void(std::optional<SkyObjectEntry>)>)> chooseSkyObject,
    std::function<void(std::function<void(std::optional<user_data::Track>)>)> chooseTrack,
    std::function<QString(const SkyObjectEntry&)> skyObjectName, QWidget* parent = nullptr);

}  // namespace orvane::planning
