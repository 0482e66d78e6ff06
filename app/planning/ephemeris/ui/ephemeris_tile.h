#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "planning/ephemeris/ui/fitted_value_text.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"
#include "platform/ui/animation.h"

namespace orvane::planning {

class FoldingBand;

// One summary tile of an ephemeris tab: a small title, the main value and a
// small hint, or a message alone. A plain record, built anew on every
// rebuild of the tab that owns it.
struct EphemerisTile {
  // The tile's section key ("ephemeris.astro.targets"), also its tour anchor id.
  std::string key;
  QString title;
  QString value;
  QString hint;
  std::function<void()> tap{};
  // Shown alone in place of the three lines (a loading text, "nothing ahead").
  std::optional<QString> message{};
  // The hint says why the tile has no value (a failed load): under the title
  // it takes the value's line too and wraps onto the lines both leave, so
  // that a narrow tile still reads it.
  bool hintIsReason = false;
  // A small view placed before the value, built for each tile view.
  std::function<QWidget*(QWidget* parent)> badge{};
  // While it holds true the tile takes its live look (red) and shows the
  // live value. Owned by the tab; must outlive the tile views built from it.
  const platform::ValueNotifier<bool>* live = nullptr;
  std::optional<QString> liveValue{};
};

// The colours of a tile for its state.
struct EphemerisTileColors {
  QColor title, value, hint;
  std::optional<QColor> background{};
  std::optional<QColor> border{};
  double borderWidth = 0;
};
EphemerisTileColors ephemerisTileColors(bool live, bool highlighted, const QColor& accent, const QColor& text,
                                        const QColor& dimText, const QColor& statusBad);

// A tile's hint: one line, cut with "…"; a new text cross-fades in over 260 ms.
class TileHintText : public QWidget {
 public:
  TileHintText(QString text, QFont font, QColor color, QWidget* parent = nullptr);
  const QString& text() const { return text_; }
  void setText(const QString& text);
  void setColor(const QColor& color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  QString previous_;
  QFont font_;
  QColor color_;
  platform::ui::Animation fade_;
  platform::ListenerHandle fading_;
};

// The view of one tile; follows the tile's live flag without a rebuild of
// its tab. A tap runs the tile's action.
class EphemerisTileView : public QWidget {
 public:
  EphemerisTileView(EphemerisTile tile, bool highlighted, QWidget* parent = nullptr);

  const EphemerisTile& tile() const { return tile_; }
  bool live() const { return live_; }
  bool highlighted() const { return highlighted_; }
  // The value shown now (the live value while live).
  QString shownValue() const;
  // The content height of a tile: two small lines, the value line and 4 px.
  static int contentHeight(const QFont& base, double baseSize);
  // The lines of a reason as drawn (empty for a tile without one).
  QStringList reasonLines() const;

  FittedValueText* valueText() const { return value_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void build();
  void applyLook();

  EphemerisTile tile_;
  bool highlighted_ = false;
  bool live_ = false;
  bool pressed_ = false;
  QWidget* title_ = nullptr;
  FittedValueText* value_ = nullptr;
  TileHintText* hint_ = nullptr;
  QWidget* message_ = nullptr;
  QWidget* reason_ = nullptr;
  platform::ListenerHandle liveListening_;
};

// The row of summary tiles that opens every tab: equal shares of the width
// with thin dividers, folded away with the panel level (fully shown up to
// level 1, gone from level 2 on), followed by a gap of 8 px times the fold.
class EphemerisTileRow : public QWidget {
 public:
  EphemerisTileRow(std::vector<EphemerisTile> tiles, std::optional<std::string> highlightedKey, double panelLevel,
                   QWidget* parent = nullptr);
  ~EphemerisTileRow() override;

  // Rebuilds the tiles (their tab rebuilt).
  void setTiles(std::vector<EphemerisTile> tiles);
  void setHighlightedKey(std::optional<std::string> key);
  void setPanelLevel(double level);

  const std::vector<EphemerisTileView*>& tileViews() const { return views_; }
  double foldFactor() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  void layOut();
  void unregisterAnchors();

  std::vector<EphemerisTile> tiles_;
  std::optional<std::string> highlightedKey_;
  double level_ = 0;
  QWidget* strip_ = nullptr;
  FoldingBand* band_ = nullptr;
  std::vector<EphemerisTileView*> views_;
};

}  // namespace orvane::planning
