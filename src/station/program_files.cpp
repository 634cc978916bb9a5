#include "station/program_files.hpp"

#include <vector>

namespace station {

bool is_program_file(const platform::Files& files, const std::filesystem::path& path) {
  static const std::vector<std::string_view> kNames = [] {
    std::vector<std::string_view> names = {kLogName,
                                           kWorkName,
                                           kIdentitiesName,
                                           kIdentitiesWorkName,
                                           kConfigFileName,
                                           kDeclarationFileName,
                                           kExportAnswersName,
                                           kRigFileName,
                                           kRotatorFileName,
                                           kUdpFileName,
                                           kKeyerFileName,
                                           kKeyerMessagesName,
                                           kSuggestionsFileName,
                                           kStationJournalName,
                                           kStationFileName,
                                           kEnglishHelpName,
                                           kSwedishHelpName};
    names.insert(names.end(), kBackupNames.begin(), kBackupNames.end());
    names.insert(names.end(), kSavedWorkNames.begin(), kSavedWorkNames.end());
    return names;
  }();
  return files.leads_to_one_of(path, kNames);
}

}  // namespace station
