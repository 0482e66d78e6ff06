#pragma once

#include <QAbstractButton>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "map/surface/map_source_rules.h"
#include "platform/core/listener_handle.h"

namespace orvane::platform::ui {
class Animation;
}

namespace orvane::map {

// One option of the provider row.
struct MapProviderOption {
  QString label;
  HomeMapProvider provider;
};

// The engines the row offers, in order: the imagery map, Google, KakaoMap
// while it is the engine or `koreaContext` holds, and "Windy" in every
// language.
std::vector<MapProviderOption> buildMapProviderOptions(const QWidget* messages, HomeMapProvider current,
                                                       bool koreaContext);

// A segment of the provider row: its label on at most two lines (an
// ellipsis ends a longer one); selected, an accent-tinted background with
// bold accent text; a change of selection fades over 160 ms.
class MapProviderSegment : public QAbstractButton {
  Q_OBJECT

 public:
  MapProviderSegment(QString label, bool selected, bool wasSelected, std::function<void()> onTap,
                     QWidget* parent = nullptr);
  ~MapProviderSegment() override;

  bool isSelected() const { return selected_; }
  // The tint now, 0 (plain) to 1 (selected).
  double tint() const;
  // The label as drawn: at most two lines of `width` pixels.
  QStringList drawnLines(int width) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool selected_;
  std::function<void()> onTap_;
  std::unique_ptr<platform::ui::Animation> tint_;
  platform::ListenerHandle tintListener_;
};

}  // namespace orvane::map
