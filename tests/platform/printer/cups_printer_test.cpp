// The print dialog on the real printer device, against a CUPS scheduler of
// the test's own.

#include "platform/printer/cups_printer.hpp"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <string>

#include "contest/report/print_log.hpp"
#include "platform/cp437.hpp"
#include "support/private_cupsd.hpp"
#include "support/scripted_machine.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace platform {
namespace {

using testing_support::PrivateCupsd;

// A report's first and last lines, a Swedish letter and a page break.
const std::string kReport = cp437::from_utf8(
    "                                                              Page  1 ( 2 )\r\n"
    "       Name of opr  : Åsa Öberg , SM0XYZ\r\n"
    "\f                                                              Page  2 ( 2 )\r\n"
    "          (  made by zepran v 4.1 )\r\n");

class CupsPrinting : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!PrivateCupsd::installed())
      GTEST_SKIP() << "cupsd is not installed (scripts/test installs it)";
    cupsd.start();
    cupsSetServer(cupsd.server().c_str());
    machine.write_file("VJUN93.PRI", kReport);
  }
  void TearDown() override { cupsSetServer(nullptr); }

  // The print dialog with the last report's name, on a fresh screen state,
  // for the typed keys; true when it ended.
  bool print(const std::string& keys) {
    tui::Ui ui{machine.devices({.printer = &printer})};
    tui::reset_window_stack(ui);
    machine.keyboard.type(keys);
    return !testing_support::waits_for_key([&] { contest::print_log(ui, "VJUN93"); });
  }
  std::string message() const { return machine.message(); }

  PrivateCupsd cupsd;
  testing_support::ScriptedMachine machine;
  CupsPrinter printer;
};

TEST_F(CupsPrinting, TheReportReachesTheDefaultPrinterAsUtf8Text) {
  cupsd.add_queue("other", false);
  cupsd.add_queue("zepran", true);
  EXPECT_TRUE(print("<Enter>")) << "printed, the dialog closes";
  const std::string sent = cp437::to_utf8_text(kReport);
  EXPECT_EQ(cupsd.wait_for_printed(sent.size()), sent)
      << "every line with CR LF, the form feed kept, Å and Ö in UTF-8";
  EXPECT_NE(sent.find("Åsa Öberg"), std::string::npos);
}

TEST_F(CupsPrinting, NoServerNoDefaultOrARejectingQueueShowMessage9) {
  cupsd.add_queue("zepran", false);
  EXPECT_FALSE(print("<Enter>"));
  EXPECT_EQ(message(), "       Printer not ready !") << "no default printer";

  cupsd.add_queue("zepran", true);
  cupsd.reject_jobs("zepran");
  EXPECT_FALSE(print("<Enter>"));
  EXPECT_EQ(message(), "       Printer not ready !") << "a queue that rejects jobs";

  cupsd.stop();
  EXPECT_FALSE(print("<Enter>"));
  EXPECT_EQ(message(), "       Printer not ready !") << "no server";
  EXPECT_EQ(cupsd.printed(), "");
}

TEST_F(CupsPrinting, AFileThatIsNotThereShowsMessage10) {
  cupsd.add_queue("zepran", true);
  EXPECT_FALSE(print("NOFILE.PRI<Enter>"));
  EXPECT_EQ(message(), " File not found !   Try again !");
  EXPECT_TRUE(print("NOFILE.PRI<Enter>xVJUN93.PRI<Enter>"));
  const std::string sent = cp437::to_utf8_text(kReport);
  EXPECT_EQ(cupsd.wait_for_printed(sent.size()), sent) << "the next attempt prints";
}

}  // namespace
}  // namespace platform
