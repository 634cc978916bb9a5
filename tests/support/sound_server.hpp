#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// A PulseAudio server of a test's or benchmark's own, with one null sink that
// keeps real time, on a socket in a temporary folder. ALSA's default device reaches it
// from a program whose HOME is home_dir() and whose environment has
// client_environment().
class SoundServer {
 public:
  SoundServer();
  ~SoundServer();
  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;

  // False, with the reason in why_not(), when pulseaudio could not start.
  bool running() const { return server_ > 0; }
  const std::string& why_not() const { return why_not_; }
  pid_t pid() const { return server_; }

  std::vector<std::string> client_environment() const;
  // Writes the ALSA configuration that sends the default device to the server.
  void route_alsa_from(const std::filesystem::path& home_dir) const;

  // The streams that clients play on the server now; -1 when pactl fails.
  int streams() const;
  // Whether streams() comes to `count` within patience.
  bool wait_for_streams(int count, std::chrono::milliseconds patience) const;

  // Records the sink's output from now on, as 16-bit mono samples.
  void start_recording();
  // Stops the recorder; the samples it wrote.
  std::vector<short> stop_recording();

  static constexpr int kSampleRate = 48000;

 private:
  std::filesystem::path root_;
  std::filesystem::path socket_;
  std::filesystem::path recording_;
  pid_t server_ = -1;
  pid_t recorder_ = -1;
  std::string why_not_;
};

}  // namespace testing_support
