/*
 * Starts the game binary in a child process, gathers its stdout and stderr through two pipes, and
 * turns its wait status into a result the tests can check. Control goes from fork to the caller's
 * hook, then to the draining loop, and last to the reaping of the child. Two separate helpers
 * build a symlinked copy of a folder tree and strip the timing field from a JSON summary.
 */
#include "tests/e2e/pachinko_run.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>

namespace e2e {
namespace {

// Reads both pipes to their end (a full stderr pipe must never stall the child) or until the
// deadline; false when the deadline came first.
bool Drain(int outFd, int errFd, std::string& out, std::string& err,
           std::chrono::steady_clock::time_point deadline) {
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* sinks[2] = {&out, &err};
  int open = 2;
  while (open > 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      for (pollfd& f : fds)
        if (f.fd >= 0) close(f.fd);
      return false;
    }
    // An interrupted poll comes back here too, and the time left is worked out afresh.
    if (poll(fds, 2, static_cast<int>(left.count())) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buf[8192];
      ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        sinks[i]->append(buf, static_cast<size_t>(n));
      } else {
        close(fds[i].fd);
        // poll skips negative descriptors, so the other pipe can go on alone.
        fds[i].fd = -1;
        --open;
      }
    }
  }
  return true;
}

}  // namespace

PachinkoRun RunPachinko(const std::vector<std::string>& args,
                        const std::function<void(pid_t)>& meanwhile, int timeoutSeconds) {
  PachinkoRun r;
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return r;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    close(out[0]), close(out[1]), close(err[0]), close(err[1]);
    std::vector<char*> argv{const_cast<char*>(PACHINKO_BIN)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(PACHINKO_BIN, argv.data());
    // Reached only if execv fails; _exit keeps the child from flushing stdio buffers copied from
    // the parent.
    _exit(127);
  }
  // While the parent held a write end, read would never report end of file.
  close(out[1]), close(err[1]);
  if (meanwhile) meanwhile(pid);
  // The clock starts after the hook returns, so its waiting is not counted.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  if (!Drain(out[0], err[0], r.out, r.err, deadline)) {
    r.timedOut = true;
    kill(pid, SIGKILL);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) r.killedBy = WTERMSIG(status);
  return r;
}

void Mirror(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::filesystem::create_directories(to);
  for (const auto& e : std::filesystem::directory_iterator(from)) {
    if (e.is_directory()) Mirror(e.path(), to / e.path().filename());
    else std::filesystem::create_symlink(e.path(), to / e.path().filename());
  }
}

std::string SummaryWithoutWallClock(const std::string& out) {
  nlohmann::json j = nlohmann::json::parse(out, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return "not a summary: " + out;
  j.erase("wall_seconds");
  return j.dump();
}

}  // namespace e2e
