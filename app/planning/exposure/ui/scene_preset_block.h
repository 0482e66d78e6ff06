#pragma once

#include <QWidget>
#include <functional>

#include "planning/exposure/core/scene_presets.h"

namespace orvane::planning {

class ExposureCalculatorPageState;

// One row of the preset chooser: the label (at most two lines) and, for a
// named preset, its EV under it; the chosen row bold in the accent colour.
class ScenePresetRow : public QWidget {
 public:
  // `texts` is the view whose messages it shows.
  ScenePresetRow(const QObject* texts, const ScenePreset& preset, bool chosen, std::function<void()> onTap,
                 QWidget* parent = nullptr);
  bool chosen() const { return chosen_; }
  const ScenePreset& preset() const { return preset_; }

 protected:
  void mouseReleaseEvent(class QMouseEvent* event) override;

 private:
  ScenePreset preset_;
  bool chosen_;
  std::function<void()> onTap_;
};

// The chooser sheet's content: the title, the filter picker and the presets
// of the filter; it rebuilds itself when the filter changes.
class ScenePresetChooser : public QWidget {
 public:
  // `texts` is the view whose messages it shows (the sheet's content is
  // built before it has a parent).
  ScenePresetChooser(ExposureCalculatorPageState& state, const QObject* texts, QWidget* parent = nullptr);
  // The rows shown for the current filter.
  std::vector<ScenePresetRow*> rows() const;
  void choose(const ScenePreset& preset);
  void chooseFilter(ScenePresetFilter filter);

 private:
  void rebuild();

  ExposureCalculatorPageState& state_;
  const QObject* texts_;
  QWidget* body_ = nullptr;
};

// The preset block of the calculator page: the caption and the preset tile,
// which opens the chooser as the app's modal bottom sheet.
QWidget* buildScenePresetBlock(ExposureCalculatorPageState& state, QWidget* parent);

// Opens the chooser sheet above `context`.
void openScenePresetSheet(ExposureCalculatorPageState& state, QWidget* context);

}  // namespace orvane::planning
