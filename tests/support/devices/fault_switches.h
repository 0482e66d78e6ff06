#pragma once

#include <QByteArray>
#include <cstddef>
#include <vector>

namespace orvane::testing::devices {

// The faults a simulator's link can be switched into: garbage bytes, stalled
// answers, a dropped link. Every answer a simulator sends passes through
// `pass`, which says what goes on the wire.
class FaultSwitches {
 public:
  enum class Garbage {
    before,   // the garbage, then the answer: a reader must find its way back
    instead,  // the garbage in place of the answer
  };

  // What `pass` lets through for one answer.
  struct Outcome {
    QByteArray send;        // the bytes to write now (empty when held or dropped)
    bool dropLink = false;  // close the link instead of answering
  };

  // The next answer is garbled with `bytes` (once).
  void garbleNextAnswer(QByteArray bytes, Garbage placement = Garbage::before);
  // From now on answers are held back until `release`.
  void stall() { stalled_ = true; }
  // The next answer is not sent and the link drops instead (once); answers
  // held by a stall are lost with it.
  void dropLinkAtNextAnswer() { dropArmed_ = true; }

  // Passes one answer through the switches.
  Outcome pass(const QByteArray& answer);
  // Ends the stall; answers the held answers in order, each as it would
  // have been written.
  std::vector<QByteArray> release();

  bool stalled() const { return stalled_; }
  std::size_t heldAnswers() const { return held_.size(); }

 private:
  QByteArray garbage_;
  Garbage placement_ = Garbage::before;
  bool stalled_ = false;
  bool dropArmed_ = false;
  std::vector<QByteArray> held_;
};

}  // namespace orvane::testing::devices
