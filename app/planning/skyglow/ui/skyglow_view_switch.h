#pragma once

#include <QAbstractButton>
#include <QVariantAnimation>
#include <functional>
#include <string>

namespace orvane::planning {

// One segment of the skyglow view switch: 29 px high, the icon (15 px), 5 px,
// the label at 0.85 of the body size. Selected: an accent wash at 0.18, icon
// and label in the accent colour, label weight 700; else no wash, dim icon
// and label, weight 600. The change between them takes 140 ms.
class SkyglowViewSegment : public QAbstractButton {
 public:
  SkyglowViewSegment(std::string icon, QString label, bool selected, std::function<void()> onTap,
                     QWidget* parent = nullptr);

  bool selected() const { return selected_; }
  void setSelected(bool selected);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string icon_;
  bool selected_;
  double shown_;  // 0 not selected … 1 selected, animated
  QVariantAnimation animation_;
};

// The two-way switch of the skyglow card between the panorama strip (false)
// and the sky dome (true), in a rounded 33 px track. Tapping a segment calls
// `onChange` with its value, the selected one too.
class SkyglowViewSwitch : public QWidget {
 public:
  SkyglowViewSwitch(bool showDome, std::function<void(bool)> onChange, QWidget* parent = nullptr);

  // Reflects the card's value (the card sets it on every rebuild).
  void setShowDome(bool showDome);
  bool showDome() const { return showDome_; }
  SkyglowViewSegment* panoramaSegment() const { return panorama_; }
  SkyglowViewSegment* domeSegment() const { return dome_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool showDome_;
  SkyglowViewSegment* panorama_ = nullptr;
  SkyglowViewSegment* dome_ = nullptr;
};

}  // namespace orvane::planning
