#pragma once

#include <QFont>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "viewfinder/panorama/core/panorama_navigator_text.h"

namespace orvane::viewfinder {

// A slider of `count` steps (positions 0..count) with a strip of tick labels
// under it. Without a change action it is disabled and drawn at opacity 0.4.
// The track runs from 24 to the width less 24, so that the labels' slots
// line up with the positions.
class StepSlider : public QWidget {
 public:
  struct Config {
    int count = 1;
    int value = 0;
    std::function<QString(int)> labelFor;
    QFont tickFont;
    std::function<void(int)> onChanged;  // none: disabled
  };

  explicit StepSlider(Config config, QWidget* parent = nullptr);

  void setConfig(Config config);
  const Config& config() const { return config_; }
  bool isSliderEnabled() const { return static_cast<bool>(config_.onChanged); }
  // The x of position `j` on the track.
  double positionX(int j) const;
  // The tick labels now shown, for tests.
  std::vector<StepSliderTick> ticks() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void moveTo(double x);
  double tickStripHeight() const;

  Config config_;
};

// The title line above the sliders: the title and subtitle on one line when
// they fit, else the subtitle on a second line; always two lines tall, so
// that the sliders do not move when it wraps.
class NavigatorTitle : public QWidget {
 public:
  explicit NavigatorTitle(QWidget* parent = nullptr);

  void setTexts(QString title, std::optional<QString> subtitle, QFont font, QColor colour);
  // The text as laid out for the current width.
  QString shownText() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString title_;
  std::optional<QString> subtitle_;
  QFont font_;
  QColor colour_;
};

// What the viewfinder page gives the navigator: the plan's rows and the
// current choice, and what a change does.
struct PanoramaShotNavigatorConfig {
  PanoramaNavigatorInputs inputs;
  std::function<void(std::optional<int>)> onRowChanged;
  std::function<void()> onSimulationOff;
  std::function<void(std::optional<int>)> onPhotoChanged;
};

// Below the panorama preview: the title of the current choice and two
// sliders side by side, one choosing a row of the plan (or all rows, or
// switching the simulation off), one a photo of the chosen row (or all).
class PanoramaShotNavigator : public QWidget {
 public:
  explicit PanoramaShotNavigator(PanoramaShotNavigatorConfig config, QWidget* parent = nullptr);

  void setConfig(PanoramaShotNavigatorConfig config);

  NavigatorTitle* title() const { return title_; }
  StepSlider* rowSlider() const { return rowSlider_; }
  StepSlider* photoSlider() const { return photoSlider_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void refresh();

  PanoramaShotNavigatorConfig config_;
  NavigatorTitle* title_ = nullptr;
  StepSlider* rowSlider_ = nullptr;
  StepSlider* photoSlider_ = nullptr;
};

}  // namespace orvane::viewfinder
