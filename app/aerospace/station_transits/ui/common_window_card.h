#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "aerospace/station_transits/core/common_transit_window.h"
#include "platform/core/listener_handle.h"

class QPushButton;
class QVBoxLayout;

namespace orvane::aerospace {

// The fields of a common-window card.
struct CommonWindowCardParams {
  CommonTransitWindow window;
  std::function<void()> onTap{};  // tap on the card; none: not tappable
  // The per-station section; none: shown exactly when there is no onTap.
  std::optional<bool> showMembers{};
  // When set, each member gets a 3D preview button that runs it.
  std::function<void(int memberIndex)> onPreviewMember{};
};

// One result of the simultaneous search: the stations and target, the time
// at the zone's centre, the place, the target's height and direction there,
// the distance from the map centre, how close the coincidence is and the
// highlighted region; optionally each station's transit detail view. It
// rebuilds when the map, the planning place or the planning time changes.
class CommonWindowCard : public QWidget {
 public:
  explicit CommonWindowCard(CommonWindowCardParams params, QWidget* parent = nullptr);

  const CommonWindowCardParams& params() const { return params_; }
  bool membersShown() const;
  // The text lines as shown, top to bottom (the member views excluded).
  std::vector<QString> lineTexts() const;
  QString titleText() const;
  // The members' detail views (empty without the member section).
  std::vector<QWidget*> memberViews() const { return memberViews_; }
  void rebuild();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  CommonWindowCardParams params_;
  QVBoxLayout* column_ = nullptr;
  QWidget* content_ = nullptr;
  std::vector<QString> lines_;
  QString title_;
  std::vector<QWidget*> memberViews_;
  std::vector<platform::ListenerHandle> listeners_;
};

// The full-width outlined "text_preview_in_vr" button with the 3D-rotation
// icon (18 px); a press runs `onPress`.
QPushButton* buildPreviewInVrButton(std::function<void()> onPress, QWidget* parent);

// The text of a zone's area: "{area} km²" from 1 km² (or for a value that is
// not a number), else "{area} m²", with at most one decimal.
QString commonZoneAreaText(const QWidget* context, double areaKm2);

}  // namespace orvane::aerospace
