#include "contest/editor/editor_keyer.hpp"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "contest/editor/aids_panel.hpp"
#include "contest/keyer/cw_speed.hpp"
#include "contest/log/modes.hpp"
#include "platform/files/settings.hpp"
#include "platform/files/text_file.hpp"
#include "platform/letter_case.hpp"
#include "platform/wav_recording.hpp"
#include "station/bilingual.hpp"
#include "tui/line_input.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace contest {
namespace {

using platform::KeyerState;

constexpr int kKeyerRow = aids_row::keyer;
constexpr size_t kLongestFileLine = 200;
// Far more than a file of four messages holds.
constexpr long kMessageFileBytes = 64 * 1024;
constexpr std::array<std::string_view, kMessageKeys> kKeyNames = {"F3", "F4", "F5", "F6"};
constexpr std::array<std::string_view, kMessageKeys> kRecordings = {"F3.WAV", "F4.WAV", "F5.WAV",
                                                                    "F6.WAV"};
// The line for a typed message, below the form.
constexpr platform::Rect kTypedFrame = {8, 19, 79, 21};
constexpr int kTypedPromptColumns = 5;
constexpr size_t kLongestTyped = 60;

constexpr station::Bilingual kSending = {", sending", ", sänder"};
constexpr station::Bilingual kNoKeyer = {"CW: no keyer (--cw)", "CW: ingen nyckel (--cw)"};
constexpr station::Bilingual kNoDevice = {"CW: no ", "CW: ingen "};
constexpr station::Bilingual kEmptyField = {" is empty", " är tomt"};
constexpr station::Bilingual kNoMessage = {": no message", ": inget meddelande"};
constexpr station::Bilingual kPressAgain = {" again sends", " igen sänder"};
constexpr station::Bilingual kBadLines = {"ZEPRAN.CWM: bad line ", "ZEPRAN.CWM: fel rad "};
constexpr station::Bilingual kVoice = {"Voice", "Röst"};
constexpr station::Bilingual kPlaying = {"Voice: playing ", "Röst: spelar "};
constexpr station::Bilingual kNoRecording = {"Voice: no ", "Röst: ingen "};
constexpr station::Bilingual kNotPcm = {" is no 16-bit WAV", " är ingen 16-bit WAV"};
constexpr station::Bilingual kNoSound = {"Voice: no sound output", "Röst: inget ljud ut"};
constexpr station::Bilingual kTypedPrompt = {" CW:", " CW:"};

// ZEPRAN.CWM: the log folder's or the user's setting, else the program's own.
MessageFile read_messages(const platform::Files& files) {
  std::optional<std::vector<std::string>> lines = platform::read_setting(files, kKeyerMessagesName);
  if (!lines) {
    if (const auto path = files.find_data_file(kKeyerMessagesName)) {
      platform::TextReader reader(files.file_system());
      if (reader.open(*path, kMessageFileBytes)) {
        lines.emplace();
        while (auto line = reader.read_line(kLongestFileLine)) lines->push_back(std::move(*line));
      }
    }
  }
  if (!lines) return {default_messages(), {}};
  return parse_message_file(*lines);
}

// The recording's bytes; nothing for a file that is missing, no regular file
// or too large.
std::optional<std::vector<uint8_t>> recording_bytes(const platform::Files& files,
                                                    std::string_view name) {
  const platform::FileHandle file =
      platform::FileHandle::open_for_reading(files.file_system(), files.path_of(name));
  const long size = file.is_open() ? file.size_in_bytes() : -1;
  if (size < 0 || size > platform::kLargestRecording) return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (!file.read_at(0, bytes)) return std::nullopt;
  return bytes;
}

}  // namespace

EditorKeyer::EditorKeyer(tui::Ui& ui, std::string my_call, std::string my_locator)
    : ui_(ui),
      my_call_(std::move(my_call)),
      my_locator_(std::move(my_locator)),
      messages_(default_messages()),
      wpm_(kStartWpm) {}

EditorKeyer::~EditorKeyer() {
  stop();
}

void EditorKeyer::open() {
  const MessageFile file = read_messages(ui_.machine.files);
  messages_ = file.messages;
  if (!file.bad_lines.empty()) {
    note_ = station::in_language(ui_.settings.language, kBadLines) +
            std::to_string(file.bad_lines.front());
  }
}

bool EditorKeyer::phone(std::string_view mode) const {
  return mode_of(platform::upper_cased(std::string(mode))).mode_class == ModeClass::phone;
}

std::string EditorKeyer::status(std::string_view mode) {
  const station::Language language = ui_.settings.language;
  if (phone(mode)) {
    platform::VoiceKeyer& voice = ui_.machine.voice;
    if (!voice.plays()) return "";
    switch (voice.state()) {
      case KeyerState::sending:
        if (playing_key_) {
          return station::in_language(language, kPlaying) + std::string(kRecordings[*playing_key_]);
        }
        break;
      case KeyerState::gone:
        return station::in_language(language, kNoSound);
      case KeyerState::idle:
        break;
    }
    return station::in_language(language, kVoice);
  }
  platform::Keyer& keyer = ui_.machine.keyer;
  if (keyer.name().empty()) return "";
  switch (keyer.state()) {
    case KeyerState::gone:
      return station::in_language(language, kNoDevice) + std::string(keyer.name());
    case KeyerState::sending:
      return "CW " + std::to_string(wpm_) + " WPM" + station::in_language(language, kSending);
    case KeyerState::idle:
      break;
  }
  return "CW " + std::to_string(wpm_) + " WPM";
}

bool EditorKeyer::to_follow(std::string_view mode) {
  if (phone(mode)) return ui_.machine.voice.state() == KeyerState::sending;
  return !ui_.machine.keyer.name().empty();
}

void EditorKeyer::show(std::string_view mode) {
  std::string line = note_.empty() ? status(mode) : note_;
  if (line == shown_) return;
  tui::write_panel_row(ui_, kAidsFrame, kKeyerRow, line);
  shown_ = std::move(line);
}

void EditorKeyer::say(std::string note, std::string_view mode) {
  note_ = std::move(note);
  show(mode);
}

void EditorKeyer::send_message(size_t key, const KeyerForm& form) {
  const station::Language language = ui_.settings.language;
  const std::string_view mode = form.fields.mode;
  note_.clear();
  if (form.stored && armed_key_ != key) {
    armed_key_ = key;
    say(std::string(kKeyNames[key]) + station::in_language(language, kPressAgain), mode);
    return;
  }
  armed_key_.reset();
  if (phone(mode)) {
    play(key);
    show(mode);
    return;
  }
  MessageFields fields = form.fields;
  fields.my_call = my_call_;
  fields.my_locator = my_locator_;
  const FilledMessage filled = fill_message(messages_.texts[key], fields, messages_.cut_numbers);
  if (!filled.empty_field.empty()) {
    say("CW: {" + filled.empty_field + "}" + station::in_language(language, kEmptyField), mode);
  } else if (filled.text.empty()) {
    say(std::string(kKeyNames[key]) + station::in_language(language, kNoMessage), mode);
  } else {
    send_text(filled.text);
  }
  show(mode);
}

void EditorKeyer::send_text(const std::string& text) {
  platform::Keyer& keyer = ui_.machine.keyer;
  if (keyer.name().empty()) {
    note_ = station::in_language(ui_.settings.language, kNoKeyer);
    return;
  }
  keyer.send(text, wpm_);
}

void EditorKeyer::play(size_t key) {
  const station::Language language = ui_.settings.language;
  platform::VoiceKeyer& voice = ui_.machine.voice;
  if (!voice.plays()) {
    note_ = station::in_language(language, kNoSound);
    return;
  }
  const auto bytes = recording_bytes(ui_.machine.files, kRecordings[key]);
  if (!bytes) {
    note_ = station::in_language(language, kNoRecording) + std::string(kRecordings[key]);
    return;
  }
  auto recording = platform::parse_wav(*bytes);
  if (!recording) {
    note_ = std::string(kRecordings[key]) + station::in_language(language, kNotPcm);
    return;
  }
  voice.play(std::move(*recording));
  playing_key_ = key;
}

void EditorKeyer::send_typed(const KeyerForm& form) {
  armed_key_.reset();
  note_.clear();
  std::string typed;
  {
    const tui::ConsoleKept kept(ui_.screen());
    tui::use_window_colours(ui_);
    tui::open_framed_window(ui_, kTypedFrame,
                            {station::in_language(ui_.settings.language, kTypedPrompt)});
    auto& screen = ui_.screen();
    const int left = kTypedFrame.left + 1 + kTypedPromptColumns;
    screen.set_window(
        {left, kTypedFrame.top + 1, left + static_cast<int>(kLongestTyped), kTypedFrame.top + 1});
    tui::use_field_colours(ui_);
    screen.clear_window();
    const tui::TypedLine line = tui::read_line(ui_, static_cast<int>(kLongestTyped));
    if (line.key == tui::key::enter) typed = line.text;
    tui::close_window(ui_);
  }
  const std::string text = sendable_text(typed);
  if (!text.empty()) send_text(text);
  show(form.fields.mode);
}

void EditorKeyer::change_speed(int steps, std::string_view mode) {
  note_.clear();
  wpm_ = changed_wpm(wpm_, steps);
  show(mode);
}

bool EditorKeyer::stop() {
  armed_key_.reset();
  bool stopped = false;
  if (ui_.machine.keyer.state() == KeyerState::sending) {
    ui_.machine.keyer.stop();
    stopped = true;
  }
  if (ui_.machine.voice.state() == KeyerState::sending) {
    ui_.machine.voice.stop();
    stopped = true;
  }
  playing_key_.reset();
  return stopped;
}

}  // namespace contest
