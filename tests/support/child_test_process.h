#pragma once

#include <QProcess>
#include <chrono>
#include <map>
#include <string>
#include <utility>

namespace orvane::testing {

// This test executable run again as a child process with one test filter
// and extra environment, for tests that kill a process in the middle of its
// work. The child reports progress on lines "<word> <number>"; the parent
// waits for a number and then kills it.
class ChildTestProcess {
 public:
  ChildTestProcess() = default;
  ~ChildTestProcess();
  ChildTestProcess(const ChildTestProcess&) = delete;
  ChildTestProcess& operator=(const ChildTestProcess&) = delete;

  // Starts the child with --gtest_filter=`filter`; false when it did not start.
  bool start(const std::string& filter, const std::map<std::string, std::string>& environment);
  // Runs the loop until the child reported `word` with a number of at least
  // `atLeast`, or exited, or `limit` passed; true when the number came.
  bool waitForReport(const std::string& word, long long atLeast, std::chrono::milliseconds limit);
  // The last number reported with the word last waited for; -1 before any.
  long long lastReported() const { return last_; }
  bool running() const { return process_.state() != QProcess::NotRunning; }
  std::string errorOutput() { return process_.readAllStandardError().toStdString(); }
  // What the child wrote on standard output and no wait for a report read.
  std::string standardOutput() { return std::exchange(pending_, {}) + process_.readAllStandardOutput().toStdString(); }
  // Runs the loop until the child ends or `limit` passes; its exit status
  // when it ended on its own, else -1.
  int waitForExit(std::chrono::milliseconds limit);
  // SIGKILL, then waits for the end; true when it ended by the signal.
  bool killHard();

 private:
  QProcess process_;
  std::string pending_;
  long long last_ = -1;
};

}  // namespace orvane::testing
