#include "journeys/tmux_session.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/classic_palette.hpp"
#include "support/file_bytes.hpp"
#include "support/fresh_directory.hpp"

namespace journeys {
namespace {

constexpr std::string_view kSession = "zepran";
constexpr auto kPoll = std::chrono::milliseconds(25);

char colour_digit(int colour) {
  return colour < 0 ? '.' : "0123456789ABCDEF"[colour & 15];
}

using platform::kClassicPalette;
using platform::Rgb;

// ANSI orders red before blue; the text mode the other way round.
constexpr std::array<int, 16> kAnsiToTextMode = {0, 4,  2,  6,  1, 5,  3,  7,
                                                 8, 12, 10, 14, 9, 13, 11, 15};

int nearest_colour(Rgb rgb) {
  int best = 0;
  long best_distance = -1;
  for (int colour = 0; colour < 16; ++colour) {
    const long dr = rgb.red - kClassicPalette[colour].red;
    const long dg = rgb.green - kClassicPalette[colour].green;
    const long db = rgb.blue - kClassicPalette[colour].blue;
    const long distance = dr * dr + dg * dg + db * db;
    if (best_distance < 0 || distance < best_distance) {
      best = colour;
      best_distance = distance;
    }
  }
  return best;
}

Rgb xterm_rgb(int index) {
  if (index >= 232) {
    const auto level = static_cast<uint8_t>(8 + 10 * (index - 232));
    return {level, level, level};
  }
  static constexpr std::array<uint8_t, 6> kLevels = {0, 95, 135, 175, 215, 255};
  const int cube = index - 16;
  return {kLevels[cube / 36], kLevels[(cube / 6) % 6], kLevels[cube % 6]};
}

// The graphic rendition in force while parsing a capture.
struct Rendition {
  int foreground = -1;  // text-mode colour, -1 for the terminal's default
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;

  void apply(const std::vector<int>& codes) {
    if (codes.empty()) *this = Rendition{};
    for (size_t i = 0; i < codes.size(); ++i) {
      const int code = codes[i];
      if (code == 0) {
        *this = Rendition{};
      } else if (code == 1) {
        bold = true;
      } else if (code == 5 || code == 6) {
        blink = true;
      } else if (code == 7) {
        reverse = true;
      } else if (code == 22) {
        bold = false;
      } else if (code == 25) {
        blink = false;
      } else if (code == 27) {
        reverse = false;
      } else if (code >= 30 && code <= 37) {
        foreground = text_mode_colour(code - 30);
      } else if (code >= 90 && code <= 97) {
        foreground = text_mode_colour(code - 90 + 8);
      } else if (code >= 40 && code <= 47) {
        background = text_mode_colour(code - 40);
      } else if (code >= 100 && code <= 107) {
        background = text_mode_colour(code - 100 + 8);
      } else if (code == 39) {
        foreground = -1;
      } else if (code == 49) {
        background = -1;
      } else if (code == 38 || code == 48) {
        int colour = -1;
        if (i + 2 < codes.size() && codes[i + 1] == 5) {
          colour = text_mode_colour(codes[i + 2]);
          i += 2;
        } else if (i + 4 < codes.size() && codes[i + 1] == 2) {
          colour = nearest_colour({static_cast<uint8_t>(codes[i + 2]),
                                   static_cast<uint8_t>(codes[i + 3]),
                                   static_cast<uint8_t>(codes[i + 4])});
          i += 4;
        }
        (code == 38 ? foreground : background) = colour;
      }
    }
  }

  void paint(Cell& cell) const {
    // Bold on one of the eight basic colours is how some terminals show the bright half.
    int shown_foreground = foreground;
    if (bold && shown_foreground >= 0 && shown_foreground < 8) shown_foreground += 8;
    int shown_background = background;
    if (reverse) std::swap(shown_foreground, shown_background);
    cell.foreground = colour_digit(shown_foreground);
    cell.background = colour_digit(shown_background);
    cell.blink = blink;
    cell.reverse = reverse;
  }
};

std::vector<int> sgr_codes(std::string_view parameters) {
  std::vector<int> codes;
  int value = 0;
  bool any = false;
  for (const char c : parameters) {
    if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      any = true;
    } else {  // ';' or ':'
      codes.push_back(value);
      value = 0;
      any = false;
    }
  }
  if (any || !codes.empty()) codes.push_back(value);
  return codes;
}

size_t utf8_length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Skips one escape sequence starting at `i` (the ESC); returns the index after it.
size_t skip_escape(std::string_view text, size_t i, Rendition& rendition) {
  if (i + 1 >= text.size()) return text.size();
  const char kind = text[i + 1];
  if (kind == '[') {
    size_t end = i + 2;
    while (end < text.size() && (text[end] < 0x40 || text[end] > 0x7E)) ++end;
    if (end < text.size() && text[end] == 'm') {
      rendition.apply(sgr_codes(text.substr(i + 2, end - i - 2)));
    }
    return end + 1;
  }
  if (kind == ']') {  // operating system command, ended by BEL or ESC backslash
    size_t end = i + 2;
    while (end < text.size() && text[end] != '\a' &&
           !(text[end] == '\x1b' && end + 1 < text.size() && text[end + 1] == '\\')) {
      ++end;
    }
    return end < text.size() && text[end] == '\a' ? end + 1 : end + 2;
  }
  if (kind == '(' || kind == ')') return i + 3;  // character set designation
  return i + 2;
}

std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> out;
  std::istringstream in{std::string(text)};
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

struct Finished {
  int status;
  std::string output;
};

// Runs a program with exactly the given environment; stdout and stderr together.
Finished run(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
  std::vector<char*> args = exec_strings(argv);
  std::vector<char*> env = exec_strings(environment);

  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 2);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
  pid_t pid = 0;
  const int spawned = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_ends[1]);
  if (spawned != 0) {
    ::close(pipe_ends[0]);
    throw std::runtime_error("cannot start " + argv[0]);
  }
  std::string output;
  std::array<char, 4096> buffer;
  for (;;) {
    const ssize_t n = ::read(pipe_ends[0], buffer.data(), buffer.size());
    if (n > 0) {
      output.append(buffer.data(), static_cast<size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(pipe_ends[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace

std::vector<char*> exec_strings(const std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (const auto& text : strings) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

int text_mode_colour(int terminal_colour) {
  if (terminal_colour < 0) return -1;
  if (terminal_colour < 16) return kAnsiToTextMode[terminal_colour];
  return nearest_colour(xterm_rgb(terminal_colour));
}

Screen::Screen() : cells_(kRows, std::vector<Cell>(kColumns)) {}

int cells(std::string_view utf8) {
  int n = 0;
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

std::string Screen::text(int r, int first, int last) const {
  std::string out;
  for (int column = first; column <= last; ++column) out += at(column, r).glyph;
  return out;
}

bool Screen::shows(int r, int first, std::string_view wanted) const {
  return text(r, first, first + cells(wanted) - 1) == wanted;
}

std::string Screen::foregrounds(int r, int first, int last) const {
  std::string out;
  for (int column = first; column <= last; ++column) out += at(column, r).foreground;
  return out;
}

std::string Screen::backgrounds(int r, int first, int last) const {
  std::string out;
  for (int column = first; column <= last; ++column) out += at(column, r).background;
  return out;
}

std::string Screen::reversed(int r, int first, int last) const {
  std::string out;
  for (int column = first; column <= last; ++column) out += at(column, r).reverse ? 'r' : '.';
  return out;
}

bool Screen::contains(std::string_view wanted) const {
  for (int r = 1; r <= kRows; ++r) {
    if (row(r).find(wanted) != std::string::npos) return true;
  }
  return false;
}

std::string Screen::dump() const {
  std::ostringstream out;
  for (int r = 1; r <= kRows; ++r) {
    out << (r < 10 ? " " : "") << r << " |" << row(r) << "| " << foregrounds(r) << " "
        << backgrounds(r) << "\n";
  }
  return out.str();
}

Screen parse_capture(std::string_view escaped) {
  Screen screen;
  Rendition rendition;
  int r = 1;
  int column = 1;
  size_t i = 0;
  while (i < escaped.size()) {
    const auto c = static_cast<unsigned char>(escaped[i]);
    if (c == 0x1b) {
      i = skip_escape(escaped, i, rendition);
      continue;
    }
    if (c == '\n') {
      ++r;
      column = 1;
      ++i;
      continue;
    }
    const size_t length = std::min(utf8_length(c), escaped.size() - i);
    if (r <= Screen::kRows && column <= Screen::kColumns) {
      Cell& cell = screen.at(column, r);
      cell.glyph = std::string(escaped.substr(i, length));
      rendition.paint(cell);
    }
    ++column;
    i += length;
  }
  return screen;
}

TmuxSession::TmuxSession()
    : root_(testing_support::fresh_directory("zepran-journey-")),
      home_(root_ / "home"),
      work_(root_ / "work"),
      socket_(root_.filename().string()) {
  std::filesystem::create_directories(home_);
  std::filesystem::create_directories(work_);
  // Where the sound server's client keeps its sockets, else /tmp/pulse-*.
  const auto runtime = root_ / "runtime";
  std::filesystem::create_directory(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  environment_ = {
      "PATH=/usr/local/bin:/usr/bin:/bin",
      "HOME=" + home_.string(),
      "XDG_RUNTIME_DIR=" + runtime.string(),
      "SHELL=/bin/sh",
      "LANG=C.UTF-8",
      "TZ=UTC",
      "TERM=xterm-256color",
      "TMUX_TMPDIR=" + root_.string(),
      // Reports go to files, never over the screen.
      "ASAN_OPTIONS=log_path=" + (root_ / "sanitizer").string(),
      "UBSAN_OPTIONS=print_stacktrace=1:log_path=" + (root_ / "sanitizer").string(),
      // What the libraries keep until the end, once per process, is no leak of the program's.
      "LSAN_OPTIONS=print_suppressions=0:suppressions=" ZEPRAN_LIBRARY_LEAKS,
  };
}

TmuxSession::~TmuxSession() {
  if (started_) tmux({"kill-server"}, false);
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

std::string TmuxSession::tmux(const std::vector<std::string>& arguments, bool check) const {
  std::vector<std::string> argv = {"tmux", "-L", socket_, "-f", "/dev/null"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  Finished finished = run(argv, environment_);
  if (check && finished.status != 0) {
    throw std::runtime_error("tmux " + arguments.front() + " failed: " + finished.output);
  }
  return finished.output;
}

void TmuxSession::add_environment(std::string variable) {
  environment_.push_back(std::move(variable));
}

void TmuxSession::start(const std::filesystem::path& program,
                        const std::vector<std::string>& program_arguments) {
  // The pane outlives the program, so that the terminal it left behind can be
  // read. Its status, its stderr and the tty modes before and after go to
  // files; bash redirects in the child, so its own word on a program killed by
  // a signal goes to a file of its own.
  const std::string limit =
      file_size_limit_kib_ < 0 ? "" : "ulimit -f " + std::to_string(file_size_limit_kib_) + "; ";
  const std::string wrapper =
      "exec 2>\"$1/shell-errors\"; stty -g > \"$1/tty-before\"; " + limit +
      "\"$0\" \"${@:2}\" 2>\"$1/program-errors\"; echo $? > \"$1/status.part\"; "
      "stty -g > \"$1/tty-after\"; mv \"$1/status.part\" \"$1/status\"; exec sleep 86400";
  std::vector<std::string> arguments = words(
      "set-option -g status off ; set-option -g default-terminal xterm-256color ; "
      "new-session -d -x 80 -y " +
      std::to_string(rows_) + " -s");
  for (const std::string& argument :
       {std::string(kSession), std::string("-c"), work_.string(), std::string("bash"),
        std::string("-c"), wrapper, program.string(), root_.string()}) {
    arguments.push_back(argument);
  }
  arguments.insert(arguments.end(), program_arguments.begin(), program_arguments.end());
  tmux(arguments);
  started_ = true;
}

void TmuxSession::press(std::initializer_list<std::string_view> keys) {
  std::vector<std::string> arguments = {"send-keys", "-t", std::string(kSession)};
  for (const auto key : keys) arguments.emplace_back(key);
  tmux(arguments);
}

void TmuxSession::type(std::string_view literal) {
  tmux({"send-keys", "-t", std::string(kSession), "-l", std::string(literal)});
}

void TmuxSession::send_bytes(std::string_view bytes) {
  std::vector<std::string> arguments = {"send-keys", "-t", std::string(kSession), "-H"};
  for (const char byte : bytes) {
    constexpr const char* kHex = "0123456789abcdef";
    const auto value = static_cast<unsigned char>(byte);
    arguments.push_back({kHex[value >> 4], kHex[value & 15]});
  }
  tmux(arguments);
}

void TmuxSession::send_signal(int signal) {
  if (::kill(program_pid(), signal) != 0) throw std::runtime_error("cannot signal the program");
}

pid_t TmuxSession::program_pid() const {
  // The program is the one child of the pane's shell.
  const std::string shell = pane_format("#{pane_pid}");
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string pid, name, state, parent;
    if (!(stat >> pid >> name >> state >> parent) || parent != shell) continue;
    return std::stoi(pid);
  }
  throw std::runtime_error("the program is not running");
}

Screen TmuxSession::capture() const {
  return parse_capture(tmux({"capture-pane", "-p", "-e", "-N", "-t", std::string(kSession)}));
}

::testing::AssertionResult TmuxSession::wait_for(std::string_view text, Duration patience) {
  // Built by appending: GCC 12 at -O3 warns falsely on the concatenation.
  std::string what = "\"";
  what.append(text).append("\" on the screen");
  return wait_until(
      what, [&](const Screen& screen) { return screen.contains(text); }, patience);
}

::testing::AssertionResult TmuxSession::shows(int row, int first, std::string_view text,
                                              Duration patience) {
  std::string what = "\"";
  what.append(text).append("\" on row ").append(std::to_string(row));
  return wait_until(
      what, [&](const Screen& screen) { return screen.shows(row, first, text); }, patience);
}

::testing::AssertionResult TmuxSession::wait_until(std::string_view what,
                                                   const std::function<bool(const Screen&)>& done,
                                                   Duration patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    const Screen screen = capture();
    if (done(screen)) return ::testing::AssertionSuccess();
    if (std::chrono::steady_clock::now() >= deadline) {
      return ::testing::AssertionFailure()
             << "no " << what << " within " << patience.count() << " ms; the screen:\n"
             << screen.dump();
    }
    std::this_thread::sleep_for(kPoll);
  }
}

std::string TmuxSession::wait_for_exit(Duration patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    if (std::ifstream in(root_ / "status"); in) {
      int status = -1;
      in >> status;
      // The shell reports a death by signal N as 128 + N.
      return status > 128 ? "killed by signal " + std::to_string(status - 128)
                          : "exited " + std::to_string(status);
    }
    if (std::chrono::steady_clock::now() >= deadline) return "still running";
    std::this_thread::sleep_for(kPoll);
  }
}

std::string TmuxSession::terminal_modes() const {
  const std::string before = testing_support::file_bytes(root_ / "tty-before");
  const std::string after = testing_support::file_bytes(root_ / "tty-after");
  const char* tty = after.empty() ? "unknown" : before == after ? "as-before" : "changed";
  return pane_format(
             "alternate=#{alternate_on} cursor=#{cursor_flag} keypad=#{keypad_flag} "
             "cursor_keys=#{keypad_cursor_flag} insert=#{insert_flag} wrap=#{wrap_flag} "
             "mouse=#{mouse_any_flag}") +
         " tty=" + tty;
}

std::string TmuxSession::pane_format(std::string_view format) const {
  std::string value =
      tmux({"display-message", "-p", "-t", std::string(kSession), std::string(format)});
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

std::string TmuxSession::sanitizer_report() const {
  std::string report;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(root_, ignored)) {
    if (entry.path().filename().string().rfind("sanitizer", 0) == 0) {
      report += testing_support::file_bytes(entry.path());
    }
  }
  return report;
}

std::string TmuxSession::program_errors() const {
  return testing_support::file_bytes(root_ / "program-errors");
}

}  // namespace journeys
