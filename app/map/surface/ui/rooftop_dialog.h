#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

class QLabel;

namespace orvane::map {

// A building marker the camera pin was placed on. Heights are metres.
struct RooftopChoice {
  std::string markerId{};
  std::string title{};
  double baseElevationM = 0;
  double roofHeightM = 0;
  // The answer both switches start from.
  bool flag = false;
};

// The user's answers: put the camera on the roof; hide the building in the
// viewfinder.
struct RooftopAnswer {
  bool standOnRoof = false;
  bool hideBuilding = false;
  friend bool operator==(const RooftopAnswer&, const RooftopAnswer&) = default;
};

// The question asked when the camera pin lands on a building marker with a
// height: a title naming the building, two switches, Cancel and Apply. Closes
// its route with the answer as JSON ({"standOnRoof", "hideBuilding"}), or
// with nothing on Cancel.
class RooftopDialog : public QWidget {
  Q_OBJECT

 public:
  // `context` provides the messages (the widget the dialog is shown over).
  RooftopDialog(const RooftopChoice& choice, const QWidget* context, QWidget* parent = nullptr);

  const RooftopAnswer& answer() const { return answer_; }
  // The title as shown.
  QString titleText() const;
  // The stand-on-roof switch's text as shown.
  QString standOnRoofText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  RooftopAnswer answer_;
  QLabel* title_ = nullptr;
  QLabel* standOnRoof_ = nullptr;
};

// Shows the dialog over `context`'s navigator; the answer, or none when the
// user cancels or closes it.
QCoro::Task<std::optional<RooftopAnswer>> showRooftopDialog(const QWidget* context, RooftopChoice choice);

}  // namespace orvane::map
