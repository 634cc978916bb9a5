#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "contest/report/packet_export.hpp"
#include "contest/report/print_log.hpp"
#include "platform/cp437.hpp"
#include "support/screen_run.hpp"

namespace contest {
namespace {

using platform::ScriptedPrinter;

// A report of two pages with a Swedish letter, CR LF ended as reports are.
const std::string kReport = platform::cp437::from_utf8(
    "  Page  1 ( 2 )\r\n  Name of opr  : Åsa Öberg\r\n\f  Page  2 ( 2 )\r\n"
    "          (  made by zepran v 4.1 )\r\n");

struct Dialog : testing_support::ScreenRun {
  explicit Dialog(station::Language language = 0) : ScreenRun(language) {
    machine.write_file("VJUN93.PRI", kReport);
  }
  void print(const std::string& keys) {
    run(keys, [this] { print_log(ui, last_report_name); });
  }
  void packet(const std::string& keys) {
    run(keys, [this] { export_packet_log(ui, last_report_name); });
  }
  const std::vector<ScriptedPrinter::Job>& jobs() const { return machine.printer.jobs(); }

  std::string last_report_name = "VJUN93";
};

TEST(PrintAndPacket, BothDialogsOfferTheLastReport) {
  for (const bool printing : {true, false}) {
    Dialog english;
    printing ? english.print("") : english.packet("");
    EXPECT_EQ(english.text(7, 9, 57),
              printing ? " Print log on lineprinter !" : " Packet log on file, 7 bit ASCII !");
    EXPECT_EQ(english.text(9, 9, 27), " Name of the file :");
    EXPECT_EQ(english.text(9, 29, 41), "VJUN93.pri");
    EXPECT_EQ(english.machine.backgrounds(9).substr(28, 13), std::string(13, '4'));
    EXPECT_EQ(english.machine.text(printing ? 12 : 13, 8, 8), "╘");

    Dialog swedish(1);
    printing ? swedish.print("") : swedish.packet("");
    EXPECT_EQ(swedish.text(7, 9, 57),
              printing ? " Skriv log på skrivaren !" : " Packet log som fil, 7 bit ASCII !");
    EXPECT_EQ(swedish.text(9, 9, 27), " Ge filnamnet   :");

    Dialog first;
    first.last_report_name.clear();
    printing ? first.print("") : first.packet("");
    EXPECT_EQ(first.text(9, 29, 41), "") << "no report yet";
  }
}

TEST(PrintAndPacket, PrintingSendsEveryLineAsOneJobAndCloses) {
  Dialog dialog;
  dialog.print("<Enter>");
  EXPECT_TRUE(dialog.ended);
  ASSERT_EQ(dialog.jobs().size(), 1u);
  EXPECT_EQ(dialog.jobs()[0].text, kReport) << "every line, the form feed and the last one";
  EXPECT_EQ(dialog.jobs()[0].state, ScriptedPrinter::JobState::printed);
  EXPECT_EQ(dialog.jobs()[0].name, "VJUN93.pri");
  EXPECT_EQ(dialog.machine.row(9), std::string(80, ' ')) << "the window is closed";
}

TEST(PrintAndPacket, LongLinesAreCutTo85Characters) {
  Dialog dialog;
  dialog.machine.write_file("LONG.TXT", std::string(90, 'x') + "\r\nend");
  dialog.print("LONG.TXT<Enter>");
  ASSERT_EQ(dialog.jobs().size(), 1u);
  EXPECT_EQ(dialog.jobs()[0].text, std::string(85, 'x') + "\r\nend\r\n");
}

TEST(PrintAndPacket, AFileThatIsNotThereShowsMessage10AndTheNameCanBeTyped) {
  for (const bool printing : {true, false}) {
    Dialog empty;
    empty.last_report_name.clear();
    printing ? empty.print("<Enter>") : empty.packet("<Enter>");
    EXPECT_EQ(empty.message(), " File not found !   Try again !") << "the name Z";

    Dialog retried;
    const std::string keys = "nothing.pri<Enter>x";
    printing ? retried.print(keys) : retried.packet(keys);
    EXPECT_EQ(retried.text(9, 29, 41), "") << "the name is cleared";
    printing ? retried.print(keys + "vjun93.pri<Enter>")
             : retried.packet(keys + "VJUN93.PRI<Enter>");
    if (printing) {
      EXPECT_TRUE(retried.ended);
      ASSERT_EQ(retried.jobs().size(), 1u);
      EXPECT_EQ(retried.jobs()[0].text, kReport) << "a name in small letters finds the report";
    } else {
      EXPECT_EQ(retried.text(11, 10, 57), "Output file named  VJUN93.PAC");
    }
  }
}

TEST(PrintAndPacket, APrinterThatFailsShowsMessage9AndDropsTheJob) {
  const struct {
    const char* why;
    bool available;
    std::optional<size_t> lines_before_failure;
    size_t jobs;
  } cases[] = {
      {"no printer", false, std::nullopt, 0},
      {"a write fails", true, 2, 1},
      {"the first write fails", true, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Dialog held;
    held.machine.printer.available = c.available;
    held.machine.printer.lines_before_failure = c.lines_before_failure;
    held.print("<Enter>");
    EXPECT_EQ(held.message(), "       Printer not ready !");
    ASSERT_EQ(held.jobs().size(), c.jobs);
    if (c.jobs > 0) {
      EXPECT_EQ(held.jobs()[0].state, ScriptedPrinter::JobState::cancelled);
    }

    Dialog again;
    again.machine.printer.available = c.available;
    again.machine.printer.lines_before_failure = c.lines_before_failure;
    again.print("<Enter>x");
    EXPECT_FALSE(again.ended) << "the dialog goes on";
    EXPECT_EQ(again.text(9, 29, 41), "");
    again.machine.printer.available = true;
    again.machine.printer.lines_before_failure.reset();
    again.print("<Enter>xVJUN93.PRI<Enter>");
    EXPECT_TRUE(again.ended);
    ASSERT_FALSE(again.jobs().empty());
    EXPECT_EQ(again.jobs().back().text, kReport) << "a new attempt starts afresh";
    EXPECT_EQ(again.jobs().back().state, ScriptedPrinter::JobState::printed);
  }
}

TEST(PrintAndPacket, PacketFileIn7BitAscii) {
  Dialog dialog;
  dialog.packet("<Enter>");
  EXPECT_FALSE(dialog.ended) << "another file can be converted";
  EXPECT_EQ(dialog.text(11, 10, 57), "Output file named  VJUN93.PAC");
  EXPECT_EQ(dialog.text(9, 29, 41), "");
  EXPECT_EQ(dialog.machine.read_file("VJUN93.PAC"),
            "  Page  1 ( 2 )\r\n  Name of opr  : ]sa \\berg\r\n\f  Page  2 ( 2 )\r\n"
            "          (  made by zepran v 4.1 )\r\n");

  Dialog swedish(1);
  swedish.packet("<Enter>");
  EXPECT_EQ(swedish.text(11, 10, 57), "Utfilens namn  är   VJUN93.PAC");

  Dialog itself;
  itself.machine.write_file("OLD.PAC", platform::cp437::from_utf8("å\r\n"));
  itself.packet("OLD.PAC<Enter><Esc>");
  EXPECT_EQ(itself.machine.read_file("OLD.PAC"), "}\r\n") << "read before it is replaced";
  EXPECT_TRUE(itself.ended);
}

TEST(PrintAndPacket, APacketFileThatCannotBeWrittenIsReported) {
  Dialog dialog;
  std::filesystem::create_directory(dialog.machine.dir / "VJUN93.PAC");
  dialog.packet("<Enter>");
  EXPECT_EQ(dialog.message(), "  The output file cannot be written !");
  dialog.packet("<Enter>x");
  EXPECT_EQ(dialog.text(11, 10, 57), "") << "no output name shown";
}

TEST(PrintAndPacket, ThePacketFileGoesBesideTheFileFoundAndFollowsItsName) {
  const struct {
    const char* typed;
    const char* found;  // the file there, in the base folder
    const char* output;
    const char* shown;
  } cases[] = {
      {"./R.PRI", "R.PRI", "R.PAC", "./R.PAC"},
      {"SUB.D/X", "SUB.D/X", "SUB.D/X.PAC", "SUB.D/X.PAC"},
      {"SUB/../X", "X", "X.PAC", "SUB/../X.PAC"},
      {"x.pac", "X.PAC", "X.PAC", "X.PAC"},
      {"hsep94.pri", "HSEP94.PRI", "HSEP94.PAC", "HSEP94.PAC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Dialog dialog;
    std::filesystem::create_directories(dialog.machine.dir / "SUB.D");
    std::filesystem::create_directories(dialog.machine.dir / "SUB");
    dialog.machine.write_file("HSEP94.PAC", "older");
    dialog.machine.write_file(c.found, platform::cp437::from_utf8("å\r\n"));
    dialog.packet(std::string(c.typed) + "<Enter>");
    EXPECT_EQ(dialog.text(11, 10, 57), std::string("Output file named  ") + c.shown);
    EXPECT_EQ(dialog.machine.read_file(c.output), "}\r\n");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dialog.machine.dir)) {
      names.push_back(entry.path().filename().string());
    }
    for (const auto& name : names) {
      EXPECT_NE(name.front(), '.') << "no hidden file";
      EXPECT_FALSE(name.ends_with(".PAC") && name != "HSEP94.PAC" && name != "VJUN93.PAC" &&
                   name != std::filesystem::path(c.output).filename())
          << "no second packet file " << name;
    }
  }
}

TEST(PrintAndPacket, HelpOnF1AndAltH) {
  Dialog print;
  print.print("<F1>");
  EXPECT_EQ(print.text(3, 4, 76), "EN line 173") << "section 15";
  Dialog packet;
  packet.packet("<Alt-H>");
  EXPECT_EQ(packet.text(3, 4, 76), "EN line 182") << "section 16";
  packet.packet("<Alt-H>x<Esc>");
  EXPECT_TRUE(packet.ended);
}

TEST(PrintAndPacket, PacketFileName) {
  EXPECT_EQ(packet_output_name("VJUN93.pri"), "VJUN93.PAC");
  EXPECT_EQ(packet_output_name("LOG.TXT"), "LOG.PAC");
  EXPECT_EQ(packet_output_name("A.B"), "A.PAC");
  EXPECT_EQ(packet_output_name("REPORT"), "REPORT.PAC");
  EXPECT_EQ(packet_output_name("V2.06.93.PRI"), "V2.PAC") << "up to the first point";
}

}  // namespace
}  // namespace contest
