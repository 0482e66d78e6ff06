#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QLabel;

namespace orvane::viewfinder {

class ViewfinderPage;

// The card of the scene loaders' warnings: its title over one "• " line per
// warning. A tap on it runs `onTap`.
class ModelWarningsCard : public QWidget {
 public:
  ModelWarningsCard(std::function<void()> onTap, QWidget* parent = nullptr);

  // The title and the warnings; the card lays itself out again only when
  // they changed.
  void setContent(const QString& title, const std::vector<std::string>& warnings);
  QString title() const;
  QString body() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onTap_;
  QLabel* title_ = nullptr;
  QLabel* body_ = nullptr;
};

// The page's model warnings card, at the top left under the top bar, while
// the page holds warnings; a tap on it dismisses all of them at once.
void installModelWarningsCard(ViewfinderPage& page);
ModelWarningsCard* modelWarningsCardOf(const ViewfinderPage& page);

}  // namespace orvane::viewfinder
