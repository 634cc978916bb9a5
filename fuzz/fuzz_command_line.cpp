#include "command_line/command_line.hpp"
#include "fuzz_check.hpp"
#include "fuzz_split.hpp"

// The arguments are the input's texts. A line that parses has no error, and
// what it gives comes from the arguments.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto arguments = texts_of(data, size);
  const auto parsed = command_line::parse_command_line(arguments);
  if (!parsed.ok()) return 0;
  const auto& line = parsed.line;
  const auto& exports = line.exports;
  for (const auto* value : {&exports.date, &exports.contest, &exports.band, &exports.section,
                            &exports.output, &line.rig.model, &line.rig.port, &line.rig.speed}) {
    if (!value->has_value()) continue;
    bool found = false;
    for (const auto argument : arguments) found = found || argument.find(**value) != argument.npos;
    FUZZ_CHECK(found);
  }
  if (line.command == command_line::Command::export_log) {
    FUZZ_CHECK(!line.rig.model && !line.rig.port && !line.rig.speed);
  }
  return 0;
}
