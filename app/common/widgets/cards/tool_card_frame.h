#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>

namespace orvane::common::inline widgets {

// How far a tool card's feature is released, in index order.
enum class ReleaseStage { ready, beta, alpha, internal, admin };

// What a tool card's page tells the views inside it: provided on the page
// with platform::ui::provideScope, found by toolCardScopeOf.
struct ToolCardScope {
  ReleaseStage releaseStatus = ReleaseStage::ready;
};

// The scope of the nearest enclosing tool card, or null outside one.
const ToolCardScope* toolCardScopeOf(const QWidget* context);

// The badge text's message key (cards) and colour of a stage; none for ready.
struct StageBadgeStyle {
  const char* messageKey;
  QColor colour;
};
std::optional<StageBadgeStyle> stageBadgeStyle(ReleaseStage status, const QWidget* context);

// A tinted chip, 18 high with 6 of padding left and right and radius 9: the
// colour at 16 % behind, at 55 % around, and the text in the colour, weight
// 800 at 0.6 x the theme's base text size, on one line, elided when too long.
class StageBadge : public QWidget {
  Q_OBJECT

 public:
  StageBadge(QString text, QColor colour, QWidget* parent = nullptr);

  const QString& text() const { return text_; }
  const QColor& colour() const { return colour_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont badgeFont() const;

  QString text_;
  QColor colour_;
};

// The frame of a tool card's content: padded 12 on the left, right and
// bottom; at the top 30 when the enclosing tool card is not ready, with its
// stage badge 8 from the left and the top, else 12. The badge follows the
// scope it finds whenever the frame is shown or moved, and the language.
class ToolCardFrame : public QWidget {
  Q_OBJECT

 public:
  explicit ToolCardFrame(QWidget* content, QWidget* parent = nullptr);

  QWidget* content() const { return content_; }
  // The badge shown, or null.
  StageBadge* badge() const { return badge_; }

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void follow();
  void placeBadge();

  QWidget* content_;
  StageBadge* badge_ = nullptr;
  std::optional<ReleaseStage> shownStatus_;
};

QWidget* buildToolCardFrame(QWidget* content, QWidget* parent = nullptr);
StageBadge* buildStageBadge(const QString& text, const QColor& colour, QWidget* parent = nullptr);

}  // namespace orvane::common::widgets
