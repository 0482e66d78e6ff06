#pragma once

#include <QWidget>

#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::planning {

class PageDots;
class PortraitScenePager;

// The portrait light guide card: the Sun's light phase now, then the
// twenty-one scene pages (three lighting set-ups, eighteen camera moves),
// swiped sideways, with page dots. Follows the Sun through the sun position
// slot; without it, the Sun stands south at 45 degrees.
class PortraitLightGuide : public QWidget {
 public:
  explicit PortraitLightGuide(QWidget* parent = nullptr);

  int pageIndex() const { return pageIndex_; }
  PortraitScenePager* pager() const { return pager_; }
  PageDots* dots() const { return dots_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void scheduleBuild();

  int pageIndex_ = 0;
  bool started_ = false;
  bool buildPending_ = false;
  QVBoxLayout* column_ = nullptr;
  QWidget* card_ = nullptr;
  PortraitScenePager* pager_ = nullptr;
  PageDots* dots_ = nullptr;
  platform::ListenerHandle sunListening_;
};

// The guide as the tool list opens it.
QWidget* buildPortraitLightGuidePage();

}  // namespace orvane::planning
