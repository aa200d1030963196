// SPDX-License-Identifier: MIT
// Runs the real program as a process and checks the exact bytes on standard
// output, an empty standard error and the status: with arguments, standard
// input (data, empty, closed, a pipe that stays open) and environments; with
// standard output a pipe, a file or a terminal; closed, /dev/full, broken
// pipes and a file-size limit, with the diagnostic in one write; under
// inherited signal masks, dispositions and limits; and in a real German
// locale, which must leave the diagnostic in English. The Flush cases run
// tests/flush_probe.cpp, which leaves by _exit, so the line must reach a pipe
// or a file before main returns. Every outcome is judged only once the
// process that ended is known to be the program, not the child that was to
// become it. Where the build's programs run only through an emulator
// (CMAKE_CROSSCOMPILING_EMULATOR), the child starts the program through it.
#include "range_emulator.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// Long enough for a loaded machine, short enough that a hung program fails
// in seconds rather than at ctest's time limit.
constexpr unsigned kWatchdogSeconds = 5;

// The emulator's command and arguments, before the program's, where the
// build's programs do not run here by themselves (tests/CMakeLists.txt);
// the null pointer ends the list.
constexpr auto kEmulator =
    std::to_array<const char *>({RANGE_EMULATOR nullptr});
constexpr bool kEmulated = kEmulator.size() > 1;
// Under an emulator, the ended child bears the emulator's name, which shows
// that the child became the emulator, but not that the emulator then ran
// the program: only an outcome that holds the program's own words shows it.
constexpr const char *kUnproven =
    "under an emulator, nothing shows that an outcome without the program's "
    "words is the program's: the ended child bears the emulator's name";

enum class Input { DevNull, Data, Empty, Closed, OpenPipe };
enum class Output {
  Pipe,
  File,
  FileAtSizeLimit, // see fileSizeLimit
  Terminal,
  Closed,
  DevFull,
  PipeWithoutReader
};
// The child's file-size limit with Output::FileAtSizeLimit, whose file is
// open at this offset: the program's first write to it crosses the limit,
// while files written from their start stay below it, as the coverage data
// that a --coverage build writes before execve and at exit does (some
// hundred KiB). It is 64 MiB, or the hard limit that the tests inherited
// where that is lower. Elsewhere the limit is the highest that the hard
// limit allows.
off_t fileSizeLimit() {
  constexpr rlim_t kWanted = rlim_t{64} << 20;
  rlimit size{};
  if (getrlimit(RLIMIT_FSIZE, &size) != 0 || size.rlim_max == RLIM_INFINITY ||
      size.rlim_max > kWanted) {
    return static_cast<off_t>(kWanted);
  }
  return static_cast<off_t>(size.rlim_max);
}
// What is done to a signal: blocked in the mask, or its disposition set.
enum class SignalSetting { Block, Ignore, Default };

struct Invocation {
  const char *name = "";
  const char *program = RANGE_BINARY;
  // Without "= {}", g++ and clang warn (-Wmissing-field-initializers) of
  // each designated initializer below that leaves these out.
  // NOLINTBEGIN(readability-redundant-member-init)
  std::vector<std::string> args = {};
  std::vector<std::string> env = {};
  // NOLINTEND(readability-redundant-member-init)
  Input input = Input::DevNull;
  Output output = Output::Pipe;
  bool closeStderr = false;
  // As the child gets them.
  SignalSetting sigpipe = SignalSetting::Default;
  SignalSetting sigxfsz = SignalSetting::Default;
};

struct Outcome {
  int exitCode = -1; // -1 unless the process exited
  int signal = 0;    // the signal that ended it, if one did
  std::string out;
  std::string err;
  int errWrites = 0; // how many writes the text on stderr came in
};

// What a descriptor gave until end of file, or, if it does not block, until
// it had no more. A packet-mode pipe returns one write per read, so there
// `reads` counts the writer's writes.
struct Received {
  std::string text;
  int reads = 0;
};

Received readAll(int fd) {
  Received received;
  // No packet is longer than PIPE_BUF; a shorter read would drop its end.
  std::array<char, PIPE_BUF> buffer{};
  ssize_t n = 0;
  while ((n = read(fd, buffer.data(), buffer.size())) > 0 ||
         (n < 0 && errno == EINTR)) {
    if (n > 0) {
      received.text.append(buffer.data(), static_cast<std::size_t>(n));
      ++received.reads;
    }
  }
  return received;
}

// Blocks a signal in this process, or sets its disposition, until the end of
// the scope; then puts back both the mask and the disposition.
class ScopedSignal {
public:
  ScopedSignal(int signo, SignalSetting setting) : signo_(signo) {
    sigset_t set;
    sigemptyset(&set);
    if (setting == SignalSetting::Block) {
      sigaddset(&set, signo);
    }
    pthread_sigmask(SIG_BLOCK, &set, &mask_);
    struct sigaction action = {};
    action.sa_handler = setting == SignalSetting::Ignore ? SIG_IGN : SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signo, setting == SignalSetting::Block ? nullptr : &action,
              &action_);
  }
  ~ScopedSignal() {
    sigaction(signo_, &action_, nullptr);
    pthread_sigmask(SIG_SETMASK, &mask_, nullptr);
  }
  ScopedSignal(const ScopedSignal &) = delete;
  ScopedSignal &operator=(const ScopedSignal &) = delete;
  ScopedSignal(ScopedSignal &&) = delete;
  ScopedSignal &operator=(ScopedSignal &&) = delete;

private:
  int signo_;
  sigset_t mask_{};
  struct sigaction action_ = {};
};

// Reaps a child. Call it with SIGCHLD at its default, or the kernel may have
// reaped the child already and taken its status with it.
Outcome waitFor(pid_t pid) {
  Outcome outcome;
  if (pid < 0) {
    return outcome;
  }
  int status = 0;
  pid_t waited = 0;
  while ((waited = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
  }
  if (waited != pid) {
    ADD_FAILURE() << "waitpid: " << std::generic_category().message(errno);
    return outcome;
  }
  if (WIFEXITED(status)) {
    outcome.exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    outcome.signal = WTERMSIG(status);
    if (outcome.signal == SIGALRM) {
      ADD_FAILURE() << "the program was still running after "
                    << kWatchdogSeconds << " s and was killed";
    }
  }
  return outcome;
}

// Waits until a child has ended and checks, before it is reaped, that it
// ended as the program. execve names the process after the file it runs, so
// the name tells the program from the child that was to become it, which a
// set-up that failed ends, or anything else that runs before execve does:
// GCC's --coverage wraps execve in a function that first writes the coverage
// data, which can end the child with the very signal that a test expects.
// Under an emulator, the name is the emulator's, which the child bears
// before execve too, but for the name that setUpChild gives it.
void expectEndedAs(pid_t pid, const char *program) {
  if (kEmulated) {
    program = kEmulator.front();
  }
  siginfo_t info{};
  int waited = 0;
  while ((waited = waitid(P_PID, static_cast<id_t>(pid), &info,
                          WEXITED | WNOWAIT)) != 0 &&
         errno == EINTR) {
  }
  const std::string path = "/proc/" + std::to_string(pid) + "/comm";
  const int fd = waited == 0 ? open(path.c_str(), O_RDONLY | O_CLOEXEC) : -1;
  if (fd < 0) {
    ADD_FAILURE() << "the name of the ended child cannot be read from " << path
                  << ": " << std::generic_category().message(errno);
    return;
  }
  std::string name = readAll(fd).text;
  close(fd);
  if (!name.empty() && name.back() == '\n') {
    name.pop_back();
  }
  // 15 characters: as much of a name as the kernel keeps.
  EXPECT_EQ(name,
            std::filesystem::path(program).filename().string().substr(0, 15))
      << "the program did not run";
}

struct Pipe {
  int read = -1;
  int write = -1;
  explicit Pipe(int flags = 0) {
    std::array<int, 2> fds{};
    if (pipe2(fds.data(), flags) == 0) {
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

// A pseudo-terminal. This process keeps a slave descriptor of its own, so
// that the master still gives what the child wrote after the child has
// closed its own, rather than failing with EIO.
struct Terminal {
  int master = -1;
  int slave = -1;
};

// Opens a terminal that passes the bytes through as written: with OPOST on,
// it would turn "\n" into "\r\n". Neither end becomes a controlling
// terminal, as isatty needs none. Skips the test where the system gives no
// pseudo-terminal.
void openTerminal(Terminal &terminal) {
  terminal.master = posix_openpt(O_RDWR | O_NOCTTY);
  const char *name = nullptr;
  if (terminal.master >= 0 && grantpt(terminal.master) == 0 &&
      unlockpt(terminal.master) == 0) {
    // The tests run on one thread.
    // NOLINTNEXTLINE(concurrency-mt-unsafe)
    name = ptsname(terminal.master);
  }
  if (name != nullptr) {
    terminal.slave = open(name, O_RDWR | O_NOCTTY);
  }
  termios settings{};
  if (terminal.slave < 0 || tcgetattr(terminal.slave, &settings) != 0) {
    const int err = errno;
    close(terminal.master);
    close(terminal.slave);
    terminal.master = -1;
    GTEST_SKIP() << "no pseudo-terminal: "
                 << std::generic_category().message(err);
  }
  settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  EXPECT_EQ(tcsetattr(terminal.slave, TCSANOW, &settings), 0)
      << "tcsetattr: " << std::generic_category().message(errno);
}

// The parent's ends of what the child gets as 0, 1 and 2.
struct Descriptors {
  Pipe in;
  Pipe out;
  Pipe err{O_DIRECT};        // packets, so that the writes can be counted
  std::FILE *file = nullptr; // for Output::File and FileAtSizeLimit
  Terminal terminal;         // for Output::Terminal
};

// In the child: the file-size limit for the output asked for, whatever this
// process has, and no core file, which SIGXFSZ would dump.
void setLimits(const Invocation &how) {
  rlimit size{};
  const rlimit noCore{};
  if (getrlimit(RLIMIT_FSIZE, &size) != 0) {
    _exit(127);
  }
  size.rlim_cur = how.output == Output::FileAtSizeLimit
                      ? static_cast<rlim_t>(fileSizeLimit())
                      : size.rlim_max;
  if (setrlimit(RLIMIT_FSIZE, &size) != 0 ||
      setrlimit(RLIMIT_CORE, &noCore) != 0) {
    _exit(127);
  }
}

// In the child: gives it the descriptors, the signal state and the limits
// asked for, whatever this process inherited, and starts the watchdog. A
// set-up that fails ends the child with status 127, rather than run the
// program with the wrong ones.
void setUpChild(const Invocation &how, const Descriptors &fds) {
  // A name that only execve replaces (see expectEndedAs): under an
  // emulator, this process bears the emulator's name too.
  static_cast<void>(prctl(PR_SET_NAME, "before-execve"));
  // A blocked or ignored signal would survive execve, so nothing is left as
  // this process inherited it.
  const std::array<std::pair<int, SignalSetting>, 3> signals = {{
      {SIGPIPE, how.sigpipe},
      {SIGXFSZ, how.sigxfsz},
      {SIGALRM, SignalSetting::Default},
  }};
  sigset_t mask;
  sigemptyset(&mask);
  for (const auto &[signo, setting] : signals) {
    static_cast<void>(std::signal(
        signo, setting == SignalSetting::Ignore ? SIG_IGN : SIG_DFL));
    if (setting == SignalSetting::Block) {
      sigaddset(&mask, signo);
    }
  }
  pthread_sigmask(SIG_SETMASK, &mask, nullptr);
  setLimits(how);
  // The timer survives execve; its SIGALRM ends a program that hangs, or a
  // set-up here that does.
  alarm(kWatchdogSeconds);
  // Makes target a copy of fd, which is -1 where it could not be opened.
  const auto give = [](int fd, int target) {
    if (fd < 0 || dup2(fd, target) < 0) {
      _exit(127);
    }
  };
  switch (how.input) {
  case Input::DevNull:
    give(open("/dev/null", O_RDONLY), 0);
    break;
  case Input::Data:
  case Input::Empty:
  case Input::OpenPipe:
    give(fds.in.read, 0);
    break;
  case Input::Closed:
    break; // closed last
  }
  switch (how.output) {
  case Output::Pipe:
  case Output::PipeWithoutReader:
    give(fds.out.write, 1);
    break;
  case Output::File:
  case Output::FileAtSizeLimit:
    give(fds.file != nullptr ? fileno(fds.file) : -1, 1);
    break;
  case Output::Terminal:
    give(fds.terminal.slave, 1);
    break;
  case Output::Closed:
    break; // closed last
  case Output::DevFull:
    give(open("/dev/full", O_WRONLY), 1);
    break;
  }
  if (!how.closeStderr) {
    give(fds.err.write, 2);
  }
  // Last, so that no descriptor opened above can have taken their place.
  if (how.input == Input::Closed) {
    close(0);
  }
  if (how.output == Output::Closed) {
    close(1);
  }
  if (how.closeStderr) {
    close(2);
  }
  // Only 0, 1 and 2 may stay open, so a closed one is really closed.
  if (close_range(3, ~0U, 0) != 0) {
    // Where the kernel refuses it: every descriptor the limit allows, but
    // no more than 2^20, the kernel's default ceiling (fs.nr_open), so that
    // an unlimited limit cannot keep the loop past the watchdog.
    const long limit = sysconf(_SC_OPEN_MAX);
    const long end = limit > 0 && limit < (1L << 20) ? limit : 1L << 20;
    for (long fd = 3; fd < end; ++fd) {
      close(static_cast<int>(fd));
    }
  }
}

// Starts the program in a child set up as asked, through the emulator if
// there is one; returns its pid.
pid_t start(const Invocation &how, const Descriptors &fds) {
  std::vector<std::string> args = how.args;
  args.insert(args.begin(), how.program);
  args.insert(args.begin(), kEmulator.begin(), kEmulator.end() - 1);
  std::vector<std::string> env = how.env;
  const std::vector<char *> argv = pointersTo(args);
  const std::vector<char *> envp = pointersTo(env);
  static_cast<void>(std::fflush(nullptr));
  const pid_t pid = fork();
  if (pid == 0) {
    setUpChild(how, fds);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  EXPECT_GT(pid, 0) << "fork failed";
  return pid;
}

// A new temporary file, open at the offset given.
std::FILE *openAt(off_t offset) {
  std::FILE *file = std::tmpfile();
  EXPECT_NE(file, nullptr) << "tmpfile failed";
  if (file != nullptr) {
    EXPECT_EQ(lseek(fileno(file), offset, SEEK_SET), offset);
  }
  return file;
}

// What a file holds from the offset given; closes it.
std::string readFrom(std::FILE *file, off_t offset) {
  EXPECT_EQ(lseek(fileno(file), offset, SEEK_SET), offset);
  std::string text = readAll(fileno(file)).text;
  static_cast<void>(std::fclose(file));
  return text;
}

// Runs the program the way a shell would, with the given descriptors.
Outcome run(const Invocation &how) {
  const ScopedSignal reapable(SIGCHLD, SignalSetting::Default);
  Descriptors fds;
  // Where the program's writes to a file begin.
  const off_t from =
      how.output == Output::FileAtSizeLimit ? fileSizeLimit() : 0;
  if (how.output == Output::File || how.output == Output::FileAtSizeLimit) {
    fds.file = openAt(from);
  }
  if (how.output == Output::Terminal) {
    openTerminal(fds.terminal);
    if (testing::Test::IsSkipped()) {
      return {};
    }
  }
  if (how.input == Input::Data) {
    constexpr std::string_view text = "5 6 7\n";
    EXPECT_EQ(write(fds.in.write, text.data(), text.size()),
              static_cast<ssize_t>(text.size()));
  }
  if (how.output == Output::PipeWithoutReader) {
    close(fds.out.read);
  }
  const pid_t pid = start(how, fds);
  close(fds.in.read);
  close(fds.out.write);
  close(fds.err.write);
  // With the write end open here, a read of stdin waits for data that never
  // comes, rather than seeing end of file.
  if (how.input != Input::OpenPipe) {
    close(fds.in.write);
  }
  Outcome outcome;
  if (how.output != Output::PipeWithoutReader) {
    outcome.out = readAll(fds.out.read).text;
    close(fds.out.read);
  }
  const Received err = readAll(fds.err.read);
  close(fds.err.read);
  if (pid > 0) {
    expectEndedAs(pid, how.program);
  }
  const Outcome status = waitFor(pid);
  if (how.input == Input::OpenPipe) {
    close(fds.in.write);
  }
  if (fds.file != nullptr) {
    outcome.out = readFrom(fds.file, from);
  }
  if (fds.terminal.master >= 0) {
    // The child has exited, so all it wrote is there to read; a terminal
    // gives no end of file, so read without waiting for one.
    fcntl(fds.terminal.master, F_SETFL, O_NONBLOCK);
    outcome.out = readAll(fds.terminal.master).text;
    close(fds.terminal.master);
    close(fds.terminal.slave);
  }
  outcome.err = err.text;
  outcome.errWrites = err.reads;
  outcome.exitCode = status.exitCode;
  outcome.signal = status.signal;
  return outcome;
}

struct Failure {
  Invocation how;
  const char *reason; // what ends the message: the system's text
};

// A run that a signal must end.
struct KilledRun {
  Invocation how;
  int signo;
};

// What the process that starts the tests may have done to a signal.
struct InheritedSignal {
  const char *name;
  int signo;
  SignalSetting setting;
};

// Names in place of gtest's byte dumps, in messages and as the test names
// that PrintToStringParamName makes.
void PrintTo(const Invocation &how, std::ostream *os) { *os << how.name; }
void PrintTo(const Failure &failure, std::ostream *os) {
  *os << failure.how.name;
}
void PrintTo(const KilledRun &killed, std::ostream *os) {
  *os << killed.how.name;
}
void PrintTo(const InheritedSignal &inherited, std::ostream *os) {
  *os << inherited.name;
}

class Success : public testing::TestWithParam<Invocation> {};

TEST_P(Success, WritesTheLineAndNothingElse) {
  const Outcome outcome = run(GetParam());
  if (IsSkipped()) {
    return;
  }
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
        Invocation{.name = "StdinOpenPipe", .input = Input::OpenPipe},
        Invocation{.name = "StdoutFile", .output = Output::File},
        Invocation{.name = "StdoutTerminal", .output = Output::Terminal},
        Invocation{.name = "Environment",
                   .env = {"POSIXLY_CORRECT=1", "TERM=dumb", "COLUMNS=1"}}),
    testing::PrintToStringParamName());

// The line from tests/flush_probe.cpp, in a pipe and in a file, which are
// fully buffered: it is there only if main flushed it.
INSTANTIATE_TEST_SUITE_P(
    Flush, Success,
    testing::Values(Invocation{.name = "LineInAPipeBeforeMainReturns",
                               .program = RANGE_FLUSH_PROBE},
                    Invocation{.name = "LineInAFileBeforeMainReturns",
                               .program = RANGE_FLUSH_PROBE,
                               .output = Output::File}),
    testing::PrintToStringParamName());

class WriteError : public testing::TestWithParam<Failure> {};

TEST_P(WriteError, ReportsOneLineAndFails) {
  const Outcome outcome = run(GetParam().how);
  EXPECT_EQ(outcome.err,
            std::string("range: write error: ") + GetParam().reason + "\n");
  // Pieces written one by one could interleave with another process's.
  EXPECT_EQ(outcome.errWrites, 1) << "the line was not written at once";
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
                             .sigpipe = SignalSetting::Ignore},
                            "Broken pipe"},
                    Failure{{.name = "BrokenPipeWithSigpipeBlocked",
                             .output = Output::PipeWithoutReader,
                             .sigpipe = SignalSetting::Block},
                            "Broken pipe"},
                    Failure{{.name = "FileSizeLimitWithSigxfszIgnored",
                             .output = Output::FileAtSizeLimit,
                             .sigxfsz = SignalSetting::Ignore},
                            "File too large"},
                    Failure{{.name = "FileSizeLimitWithSigxfszBlocked",
                             .output = Output::FileAtSizeLimit,
                             .sigxfsz = SignalSetting::Block},
                            "File too large"}),
    testing::PrintToStringParamName());

TEST(Process, FailsQuietlyWhenStderrIsClosedToo) {
  if (kEmulated) {
    GTEST_SKIP() << kUnproven;
  }
  const Outcome outcome = run({.output = Output::DevFull, .closeStderr = true});
  EXPECT_EQ(outcome.signal, 0);
  EXPECT_EQ(outcome.exitCode, 1);
}

// With the signals at their defaults: a broken pipe, and a file-size limit
// (ulimit -f) on a file.
std::vector<KilledRun> killedRuns() {
  return {
      {{.name = "BrokenPipe", .output = Output::PipeWithoutReader}, SIGPIPE},
      {{.name = "FileSizeLimit", .output = Output::FileAtSizeLimit}, SIGXFSZ},
  };
}

void expectKilled(const KilledRun &killed) {
  const Outcome outcome = run(killed.how);
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.signal, killed.signo);
}

class EndedBySignal : public testing::TestWithParam<KilledRun> {};

TEST_P(EndedBySignal, WritesNothingOnStderr) {
  if (kEmulated) {
    GTEST_SKIP() << kUnproven;
  }
  expectKilled(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Process, EndedBySignal,
                         testing::ValuesIn(killedRuns()),
                         testing::PrintToStringParamName());

// The signal state the tests were started with must change no result: these
// hold the child's set-up to putting it right.
class SignalState : public testing::TestWithParam<InheritedSignal> {};

TEST_P(SignalState, SignalsStillEndIt) {
  if (kEmulated) {
    GTEST_SKIP() << kUnproven;
  }
  const ScopedSignal inherited(GetParam().signo, GetParam().setting);
  for (const KilledRun &killed : killedRuns()) {
    SCOPED_TRACE(killed.how.name);
    expectKilled(killed);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Process, SignalState,
    testing::Values(
        InheritedSignal{"SigpipeBlocked", SIGPIPE, SignalSetting::Block},
        InheritedSignal{"SigpipeIgnored", SIGPIPE, SignalSetting::Ignore},
        InheritedSignal{"SigxfszBlocked", SIGXFSZ, SignalSetting::Block},
        InheritedSignal{"SigxfszIgnored", SIGXFSZ, SignalSetting::Ignore},
        InheritedSignal{"SigchldIgnored", SIGCHLD, SignalSetting::Ignore}),
    testing::PrintToStringParamName());

// Nor must a file-size limit that they were started with.
TEST(Process, InheritedFileSizeLimitDoesNotReachIt) {
  rlimit inherited{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &inherited), 0);
  rlimit none = inherited;
  none.rlim_cur = 0;
  Outcome outcome;
  {
    // This process's own writes to a file fail meanwhile, rather than end it.
    const ScopedSignal quiet(SIGXFSZ, SignalSetting::Ignore);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    outcome = run({.output = Output::File});
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &inherited), 0);
  }
  EXPECT_EQ(outcome.out, "19\n");
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.signal, 0);
  EXPECT_EQ(outcome.exitCode, 0);
}

constexpr const char *kGerman = "de_DE.UTF-8";

// Everything asks for German, in a locale from dir.
std::vector<std::string> germanEnvironment(const std::string &dir) {
  return {"LOCPATH=" + dir, std::string("LC_ALL=") + kGerman,
          std::string("LANG=") + kGerman, "LANGUAGE=de"};
}

// The system's text for ENOSPC in the German locale from dir, as the program
// would find it; none if the locale cannot be loaded. A child of its own
// looks, as the C library keeps a loaded locale for good.
std::optional<std::string> noSpaceText(const std::string &dir) {
  std::vector<std::string> env = germanEnvironment(dir);
  std::vector<char *> envp = pointersTo(env);
  const ScopedSignal reapable(SIGCHLD, SignalSetting::Default);
  const Pipe text;
  static_cast<void>(std::fflush(nullptr));
  const pid_t pid = fork();
  if (pid == 0) {
    environ = envp.data();
    locale_t german = newlocale(LC_ALL_MASK, kGerman, nullptr);
    if (german == nullptr) {
      _exit(1);
    }
    const std::string_view message = strerror_l(ENOSPC, german);
    _exit(write(text.write, message.data(), message.size()) < 0 ? 1 : 0);
  }
  EXPECT_GT(pid, 0) << "fork failed";
  close(text.write);
  std::string message = readAll(text.read).text;
  close(text.read);
  if (waitFor(pid).exitCode != 0) {
    return std::nullopt;
  }
  return message;
}

// Makes the German locale in a new folder of its own, stored in dir. Returns
// why the locale could not show the program reading it, or "" if it can.
std::string makeGermanLocale(std::string &dir) {
  std::error_code error;
  const std::filesystem::path tmp = std::filesystem::temp_directory_path(error);
  std::string folder = (tmp / "range-locale-XXXXXX").string();
  if (error || mkdtemp(folder.data()) == nullptr) {
    return "no temporary folder for the locale";
  }
  dir = folder;
  const std::string target = dir + "/" + kGerman;
  // In the program's byte order, which under an emulator need not be that
  // of the host's localedef.
  const std::string byteOrder = std::endian::native == std::endian::big
                                    ? "--big-endian"
                                    : "--little-endian";
  std::vector<std::string> args = {"localedef", byteOrder, "-i",  "de_DE",
                                   "-f",        "UTF-8",   target};
  const std::vector<char *> argv = pointersTo(args);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&quiet, 1, 2);
  const ScopedSignal reapable(SIGCHLD, SignalSetting::Default);
  pid_t pid = -1;
  const int spawned =
      posix_spawnp(&pid, "localedef", &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) {
    return "localedef cannot be run: " +
           std::generic_category().message(spawned);
  }
  const Outcome localedef = waitFor(pid);
  // localedef fails on mere warnings, so judge by what it wrote.
  if (!std::filesystem::exists(target + "/LC_MESSAGES/SYS_LC_MESSAGES",
                               error)) {
    return "localedef -i de_DE -f UTF-8 made no locale (exit status " +
           std::to_string(localedef.exitCode) + ")";
  }

  // The locale shows something only if it changes the system's text.
  const std::optional<std::string> german = noSpaceText(dir);
  if (!german) {
    return std::string("the de_DE.UTF-8 locale localedef made cannot be "
                       "loaded") +
           (kEmulated ? " by the emulated program, whose C library may "
                        "read another version's format than the host's"
                      : "");
  }
  locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  const std::string c = cLocale != nullptr ? strerror_l(ENOSPC, cLocale) : "";
  if (cLocale != nullptr) {
    freelocale(cLocale);
  }
  if (*german == c) {
    return "the system's error texts are not translated to German, so the "
           "locale would change nothing (install libc-l10n)";
  }
  return "";
}

// A German locale, made once for the suite; the program must not use it.
class Locale : public testing::Test {
protected:
  static void SetUpTestSuite() { whyNot_ = makeGermanLocale(dir_); }

  static void TearDownTestSuite() {
    if (!dir_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(dir_, ignored);
    }
  }

  // Where the locale is known to be there, as in CI, which installs what it
  // needs, a locale that cannot be made is a failure rather than a skip.
  void SetUp() override {
    if (whyNot_.empty()) {
      return;
    }
    // The tests run on one thread, and nothing sets the environment.
    // NOLINTNEXTLINE(concurrency-mt-unsafe)
    const char *required = std::getenv("RANGE_TESTS_REQUIRE_LOCALE");
    if (required != nullptr && std::string_view(required) == "1") {
      FAIL() << whyNot_ << " (RANGE_TESTS_REQUIRE_LOCALE=1)";
    }
    GTEST_SKIP() << whyNot_;
  }

  static std::string dir() { return dir_; }

private:
  static inline std::string dir_;
  static inline std::string whyNot_;
};

// Only a message can show the locale: 19 has no digit grouping in any.
TEST_F(Locale, LeavesTheDiagnosticInEnglish) {
  const Outcome outcome =
      run({.env = germanEnvironment(dir()), .output = Output::DevFull});
  EXPECT_EQ(outcome.err, "range: write error: No space left on device\n");
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.signal, 0);
  EXPECT_EQ(outcome.exitCode, 1);
}

} // namespace
