#include <string>
#include <vector>

#include "command_line/rig_options.hpp"
#include "fuzz_check.hpp"
#include "fuzz_split.hpp"

// The input's texts are the lines of ZEPRAN.RIG and, the first three, the
// command line's rig options. A rig read or given is remembered as lines
// that read back as that rig.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto texts = texts_of(data, size);
  const std::vector<std::string> lines(texts.begin(), texts.end());
  auto remembered = [](const platform::HamlibChoice& choice) {
    return command_line::parse_device_file(command_line::device_file_lines(choice));
  };
  if (const auto read = command_line::parse_device_file(lines))
    FUZZ_CHECK(remembered(*read) == read);

  command_line::DeviceArguments arguments;
  auto given = [&](size_t i) {
    return i < texts.size() && !texts[i].empty() ? std::optional<std::string>(texts[i].substr(1))
                                                 : std::nullopt;
  };
  arguments.model = given(0);
  arguments.port = given(1);
  arguments.speed = given(2);
  const auto options = command_line::device_options(command_line::kRig, arguments);
  FUZZ_CHECK(!(options.choice && options.forget));
  FUZZ_CHECK(options.error.empty() || (!options.choice && !options.forget));
  if (options.choice) FUZZ_CHECK(remembered(*options.choice) == options.choice);
  return 0;
}
