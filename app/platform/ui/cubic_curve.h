#pragma once

#include <stdexcept>

namespace orvane::platform::ui {

// An easing curve given by the cubic Bezier through (0,0), (x1,y1), (x2,y2),
// (1,1), as in CSS `cubic-bezier()`. transform(t) finds the Bezier parameter
// whose x is t and answers its y, exact to 1e-9. x1 and x2 lie in [0, 1] so
// that x grows with the parameter; y1 and y2 may leave [0, 1] (overshoot).
class CubicCurve {
 public:
  // Throws std::invalid_argument when x1 or x2 lies outside [0, 1].
  constexpr CubicCurve(double x1, double y1, double x2, double y2) : x1_(x1), y1_(y1), x2_(x2), y2_(y2) {
    if (!(x1 >= 0.0 && x1 <= 1.0 && x2 >= 0.0 && x2 <= 1.0)) {
      throw std::invalid_argument("a cubic curve needs x1 and x2 within [0, 1]");
    }
  }

  // The eased value at linear progress t (clamped to [0, 1]); 0 at 0, 1 at 1.
  double transform(double t) const;
  double operator()(double t) const { return transform(t); }

  // The same motion played backwards: flipped(t) = 1 - transform(1 - t).
  constexpr CubicCurve flipped() const { return {1.0 - x2_, 1.0 - y2_, 1.0 - x1_, 1.0 - y1_}; }

  constexpr double x1() const { return x1_; }
  constexpr double y1() const { return y1_; }
  constexpr double x2() const { return x2_; }
  constexpr double y2() const { return y2_; }
  constexpr bool operator==(const CubicCurve&) const = default;

 private:
  double x1_;
  double y1_;
  double x2_;
  double y2_;
};

// The standard named curves: CSS keywords, Material motion and the common
// Penner approximations.
namespace curves {
inline constexpr CubicCurve linear{0.0, 0.0, 1.0, 1.0};
inline constexpr CubicCurve ease{0.25, 0.1, 0.25, 1.0};
inline constexpr CubicCurve easeIn{0.42, 0.0, 1.0, 1.0};
inline constexpr CubicCurve easeOut{0.0, 0.0, 0.58, 1.0};
inline constexpr CubicCurve easeInOut{0.42, 0.0, 0.58, 1.0};
inline constexpr CubicCurve fastOutSlowIn{0.4, 0.0, 0.2, 1.0};
inline constexpr CubicCurve decelerate{0.0, 0.0, 0.2, 1.0};
inline constexpr CubicCurve fastOutLinearIn{0.4, 0.0, 1.0, 1.0};
inline constexpr CubicCurve linearToEaseOut{0.35, 0.91, 0.33, 0.97};
inline constexpr CubicCurve easeInToLinear{0.67, 0.03, 0.65, 0.09};
inline constexpr CubicCurve fastLinearToSlowEaseIn{0.18, 1.0, 0.04, 1.0};
inline constexpr CubicCurve easeInSine{0.47, 0.0, 0.745, 0.715};
inline constexpr CubicCurve easeOutSine{0.39, 0.575, 0.565, 1.0};
inline constexpr CubicCurve easeInOutSine{0.445, 0.05, 0.55, 0.95};
inline constexpr CubicCurve easeInQuad{0.55, 0.085, 0.68, 0.53};
inline constexpr CubicCurve easeOutQuad{0.25, 0.46, 0.45, 0.94};
inline constexpr CubicCurve easeInOutQuad{0.455, 0.03, 0.515, 0.955};
inline constexpr CubicCurve easeInCubic{0.55, 0.055, 0.675, 0.19};
inline constexpr CubicCurve easeOutCubic{0.215, 0.61, 0.355, 1.0};
inline constexpr CubicCurve easeInOutCubic{0.645, 0.045, 0.355, 1.0};
inline constexpr CubicCurve easeInQuart{0.895, 0.03, 0.685, 0.22};
inline constexpr CubicCurve easeOutQuart{0.165, 0.84, 0.44, 1.0};
inline constexpr CubicCurve easeInOutQuart{0.77, 0.0, 0.175, 1.0};
inline constexpr CubicCurve easeInQuint{0.755, 0.05, 0.855, 0.06};
inline constexpr CubicCurve easeOutQuint{0.23, 1.0, 0.32, 1.0};
inline constexpr CubicCurve easeInOutQuint{0.86, 0.0, 0.07, 1.0};
inline constexpr CubicCurve easeInExpo{0.95, 0.05, 0.795, 0.035};
inline constexpr CubicCurve easeOutExpo{0.19, 1.0, 0.22, 1.0};
inline constexpr CubicCurve easeInOutExpo{1.0, 0.0, 0.0, 1.0};
inline constexpr CubicCurve easeInCirc{0.6, 0.04, 0.98, 0.335};
inline constexpr CubicCurve easeOutCirc{0.075, 0.82, 0.165, 1.0};
inline constexpr CubicCurve easeInOutCirc{0.785, 0.135, 0.15, 0.86};
inline constexpr CubicCurve easeInBack{0.6, -0.28, 0.735, 0.045};
inline constexpr CubicCurve easeOutBack{0.175, 0.885, 0.32, 1.275};
inline constexpr CubicCurve easeInOutBack{0.68, -0.55, 0.265, 1.55};
}  // namespace curves

}  // namespace orvane::platform::ui
