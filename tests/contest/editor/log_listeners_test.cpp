// The editor's listeners of the log's changes (the network, the aids, the
// partial-call check and the suggestions), fed one list of changes: each
// holds what one built afresh from the resulting QTHREC.REC holds, and the
// network hears each change as its own datagram.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "contest/broadcast/log_broadcast.hpp"
#include "contest/editor/operating_aids.hpp"
#include "contest/editor/qso_form.hpp"
#include "contest/editor/qso_suggestions.hpp"
#include "contest/editor/worked_calls.hpp"
#include "contest/log/identified_log.hpp"
#include "contest/log/log_change.hpp"
#include "contest/log/log_files.hpp"
#include "contest/log/qso_test_records.hpp"
#include "support/packet_xml.hpp"
#include "support/scripted_machine.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace contest {
namespace {

using testing_support::ScriptedMachine;

QsoRecord qso(const char* call, uint16_t band, const char* sent, const char* locator) {
  return stored({band, call, 12.0, sent, "59    ", locator, "CW", ""});
}

enum class Op { append, correct, insert_after, remove, new_log, read_from_disk };

struct Step {
  Op op;
  int32_t at;          // the record changed (insert_after: the one before); not for append
  QsoRecord record;    // append, correct, insert_after (replaced by the default)
  const char* packet;  // the datagram's root element; "" for none
};

const std::vector<Step> kSteps = {
    {Op::append, 0, qso("SM5ABC", 144, "59001", "JO89XX"), "contactinfo"},
    {Op::append, 0, qso("OH2XYZ", 144, "59002", "KP20LE"), "contactinfo"},
    {Op::new_log, 0, {}, ""},
    {Op::append, 0, qso("SM5ABC", 144, "59001", "JO89XX"), "contactinfo"},
    {Op::append, 0, qso("SM5ABC", 432, "59001", "JO89XX"), "contactinfo"},
    {Op::append, 0, qso("OH2XYZ", 144, "59002", "KP20LE"), "contactinfo"},
    {Op::correct, 0, qso("SM5ABD", 144, "59001", "JO89XW"), "contactreplace"},
    {Op::insert_after, 0, {}, ""},
    // The inserted QSO's first completion is its contactinfo.
    {Op::correct, 1, qso("LA1AB", 144, "59003", "JP40AA"), "contactinfo"},
    {Op::remove, 2, {}, "contactdelete"},
    {Op::append, 0, qso("DL1ZZ", 1296, "59001", "JO62QM"), "contactinfo"},
    {Op::insert_after, 3, {}, ""},
    {Op::remove, 4, {}, ""},  // never announced, so never withdrawn
    {Op::read_from_disk, 0, {}, ""},
    {Op::append, 0, qso("OZ1AA", 144, "59004", "JO55AA"), "contactinfo"},
    {Op::correct, 4, qso("OZ1AA", 432, "59002", "JO55AB"), "contactreplace"},
    {Op::remove, 0, {}, "contactdelete"},
    {Op::append, 0, qso("ES1QD", 144, "59005", "KO29HK"), "contactinfo"},
};

QsoRecord default_record() {
  QsoRecord record;
  record.band_mhz = 144;
  record.mode = "CW";
  return record;
}

std::optional<QsoIdentity> identity_at(const IdentifiedLog& log, int32_t i) {
  const QsoIdentity* identity = log.identity(i);
  return identity ? std::optional(*identity) : std::nullopt;
}

// Does the step on the log, as the editor does, and gives its change.
LogChange apply(IdentifiedLog& log, const Step& step, const std::filesystem::path& path) {
  switch (step.op) {
    case Op::append:
      EXPECT_TRUE(log.append_qso(step.record));
      return LogChange::stored(log.log_count() - 1, step.record,
                               identity_at(log, log.log_count() - 1));
    case Op::correct: {
      const auto before = log.read_qso(step.at);
      EXPECT_TRUE(log.write_qso(step.at, step.record));
      return LogChange::corrected(step.at, before, step.record, identity_at(log, step.at));
    }
    case Op::insert_after:
      EXPECT_TRUE(log.insert_qso_after(step.at, default_record()));
      return LogChange::inserted(step.at + 1, default_record(), identity_at(log, step.at + 1));
    case Op::remove: {
      const auto before = log.read_qso(step.at);
      const auto identity = identity_at(log, step.at);
      EXPECT_TRUE(log.delete_qso(step.at));
      return LogChange::deleted(step.at, before, identity);
    }
    case Op::new_log:
      EXPECT_EQ(log.start_new_log(), LogStart::new_log);
      return LogChange::loaded(path);
    case Op::read_from_disk:
      log.close_log();
      EXPECT_EQ(log.open_log(), LogStart::old_file_loaded);
      return LogChange::loaded(path);
  }
  return LogChange::loaded(path);
}

// The page's rows of a panel beside the form (columns 47 to 80).
std::vector<std::string> panel_rows(const ScriptedMachine& machine) {
  std::vector<std::string> rows;
  for (int row = 1; row <= 23; ++row) rows.push_back(machine.text(row, 47, 80));
  return rows;
}

// What the aids show for each probe: the path, the earlier QSOs, the totals.
std::vector<std::vector<std::string>> aids_view(OperatingAids& aids, const ScriptedMachine& machine,
                                                const std::vector<QsoRecord>& probes) {
  std::vector<std::vector<std::string>> seen;
  for (const auto& probe : probes) {
    aids.show_qso(probe, std::nullopt);
    seen.push_back(panel_rows(machine));
  }
  return seen;
}

// What the suggestions give each probe: the sent report with the band's
// serial, the known locator, and the call panel's partial check.
std::vector<std::string> suggestions_view(QsoSuggestions& suggestions,
                                          const ScriptedMachine& machine,
                                          const std::vector<QsoRecord>& probes) {
  std::vector<std::string> seen;
  for (const auto& probe : probes) {
    seen.push_back(suggestions.for_field(probe, form_row::rst_sent).value_or("-"));
    seen.push_back(suggestions.for_field(probe, form_row::locator).value_or("-"));
    suggestions.start_reading();
    suggestions.while_reading(probe, form_row::call_sign, FormQso::fresh,
                              probe.call_sign.substr(0, 3));
    for (const auto& row : panel_rows(machine)) seen.push_back(row);
  }
  return seen;
}

TEST(LogListeners, EachFedListenerHoldsWhatOneBuiltFromTheResultingLogHolds) {
  ScriptedMachine machine;
  tui::Ui ui(machine.devices());
  tui::reset_window_stack(ui);
  const auto path = machine.files.path_of(kLogName);
  IdentifiedLog log(machine.files, machine.file_system, machine.clock);
  ASSERT_EQ(log.open_log(), LogStart::new_log);

  EditorSources sources;
  LogBroadcast broadcast(machine.network, {"SM5XX", "TEST"}, machine.clock);
  OperatingAids aids(ui, "JO89");
  WorkedCalls worked(machine.file_system);
  QsoSuggestions suggestions(ui, sources, {2, false}, worked);
  aids.open_panel();
  suggestions.open();
  const std::vector<LogListener*> listeners = {&broadcast, &aids, &worked, &suggestions};
  for (LogListener* listener : listeners) listener->log_changed(LogChange::loaded(path));

  for (size_t i = 0; i < kSteps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    const size_t sent_before = machine.network.sent().size();
    const LogChange change = apply(log, kSteps[i], path);
    for (LogListener* listener : listeners) listener->log_changed(change);
    const auto& sent = machine.network.sent();
    if (*kSteps[i].packet == '\0') {
      EXPECT_EQ(sent.size(), sent_before);
    } else {
      ASSERT_EQ(sent.size(), sent_before + 1);
      const auto packet = testing_support::read_xml_packet(sent.back());
      ASSERT_TRUE(packet);
      EXPECT_EQ(packet->root, kSteps[i].packet);
    }
  }
  log.close_log();

  std::vector<QsoRecord> probes;
  for (const auto& step : kSteps) {
    if (!step.record.call_sign.empty()) probes.push_back(step.record);
  }
  probes.push_back(qso("SM5ABC", 1296, "", ""));
  probes.push_back(qso("LA1AB", 2320, "", ""));
  const auto fed_aids = aids_view(aids, machine, probes);
  const auto fed_suggestions = suggestions_view(suggestions, machine, probes);

  OperatingAids fresh_aids(ui, "JO89");
  WorkedCalls fresh_worked(machine.file_system);
  QsoSuggestions fresh_suggestions(ui, sources, {2, false}, fresh_worked);
  fresh_aids.open_panel();
  fresh_suggestions.open();
  for (LogListener* listener :
       std::vector<LogListener*>{&fresh_aids, &fresh_worked, &fresh_suggestions}) {
    listener->log_changed(LogChange::loaded(path));
  }
  EXPECT_EQ(aids_view(fresh_aids, machine, probes), fed_aids);
  EXPECT_EQ(suggestions_view(fresh_suggestions, machine, probes), fed_suggestions);
  for (const auto& probe : probes) {
    const std::string text = probe.call_sign.substr(0, 2);
    EXPECT_EQ(fresh_worked.partial(text, 30), worked.partial(text, 30)) << text;
    EXPECT_EQ(fresh_worked.bands_of(probe.call_sign), worked.bands_of(probe.call_sign));
  }

  // The log the listeners were compared on: five QSOs of the new log.
  EXPECT_EQ(records_in(on_disk(path).value_or("")).size(), 5u);
}

}  // namespace
}  // namespace contest
