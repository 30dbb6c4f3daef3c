// Running a piece of a test in a child process, for what must not touch the
// test itself, such as a mount of a file system of its own, or under a limit
// on the size of files. What body returns comes back as text; nullopt when
// the child crashed or hung, or the limit could not be set. A check that
// fails in the child fails the test.
#pragma once
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace test_support {

// The threads this process runs (/proc's count), or 0 when it cannot be read.
inline int ThreadCount() {
  FILE* status = fopen("/proc/self/status", "r");
  if (!status) return 0;
  int threads = 0;
  char line[256];
  while (fgets(line, sizeof line, status))
    if (sscanf(line, "Threads: %d", &threads) == 1) break;
  fclose(status);
  return threads;
}

// The child is a copy of the one thread that forks: a lock another thread
// held at that moment (the allocator's, Qt's, the test's own output) would
// stay held in the child, and its body could hang on it. So it forks only a
// process that runs one thread, and fails the test otherwise.
inline std::optional<std::string> RunInChild(const std::function<std::string()>& body) {
  if (const int threads = ThreadCount(); threads != 1) {
    ADD_FAILURE() << "a child is forked only from a process of one thread; this one runs "
                  << threads << " (0: /proc/self/status unread)";
    return std::nullopt;
  }
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  // What the test has written but not yet flushed is the parent's to write.
  fflush(stdout);
  const pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    close(fds[0]);
    // The test may have failed before; then it fails whatever the child does.
    const bool failedBefore = ::testing::Test::HasFailure();
    const std::string out = body();
    // The child's own failures were written out where they happened.
    if (!failedBefore && ::testing::Test::HasFailure()) _exit(4);
    // A pipe is no file: the limit does not apply to it.
    const char* p = out.data();
    size_t left = out.size();
    while (left > 0) {
      const ssize_t n = write(fds[1], p, left);
      if (n <= 0) _exit(3);
      p += n;
      left -= static_cast<size_t>(n);
    }
    _exit(0);
  }
  close(fds[1]);
  std::string out;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool done = false;
  while (!done && std::chrono::steady_clock::now() < deadline) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buf[4096];
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n > 0) out.append(buf, static_cast<size_t>(n));
    else if (n == 0 || errno != EINTR) done = true;
  }
  close(fds[0]);
  if (!done) kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  if (done && WIFEXITED(status) && WEXITSTATUS(status) == 4) {
    ADD_FAILURE() << "a check failed in the child process (above)";
    return std::nullopt;
  }
  if (!done || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return out;
}

// A disk that fills up, without root: while body runs, files may grow to at
// most limit bytes, and a write past it fails as on a full disk (the signal
// the kernel sends with it is the test program's to handle, as the program's
// own start-up does). In this process, not a child: the window tests that
// use it run Qt's threads, and RunInChild forks only a process of one
// thread. The limit is put back.
inline std::optional<std::string> RunUnderFileSizeLimit(rlim_t limit,
                                                        const std::function<std::string()>& body) {
  rlimit old{};
  if (getrlimit(RLIMIT_FSIZE, &old) != 0) return std::nullopt;
  rlimit lim = old;
  lim.rlim_cur = limit;
  if (setrlimit(RLIMIT_FSIZE, &lim) != 0) return std::nullopt;
  std::string out = body();
  setrlimit(RLIMIT_FSIZE, &old);
  return out;
}

}  // namespace test_support
