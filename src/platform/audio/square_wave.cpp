#include "platform/audio/square_wave.hpp"

#include <alsa/asoundlib.h>
#include <portaudio.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {
namespace {

constexpr double kSampleRate = 48000;
constexpr unsigned long kFramesPerBuffer = 64;  // 1.3 ms: a frequency step lands within it
constexpr float kAmplitude = 0.25F;

static_assert(std::atomic<unsigned>::is_always_lock_free);

// The sound server plugins that the sound libraries load keep memory that
// they lose when unloaded; under the leak checker, what is allocated while
// this lives is theirs, not ours.
class LeaksNotOurs {
 public:
#if defined(__SANITIZE_ADDRESS__)
  LeaksNotOurs() {
    __lsan_disable();
  }
  ~LeaksNotOurs() {
    __lsan_enable();
  }
#endif
};

// The audio library aborts in its list of ALSA devices when ALSA's
// configuration cannot be read or names no default device (ALSA_CONFIG_PATH
// naming no file, a broken .asoundrc): then there is no sound.
bool alsa_configured() {
  snd_config_t* top = nullptr;
  if (snd_config_update_ref(&top) < 0) return false;
  snd_config_t* device = nullptr;
  const bool found = snd_config_search(top, "pcm.default", &device) == 0;
  snd_config_unref(top);
  return found;
}

// Runs on the audio thread: reads the frequency once per buffer and
// nothing else; the phase runs on across frequency steps, so a sweep does
// not click.
int render(const void* /*input*/, void* output, unsigned long frames,
           const PaStreamCallbackTimeInfo* /*time*/, PaStreamCallbackFlags /*flags*/,
           void* user_data) {
  auto& oscillator = *static_cast<SquareWave::Oscillator*>(user_data);
  auto* samples = static_cast<float*>(output);
  const unsigned hertz = oscillator.hertz.load(std::memory_order_relaxed);
  if (hertz == 0) {
    for (unsigned long i = 0; i < frames; ++i) samples[i] = 0;
    return paContinue;
  }
  const double step = hertz / kSampleRate;
  double phase = oscillator.phase;
  for (unsigned long i = 0; i < frames; ++i) {
    samples[i] = phase < 0.5 ? kAmplitude : -kAmplitude;
    phase += step;
    if (phase >= 1) phase -= 1;
  }
  oscillator.phase = phase;
  return paContinue;
}

}  // namespace

SquareWave::SquareWave() {
  [[maybe_unused]] const LeaksNotOurs theirs;
  if (!alsa_configured()) return;
  if (Pa_Initialize() != paNoError) return;
  PaStreamParameters output{};
  output.device = Pa_GetDefaultOutputDevice();
  const PaDeviceInfo* device =
      output.device == paNoDevice ? nullptr : Pa_GetDeviceInfo(output.device);
  PaStream* stream = nullptr;
  if (device == nullptr) {
    Pa_Terminate();
    return;
  }
  output.channelCount = 1;
  output.sampleFormat = paFloat32;
  // The default latency of the default stream is the high one, whose longer
  // periods would take frequency steps in bunches.
  output.suggestedLatency = device->defaultLowOutputLatency;
  if (Pa_OpenStream(&stream, nullptr, &output, kSampleRate, kFramesPerBuffer, paNoFlag, render,
                    &oscillator_) != paNoError) {
    Pa_Terminate();
    return;
  }
  if (Pa_StartStream(stream) != paNoError) {
    Pa_CloseStream(stream);
    Pa_Terminate();
    return;
  }
  stream_ = stream;
}

SquareWave::~SquareWave() {
  if (stream_ == nullptr) return;
  auto* stream = static_cast<PaStream*>(stream_);
  Pa_StopStream(stream);
  Pa_CloseStream(stream);
  Pa_Terminate();
}

}  // namespace platform
