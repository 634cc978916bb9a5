#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace journeys {

// One cell as the terminal shows it. Colours are the text-mode numbers the
// program works in (0 black, 1 blue, 2 green, 4 red, 14 yellow, 15 white),
// written as one hex digit; '.' is the terminal's default colour.
struct Cell {
  std::string glyph = " ";  // UTF-8
  char foreground = '.';
  char background = '.';
  bool blink = false;
  bool reverse = false;  // reverse video, whatever the colours
};

// A captured pane. Rows and columns are 1-based, as on the program's page.
class Screen {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  Screen();

  std::string row(int r) const { return text(r, 1, kColumns); }
  std::string text(int r, int first, int last) const;
  std::string foregrounds(int r, int first = 1, int last = kColumns) const;
  std::string backgrounds(int r, int first = 1, int last = kColumns) const;
  // 'r' for a cell in reverse video, '.' for the others.
  std::string reversed(int r, int first = 1, int last = kColumns) const;
  bool contains(std::string_view text) const;
  // Columns first.. of row r read `text`, one cell a character.
  bool shows(int r, int first, std::string_view text) const;
  // Every row, numbered, for failure messages.
  std::string dump() const;

  Cell& at(int column, int r) { return cells_[r - 1][column - 1]; }
  const Cell& at(int column, int r) const { return cells_[r - 1][column - 1]; }

 private:
  std::vector<std::vector<Cell>> cells_;
};

// The cells a UTF-8 text takes, one a character: box drawing and Swedish
// letters are several bytes each.
int cells(std::string_view utf8);

// What `capture-pane -p -e -N` printed, turned into cells: SGR sequences set
// the colours, every other escape sequence is skipped.
Screen parse_capture(std::string_view escaped);

// A terminal colour (ANSI 0-15 or a 256-colour index) as the nearest
// text-mode colour number 0-15.
int text_mode_colour(int terminal_colour);

// The real program in an 80 x 25 pane of a tmux server of its own, in a
// pinned environment, with fresh home, runtime (XDG_RUNTIME_DIR) and working
// folders, so that nothing is left outside its folder.
// The strings as the null-ended array of pointers that exec and spawn take;
// it points into `strings`, which must outlive it.
std::vector<char*> exec_strings(const std::vector<std::string>& strings);

class TmuxSession {
 public:
  using Duration = std::chrono::milliseconds;
  static constexpr Duration kPatience{20000};  // the title alone lasts 8 s

  TmuxSession();
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // The program's current directory; files put here before start() are its data files.
  const std::filesystem::path& work_dir() const { return work_; }
  // Its home folder, where files put before start() are its settings.
  const std::filesystem::path& home_dir() const { return home_; }

  // One more variable ("NAME=value") for the program's environment; before start().
  void add_environment(std::string variable);
  // The most the program may write into any one file, in KiB (ulimit -f); before start().
  void limit_file_size(int kib) { file_size_limit_kib_ = kib; }
  // A pane of fewer rows than the page; before start().
  void set_rows(int rows) { rows_ = rows; }
  void start(const std::filesystem::path& program,
             const std::vector<std::string>& program_arguments = {});

  // tmux key names: "Enter", "Escape", "F1", "Up", "C-c", "M-h", "x".
  void press(std::initializer_list<std::string_view> keys);
  void type(std::string_view literal);
  // Bytes as they are, whatever they mean to a terminal.
  void send_bytes(std::string_view bytes);
  void send_signal(int signal);
  // The running program's process id, for a signal that cannot wait for tmux.
  pid_t program_pid() const;

  Screen capture() const;
  ::testing::AssertionResult wait_for(std::string_view text, Duration patience = kPatience);
  // Waits until columns first.. of the row read `text`.
  ::testing::AssertionResult shows(int row, int first, std::string_view text,
                                   Duration patience = kPatience);
  ::testing::AssertionResult wait_until(std::string_view what,
                                        const std::function<bool(const Screen&)>& done,
                                        Duration patience = kPatience);

  // "exited N", "killed by signal N", or "still running" when it did not end in time.
  std::string wait_for_exit(Duration patience = kPatience);
  // The pane's terminal modes, as "alternate=0 cursor=1 keypad=0 ... tty=as-before",
  // the last telling whether the tty modes are back as they were before the program.
  std::string terminal_modes() const;
  // What the sanitizers reported, if the program was built with them.
  std::string sanitizer_report() const;
  // What the program wrote on stderr; its stdout is the terminal.
  std::string program_errors() const;

 private:
  std::string tmux(const std::vector<std::string>& arguments, bool check = true) const;
  std::string pane_format(std::string_view format) const;

  std::filesystem::path root_;
  std::filesystem::path home_;
  std::filesystem::path work_;
  std::string socket_;
  std::vector<std::string> environment_;
  int file_size_limit_kib_ = -1;  // none
  int rows_ = Screen::kRows;
  bool started_ = false;
};

}  // namespace journeys
