// A failure at any step of writing ZEPRAN.CNF, a report or a packet file:
// a clear message, and no file claimed as saved that is not whole on the disk.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "contest/report/packet_export.hpp"
#include "contest/setup/config_form.hpp"
#include "report_run.hpp"

namespace contest {
namespace {

using Fault = platform::ScriptedFileSystem::Fault;

constexpr const char* kConfigNotWritten = "      ZEPRAN.CNF cannot be written !";
constexpr const char* kReportNotWritten = "  The report file cannot be written !";
constexpr const char* kNoLog = "    No QSO records stored !";
constexpr const char* kOutputNotWritten = "  The output file cannot be written !";
constexpr const char* kFileNotFound = " File not found !   Try again !";

// Calls attempt(k) for k = 1, 2, ... until it reports that its run met no
// fault (the k-th file operation came after the last one).
void for_every_fault(const std::function<bool(int k)>& attempt) {
  for (int k = 1;; ++k) {
    SCOPED_TRACE("failing at operation " + std::to_string(k));
    ASSERT_LT(k, 100);
    if (!attempt(k)) return;
  }
}

std::vector<std::string> repeated(const std::string& step, int times) {
  return std::vector<std::string>(static_cast<size_t>(times), step);
}

std::vector<std::string> joined(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> steps;
  for (auto& part : parts) steps.insert(steps.end(), part.begin(), part.end());
  return steps;
}

// The configuration form opened without ZEPRAN.CNF creates it.
struct CreatingForm : testing_support::ScreenRun {
  explicit CreatingForm(int k, const std::string& keys)
      : config(machine.files, machine.file_system) {
    station::open_config_file(config, ui.settings);
    machine.file_system.inject(Fault::fail, k);
    run(keys, [this] { config_form(ui, config); });
  }
  station::ConfigFile config;
};

TEST(SavedFilesFaults, ACreationOfTheConfigurationThatFailsLeavesNoFile) {
  for_every_fault([](int k) {
    CreatingForm held(k, "");
    if (!held.machine.file_system.fault_happened()) {
      EXPECT_EQ(
          held.machine.file_system.trace(),
          joined({{"create ZEPRAN.CNF"}, repeated("write ZEPRAN.CNF", 17), {"sync ZEPRAN.CNF"}}));
      EXPECT_EQ(held.machine.read_file("ZEPRAN.CNF").size(), 1173u);
      EXPECT_EQ(held.message(), "");
      return false;
    }
    EXPECT_EQ(held.message(), kConfigNotWritten);
    const CreatingForm dismissed(k, " ");
    EXPECT_TRUE(dismissed.ended);
    EXPECT_FALSE(dismissed.machine.files.exists("ZEPRAN.CNF"))
        << "a later start finds the configuration missing again";
    EXPECT_TRUE(dismissed.ui.settings.config_missing);
    return true;
  });
}

// The language row of a complete ZEPRAN.CNF set to Swedish.
struct LanguageEdit : testing_support::ScreenRun {
  explicit LanguageEdit(int k) : config(machine.files, machine.file_system) {
    machine.write_file("ZEPRAN.CNF", testing_support::config_with_colours("14", "1", "4", "0"));
    station::open_config_file(config, ui.settings);
    machine.file_system.inject(Fault::fail, k);
    std::string keys;
    for (int row = 0; row < 16; ++row) keys += "<Down>";
    run(keys + "1<Enter>", [this] { config_form(ui, config); });
  }
  station::ConfigFile config;
};

TEST(SavedFilesFaults, AFieldThatIsNotSurelyWrittenIsReportedAndNotTaken) {
  for_every_fault([](int k) {
    const LanguageEdit edit(k);
    if (!edit.machine.file_system.fault_happened()) {
      EXPECT_EQ(edit.machine.file_system.trace(),
                (std::vector<std::string>{"write ZEPRAN.CNF", "sync ZEPRAN.CNF"}));
      EXPECT_FALSE(station::is_english(edit.ui.settings.language));
      return false;
    }
    EXPECT_EQ(edit.message(), kConfigNotWritten);
    EXPECT_TRUE(station::is_english(edit.ui.settings.language));
    return true;
  });
}

// A report of 1000 contacts, more than goes to the file at once, over an older one.
struct FaultyReport : ReportRun {
  FaultyReport(int k, const std::string& keys) {
    write_log(contacts(1000));
    machine.write_file("V3-06-12.PRI", "older");
    config.open();
    machine.file_system.inject(Fault::fail, k);
    run(keys, [this] { write_contest_log(ui, config, setup, {2, false}, last_report_name); });
  }
};

TEST(SavedFilesFaults, AReportThatFailsAnywhereIsReportedAndRemoved) {
  const std::string whole = FaultyReport(0, "").machine.read_file("V3-06-12.PRI");
  for_every_fault([&](int k) {
    FaultyReport held(k, "");
    if (!held.machine.file_system.fault_happened()) {
      EXPECT_EQ(
          held.machine.file_system.trace(),
          (std::vector<std::string>{"rename V3-06-12.PRI V3-06-12.BAK", "create V3-06-12.PRI.NEW",
                                    "read QTHREC.REC", "write V3-06-12.PRI.NEW",
                                    "write V3-06-12.PRI.NEW", "sync V3-06-12.PRI.NEW",
                                    "rename V3-06-12.PRI.NEW V3-06-12.PRI", "sync directory"}));
      EXPECT_EQ(held.text(8, 9, 52), " Log for the contest is saved on disk !");
      return false;
    }
    const std::string message = held.message();
    EXPECT_TRUE(message == kReportNotWritten || message == kNoLog) << message;

    const FaultyReport dismissed(k, "<Enter>");
    EXPECT_TRUE(dismissed.ended);
    const auto& files = dismissed.machine.files;
    EXPECT_FALSE(files.exists("V3-06-12.PRI.NEW")) << "no work file left";
    if (files.exists("V3-06-12.BAK")) {
      EXPECT_EQ(dismissed.machine.read_file("V3-06-12.BAK"), "older");
      // Only when the folder's flush failed after the rename does the report stand.
      if (files.exists("V3-06-12.PRI")) {
        EXPECT_EQ(dismissed.machine.read_file("V3-06-12.PRI"), whole);
      }
    } else {
      EXPECT_EQ(dismissed.machine.read_file("V3-06-12.PRI"), "older") << "the older report kept";
    }
    return true;
  });
}

// The packet dialog converting a file over an older packet file, or into itself.
struct FaultyPacket : testing_support::ScreenRun {
  FaultyPacket(int k, const std::string& input, const std::string& keys) {
    machine.write_file(input, "  Page  1 ( 1 )\r\n");
    const bool into_itself = input == "VJUN93.PAC";
    if (!into_itself) machine.write_file("VJUN93.PAC", "older");
    machine.file_system.inject(Fault::fail, k);
    // The dialog offers the last report; the packet file itself is typed.
    run((into_itself ? "vjun93.pac" : "") + keys, [this] { export_packet_log(ui, "VJUN93"); });
  }
};

class PacketFaults : public testing::TestWithParam<std::string> {};

TEST_P(PacketFaults, AFailureAnywhereIsReportedAndKeepsTheFileItWouldReplace) {
  const std::string input = GetParam();
  const std::string kept = input == "VJUN93.PAC" ? "  Page  1 ( 1 )\r\n" : "older";
  for_every_fault([&](int k) {
    const FaultyPacket held(k, input, "<Enter>");
    if (!held.machine.file_system.fault_happened()) {
      EXPECT_EQ(held.machine.file_system.trace(),
                (std::vector<std::string>{"read " + input, "create VJUN93.PAC.NEW",
                                          "write VJUN93.PAC.NEW", "sync VJUN93.PAC.NEW",
                                          "rename VJUN93.PAC.NEW VJUN93.PAC", "sync directory"}));
      EXPECT_EQ(held.text(11, 10, 57), "Output file named  VJUN93.PAC");
      EXPECT_EQ(held.machine.read_file("VJUN93.PAC"), "  Page  1 ( 1 )\r\n");
      return false;
    }
    const std::string message = held.message();
    EXPECT_TRUE(message == kOutputNotWritten || message == kFileNotFound) << message;

    const FaultyPacket dismissed(k, input, "<Enter>x");
    const std::string after = dismissed.machine.read_file("VJUN93.PAC");
    // Only when the folder's flush failed after the rename is the new file there, whole.
    EXPECT_TRUE(after == kept || after == "  Page  1 ( 1 )\r\n") << "the file it would replace";
    EXPECT_FALSE(dismissed.machine.files.exists("VJUN93.PAC.NEW")) << "no work file left";
    EXPECT_EQ(dismissed.text(11, 10, 57), "") << "no output name shown";
    return true;
  });
}

INSTANTIATE_TEST_SUITE_P(Inputs, PacketFaults, testing::Values("VJUN93.PRI", "VJUN93.PAC"),
                         [](const auto& test) {
                           return test.param == "VJUN93.PAC" ? std::string("IntoItself")
                                                             : std::string("OverAnOlderOne");
                         });

}  // namespace
}  // namespace contest
