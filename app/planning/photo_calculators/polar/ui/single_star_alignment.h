#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "planning/photo_calculators/polar/core/polar_targets.h"
#include "planning/photo_calculators/polar/core/single_star_flow.h"

class QLabel;
class QVBoxLayout;

namespace orvane::common::inline widgets {
class BoundNumberField;
}  // namespace orvane::common::widgets

namespace orvane::planning {

// A row of four equal chips naming the steps, the current one in accent.
class AlignmentStepIndicator : public QWidget {
 public:
  explicit AlignmentStepIndicator(AlignmentStep step, QWidget* parent = nullptr);
  AlignmentStep step() const { return step_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  AlignmentStep step_;
  std::vector<QString> labels_;
};

// A 42-high rounded button of the alignment steps: primary (accent), or
// secondary (surfaceAlt with an accent label); disabled ignores taps.
class StepButton : public QWidget {
 public:
  StepButton(QString label, std::function<void()> onPressed, bool secondary, bool enabled, QWidget* parent = nullptr);
  bool isSecondary() const { return secondary_; }
  bool isEnabledButton() const { return enabled_; }
  const QString& label() const { return label_; }
  void setEnabledButton(bool enabled);
  // What a tap does (nothing while disabled).
  void press();
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString label_;
  std::function<void()> onPressed_;
  bool secondary_;
  bool enabled_;
};

// The single-star alignment section of the polar alignment page: introduction,
// aim at a visible target, read the mount's scales, and the scale values that
// put the polar axis on the pole. The typed readings and the chosen target
// survive every step change while the section lives.
class SingleStarAlignment : public QWidget {
 public:
  // `targets` lists the candidates anew on every build (listPolarTargets);
  // `ensureCatalogue` completes the one star-list load, then calls back.
  struct Sources {
    std::function<std::vector<PolarTarget>(const QWidget* context)> targets;
    std::function<bool()> catalogueLoaded;
    std::function<void(std::function<void()> done)> ensureCatalogue;
    std::function<double()> latitude;
  };
  explicit SingleStarAlignment(Sources sources, QWidget* parent = nullptr);
  ~SingleStarAlignment() override;

  AlignmentStep step() const { return step_; }
  const std::optional<PolarTarget>& capturedTarget() const { return captured_; }
  const std::optional<std::string>& selectedTargetId() const { return selectedId_; }
  std::optional<double> mountAzimuthDeg() const { return mountAzimuth_; }
  std::optional<double> mountAltitudeDeg() const { return mountAltitude_; }
  bool catalogueReady() const { return catalogueReady_; }
  // The targets of the last build.
  const std::vector<PolarTarget>& shownTargets() const { return targets_; }

  // The step actions (the buttons call them).
  void goTo(AlignmentStep step);
  void selectTarget(const std::string& id);
  void captureSelectedTarget();
  void restart();
  // The read step's fields (null elsewhere) and the input message shown (empty: none).
  common::BoundNumberField* altitudeField() const { return altitudeField_; }
  common::BoundNumberField* azimuthField() const { return azimuthField_; }
  QString inputErrorText() const;
  StepButton* calculateButton() const { return calculate_; }
  // Rebuilds the section (every state change).
  void rebuild();
  // The page's refresh (a new minute, a setting, a place): the aim step lists
  // its targets anew; the other steps keep their views, so typing goes on.
  void refreshTargets();

 private:
  void buildStep(QVBoxLayout* column);
  void buildIntro(QVBoxLayout* column);
  void buildAim(QVBoxLayout* column);
  void buildRead(QVBoxLayout* column);
  void buildFinish(QVBoxLayout* column);
  QWidget* buttonRow(StepButton* back, StepButton* action);
  void readingsChanged();
  void refreshReadState();

  Sources sources_;
  AlignmentStep step_ = AlignmentStep::intro;
  std::optional<std::string> selectedId_;
  std::optional<PolarTarget> captured_;
  QString azimuthText_;
  QString altitudeText_;
  std::optional<double> mountAzimuth_;
  std::optional<double> mountAltitude_;
  bool catalogueReady_ = false;
  std::vector<PolarTarget> targets_;
  QWidget* body_ = nullptr;
  common::BoundNumberField* altitudeField_ = nullptr;
  common::BoundNumberField* azimuthField_ = nullptr;
  QLabel* inputError_ = nullptr;
  StepButton* calculate_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::planning
