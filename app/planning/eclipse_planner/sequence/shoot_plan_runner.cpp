#include "planning/eclipse_planner/sequence/shoot_plan_runner.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

#include "platform/core/async.h"

namespace orvane::planning {

ShootPlanRunner::ShootPlanRunner(std::shared_ptr<ScheduleShotCamera> camera, Clock clock, camera::CameraClock& timers,
                                 std::vector<common::ExposureSetting> shots)
    : camera_(std::move(camera)), clock_(std::move(clock)), timers_(timers), shots_(std::move(shots)) {
  std::stable_sort(shots_.begin(), shots_.end(),
                   [](const auto& a, const auto& b) { return a.time.millisecondsSinceEpoch() < b.time.millisecondsSinceEpoch(); });
}

ShootPlanRunner::~ShootPlanRunner() {
  timer_.reset();
  spentTimer_.reset();
  alive_.reset();
}

void ShootPlanRunner::start() {
  if (phase_ != ShootPlanPhase::idle) return;
  scheduleNext();
}

void ShootPlanRunner::stop(std::function<void()> done) {
  if (phase_ == ShootPlanPhase::stopped || phase_ == ShootPlanPhase::done) {
    if (done) done();
    return;
  }
  stopRequested_ = true;
  if (done) stopWaiters_.push_back(std::move(done));
  // A frame in flight ends the run when it returns.
  if (phase_ != ShootPlanPhase::firing) finish(ShootPlanPhase::stopped);
}

std::vector<std::int64_t> ShootPlanRunner::completedShotInstantsMs() const {
  std::vector<std::int64_t> instants;
  for (const ShotRecord& record : records_) {
    if (record.outcome == ShotOutcome::fired) instants.push_back(record.shot.time.millisecondsSinceEpoch());
  }
  return instants;
}

void ShootPlanRunner::scheduleNext() {
  if (stopRequested_) {
    finish(ShootPlanPhase::stopped);
    return;
  }
  const std::int64_t now = clock_().millisecondsSinceEpoch();
  // Shots already past are skipped rather than fired off their planned time.
  while (next_ < shots_.size() && shots_[next_].time.millisecondsSinceEpoch() < now) {
    records_.push_back({shots_[next_], ShotOutcome::skippedLate, 0, {}});
    ++next_;
  }
  if (next_ >= shots_.size()) {
    finish(ShootPlanPhase::done);
    return;
  }
  const std::int64_t delay = shots_[next_].time.millisecondsSinceEpoch() - now;
  const std::size_t index = next_;
  setPhase(ShootPlanPhase::waiting);
  std::weak_ptr<bool> alive = alive_;
  timer_ = timers_.start(std::chrono::milliseconds(delay), false, [this, alive, index] {
    if (alive.expired()) return;
    // The timer is inside its own tick: it is kept until the next one fires.
    spentTimer_ = std::move(timer_);
    platform::runDetached(fire(index));
  });
}

QCoro::Task<> ShootPlanRunner::fire(std::size_t index) {
  std::weak_ptr<bool> alive = alive_;
  // The frame in flight keeps its camera: the run may be destroyed before it returns.
  const std::shared_ptr<ScheduleShotCamera> camera = camera_;
  next_ = index + 1;
  setPhase(ShootPlanPhase::firing);
  ShotRecord record{shots_[index], ShotOutcome::fired, clock_().millisecondsSinceEpoch(), {}};
  try {
    if (!camera->connected()) throw std::runtime_error("camera not connected");
    if (camera->writesExposure()) co_await camera->applyExposure(record.shot);
    if (alive.expired()) co_return;
    co_await camera->capture(record.shot);
  } catch (const std::exception& error) {
    record.outcome = ShotOutcome::failed;
    record.error = error.what();
  }
  if (alive.expired()) co_return;
  if (record.outcome == ShotOutcome::fired) ++fired_;
  records_.push_back(std::move(record));
  listeners_.notify();
  if (alive.expired()) co_return;
  scheduleNext();
}

void ShootPlanRunner::finish(ShootPlanPhase phase) {
  timer_.reset();
  setPhase(phase);
  std::weak_ptr<bool> alive = alive_;
  auto waiters = std::exchange(stopWaiters_, {});
  for (auto& done : waiters) {
    done();
    if (alive.expired()) return;
  }
}

void ShootPlanRunner::setPhase(ShootPlanPhase phase) {
  if (phase_ == phase) return;
  phase_ = phase;
  listeners_.notify();
}

}  // namespace orvane::planning
