#pragma once

// The files the program keeps in its folder, each under a fixed name, in one
// list: no file the operator names (an exchange file, a report, a packet
// file) may replace one of them.

#include <array>
#include <filesystem>
#include <string_view>

#include "platform/files/files.hpp"

namespace station {

inline constexpr std::string_view kLogName = "QTHREC.REC";
// The logs kept when a new one was started, the newest first.
inline constexpr std::array<std::string_view, 10> kBackupNames = {
    "QTHREC.BAK", "QTHREC.BA1", "QTHREC.BA2", "QTHREC.BA3", "QTHREC.BA4",
    "QTHREC.BA5", "QTHREC.BA6", "QTHREC.BA7", "QTHREC.BA8", "QTHREC.BA9"};
inline constexpr std::string_view kBackupName = kBackupNames[0];
// The next version of the log while a delete or an insert writes it.
inline constexpr std::string_view kWorkName = "QTHREC.TMP";
// Where a work file found left over is kept, the newest first.
inline constexpr std::array<std::string_view, 10> kSavedWorkNames = {
    "QTHREC.SAV", "QTHREC.SA1", "QTHREC.SA2", "QTHREC.SA3", "QTHREC.SA4",
    "QTHREC.SA5", "QTHREC.SA6", "QTHREC.SA7", "QTHREC.SA8", "QTHREC.SA9"};
inline constexpr std::string_view kConfigFileName = "ZEPRAN.CNF";
inline constexpr std::string_view kDeclarationFileName = "ZEPRAN.DCL";
inline constexpr std::string_view kExportAnswersName = "ZEPRAN.EXP";
inline constexpr std::string_view kRigFileName = "ZEPRAN.RIG";
inline constexpr std::string_view kRotatorFileName = "ZEPRAN.ROT";
inline constexpr std::string_view kUdpFileName = "ZEPRAN.UDP";
// The keyer of the command line, and its messages.
inline constexpr std::string_view kKeyerFileName = "ZEPRAN.CW";
inline constexpr std::string_view kKeyerMessagesName = "ZEPRAN.CWM";
inline constexpr std::string_view kSuggestionsFileName = "ZEPRAN.SUG";
// Each QSO's identity beside the log, and its next version while it is written.
inline constexpr std::string_view kIdentitiesName = "QTHREC.QID";
inline constexpr std::string_view kIdentitiesWorkName = "QTHREC.QIT";
// The station log: this position's outbox and its copy of the station's QSOs.
inline constexpr std::string_view kStationJournalName = "QTHREC.NET";
// The station's server and this position's name, remembered.
inline constexpr std::string_view kStationFileName = "ZEPRAN.NET";
inline constexpr std::string_view kEnglishHelpName = "ZEPRANEN.HLP";
inline constexpr std::string_view kSwedishHelpName = "ZEPRANSW.HLP";

// Whether the path leads to one of these files (a link or another spelling
// of the name too), or would be made as one in the program's folder.
bool is_program_file(const platform::Files& files, const std::filesystem::path& path);

}  // namespace station
