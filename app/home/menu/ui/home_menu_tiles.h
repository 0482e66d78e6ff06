#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/widgets/controls/fitted_label.h"

class QAbstractButton;

namespace orvane::home {

// A tool of the cards section: an icon or a one-colour picture of the assets
// (in a package's folder when given), its label and what it opens.
struct HomeMenuTool {
  std::string icon{};
  QString assetPath{};
  QString assetPackage{};
  QString label{};
  std::function<void()> action{};
  std::string anchorId{};
};

// The tools two to a row, in cards of equal width; an odd last tool fills
// its row.
class HomeMenuToolGrid : public QWidget {
 public:
  explicit HomeMenuToolGrid(std::vector<HomeMenuTool> tools, QWidget* parent = nullptr);
  // The tiles row by row.
  const std::vector<std::vector<QAbstractButton*>>& rows() const { return rows_; }

 private:
  std::vector<std::vector<QAbstractButton*>> rows_;
};

// A statistic of the library: a card that is one tap area with the glyph,
// the compact count ("—" while unknown) and the label.
class HomeMenuStatTile : public QWidget {
 public:
  HomeMenuStatTile(std::string icon, std::optional<std::int64_t> count, QString label, std::function<void()> onTap,
                   QWidget* parent = nullptr);
  void setCount(std::optional<std::int64_t> count);
  QString valueText() const;
  QAbstractButton* tapArea() const { return tap_; }
  // The height of the tile's glyph, paddings and gaps, without its two lines.
  static int fixedHeight();

 private:
  QAbstractButton* tap_ = nullptr;
  common::FittedLabel* value_ = nullptr;
};

// The two links at the menu's foot: "title_release_history" • "privacy_title".
class HomeMenuFooterLinks : public QWidget {
 public:
  HomeMenuFooterLinks(std::function<void()> onReleaseHistory, std::function<void()> onPrivacy,
                      QWidget* parent = nullptr);
  QAbstractButton* releaseHistoryLink() const { return releaseHistory_; }
  QAbstractButton* privacyLink() const { return privacy_; }

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void readTexts();
  QAbstractButton* releaseHistory_ = nullptr;
  QAbstractButton* privacy_ = nullptr;
  std::vector<common::FittedLabel*> labels_;
};

}  // namespace orvane::home
