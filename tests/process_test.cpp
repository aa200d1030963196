#include "range.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

enum class Input { DevNull, Data, Empty, Closed };
enum class Output { Pipe, Closed, DevFull, PipeWithoutReader };

struct Invocation {
  const char *name = "";
  std::vector<std::string> args = {};
  std::vector<std::string> env = {};
  Input input = Input::DevNull;
  Output output = Output::Pipe;
  bool closeStderr = false;
  bool ignoreSigpipe = false;
};

struct Outcome {
  int exitCode = -1; // -1 unless the process exited
  int signal = 0;    // the signal that ended it, if one did
  std::string out;
  std::string err;
};

std::string readAll(int fd) {
  std::string text;
  std::array<char, 4096> buffer{};
  ssize_t n = 0;
  while ((n = read(fd, buffer.data(), buffer.size())) > 0 ||
         (n < 0 && errno == EINTR)) {
    if (n > 0) {
      text.append(buffer.data(), static_cast<std::size_t>(n));
    }
  }
  return text;
}

Outcome waitFor(pid_t pid) {
  Outcome outcome;
  if (pid < 0) {
    return outcome;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) {
    outcome.exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    outcome.signal = WTERMSIG(status);
  }
  return outcome;
}

struct Pipe {
  int read = -1;
  int write = -1;
  Pipe() {
    std::array<int, 2> fds{};
    if (pipe(fds.data()) == 0) {
      read = fds[0];
      write = fds[1];
    }
  }
};

// The argv or envp form of a list; the strings must outlive it.
std::vector<char *> pointersTo(std::vector<std::string> &strings) {
  std::vector<char *> pointers;
  pointers.reserve(strings.size() + 1);
  for (std::string &s : strings) {
    pointers.push_back(s.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

// In the child: gives it the descriptors and SIGPIPE handling asked for.
void setUpChild(const Invocation &how, const Pipe &in, const Pipe &out,
                const Pipe &err) {
  switch (how.input) {
  case Input::DevNull:
    dup2(open("/dev/null", O_RDONLY), 0);
    break;
  case Input::Data:
  case Input::Empty:
    dup2(in.read, 0);
    break;
  case Input::Closed:
    close(0);
    break;
  }
  switch (how.output) {
  case Output::Pipe:
  case Output::PipeWithoutReader:
    dup2(out.write, 1);
    break;
  case Output::Closed:
    close(1);
    break;
  case Output::DevFull:
    dup2(open("/dev/full", O_WRONLY), 1);
    break;
  }
  if (how.closeStderr) {
    close(2);
  } else {
    dup2(err.write, 2);
  }
  static_cast<void>(
      std::signal(SIGPIPE, how.ignoreSigpipe ? SIG_IGN : SIG_DFL));
  // Only 0, 1 and 2 may stay open, so a closed one is really closed.
  for (int fd = 3; fd < 64; ++fd) {
    close(fd);
  }
}

// Runs the real binary the way a shell would, with the given descriptors.
Outcome run(const Invocation &how) {
  Pipe in;
  Pipe out;
  Pipe err;
  if (how.input == Input::Data) {
    constexpr std::string_view text = "5 6 7\n";
    EXPECT_EQ(write(in.write, text.data(), text.size()),
              static_cast<ssize_t>(text.size()));
  }
  if (how.output == Output::PipeWithoutReader) {
    close(out.read);
  }
  std::vector<std::string> args = how.args;
  args.insert(args.begin(), RANGE_BINARY);
  std::vector<std::string> env = how.env;
  const std::vector<char *> argv = pointersTo(args);
  const std::vector<char *> envp = pointersTo(env);

  static_cast<void>(std::fflush(nullptr));
  const pid_t pid = fork();
  if (pid == 0) {
    setUpChild(how, in, out, err);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  EXPECT_GT(pid, 0) << "fork failed";
  for (int fd : {in.read, in.write, out.write, err.write}) {
    close(fd);
  }
  Outcome outcome;
  if (how.output != Output::PipeWithoutReader) {
    outcome.out = readAll(out.read);
    close(out.read);
  }
  outcome.err = readAll(err.read);
  close(err.read);
  const Outcome status = waitFor(pid);
  outcome.exitCode = status.exitCode;
  outcome.signal = status.signal;
  return outcome;
}

struct Failure {
  Invocation how;
  const char *reason; // what ends the message: the system's text
};

// Names in place of gtest's byte dumps in test listings.
void PrintTo(const Invocation &how, std::ostream *os) { *os << how.name; }
void PrintTo(const Failure &failure, std::ostream *os) {
  *os << failure.how.name;
}

std::string invocationName(const testing::TestParamInfo<Invocation> &param) {
  return param.param.name;
}

std::string failureName(const testing::TestParamInfo<Failure> &param) {
  return param.param.how.name;
}

class Success : public testing::TestWithParam<Invocation> {};

TEST_P(Success, WritesTheLineAndNothingElse) {
  const Outcome outcome = run(GetParam());
  EXPECT_EQ(outcome.out, "19\n");
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.signal, 0);
  EXPECT_EQ(outcome.exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Process, Success,
    testing::Values(
        Invocation{.name = "Plain"},
        Invocation{
            .name = "Arguments",
            .args = {"1", "2", "3", "--help", "--version", "-", "", "-x y"}},
        Invocation{.name = "LongArgument", .args = {std::string(100000, '9')}},
        Invocation{.name = "StdinWithData", .input = Input::Data},
        Invocation{.name = "StdinEmpty", .input = Input::Empty},
        Invocation{.name = "StdinClosed", .input = Input::Closed},
        Invocation{.name = "Environment",
                   .env = {"LC_ALL=de_DE.UTF-8", "LANG=en_US.UTF-8",
                           "POSIXLY_CORRECT=1", "TERM=dumb", "COLUMNS=1"}}),
    invocationName);

class WriteError : public testing::TestWithParam<Failure> {};

TEST_P(WriteError, ReportsOneLineAndFails) {
  const Outcome outcome = run(GetParam().how);
  EXPECT_EQ(outcome.err,
            std::string("range: write error: ") + GetParam().reason + "\n");
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.signal, 0);
  EXPECT_EQ(outcome.exitCode, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Process, WriteError,
    testing::Values(Failure{{.name = "StdoutClosed", .output = Output::Closed},
                            "Bad file descriptor"},
                    Failure{{.name = "DevFull", .output = Output::DevFull},
                            "No space left on device"},
                    Failure{{.name = "BrokenPipeWithSigpipeIgnored",
                             .output = Output::PipeWithoutReader,
                             .ignoreSigpipe = true},
                            "Broken pipe"}),
    failureName);

TEST(Process, FailsQuietlyWhenStderrIsClosedToo) {
  const Outcome outcome = run({.output = Output::DevFull, .closeStderr = true});
  EXPECT_EQ(outcome.signal, 0);
  EXPECT_EQ(outcome.exitCode, 1);
}

TEST(Process, BrokenPipeEndsItBySigpipe) {
  const Outcome outcome = run({.output = Output::PipeWithoutReader});
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.signal, SIGPIPE);
}

// Runs the program's main in a child that leaves by _exit, which skips every
// exit-time flush: whatever reaches fd 1 was written before main returned.
Outcome runMainWithoutExitFlush(int stdoutFd) {
  static_cast<void>(std::fflush(nullptr));
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(stdoutFd, 1);
    _exit(range_main());
  }
  EXPECT_GT(pid, 0) << "fork failed";
  return waitFor(pid);
}

TEST(Flush, LineIsInAPipeBeforeMainReturns) {
  Pipe out;
  const Outcome outcome = runMainWithoutExitFlush(out.write);
  close(out.write);
  EXPECT_EQ(readAll(out.read), "19\n");
  close(out.read);
  EXPECT_EQ(outcome.exitCode, 0);
}

TEST(Flush, LineIsInAFileBeforeMainReturns) {
  std::FILE *file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  const int fd = fileno(file);
  const Outcome outcome = runMainWithoutExitFlush(fd);
  ASSERT_EQ(lseek(fd, 0, SEEK_SET), 0);
  EXPECT_EQ(readAll(fd), "19\n");
  static_cast<void>(std::fclose(file));
  EXPECT_EQ(outcome.exitCode, 0);
}

} // namespace
