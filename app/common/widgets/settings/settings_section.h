#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

namespace orvane::common::inline widgets {

// The titled card of a settings page: a rounded card (radius 18, the theme's
// surface and border) holding the title upper-cased (0.85 × base, weight 700,
// letter spacing 0.7, dim; padding 18, 13, 18, 11) over a 1-px divider, then
// the rows, then, with a footnote, a divider and the SettingsSectionNote. The
// card keeps 16 px free below it. Without the title shown (and with no
// title) it is the SettingsOptionList card: the rows alone.
class SettingsSection : public QWidget {
 public:
  struct Params {
    QString title{};
    std::vector<QWidget*> rows{};  // owned by the section
    bool titleShown = true;
    std::optional<QString> footnote{};
  };

  explicit SettingsSection(Params params, QWidget* parent = nullptr);

  const QString& title() const { return title_; }
  // The title as drawn (upper-cased in the view's language), or empty when
  // not shown.
  QString shownTitle() const;
  const std::vector<QWidget*>& rows() const { return rows_; }

 private:
  QString title_;
  bool titleShown_;
  std::vector<QWidget*> rows_;
};

// The card of rows without title or footnote.
class SettingsOptionList : public SettingsSection {
 public:
  explicit SettingsOptionList(std::vector<QWidget*> rows, QWidget* parent = nullptr);
};

}  // namespace orvane::common::widgets
