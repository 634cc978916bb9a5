#pragma once

// What the editor says of QTHREC.REC, in the box of the numbered messages
// (tui::show_error); short enough to keep the box's heading, and centred by
// their leading blanks.

#include "station/bilingual.hpp"

namespace contest {

inline constexpr station::Bilingual kLogUnavailable = {"QTHREC.REC cannot be opened or created !",
                                                       "QTHREC.REC kan inte öppnas eller skapas !"};
inline constexpr station::Bilingual kQsoNotSaved = {" QSO not saved: writing QTHREC.REC failed",
                                                    " QSO ej sparat: skrivfel i QTHREC.REC"};
inline constexpr station::Bilingual kLogUnchanged = {" Log unchanged: writing QTHREC.REC failed",
                                                     " Loggen oförändrad: skrivfel i QTHREC.REC"};
inline constexpr station::Bilingual kLogFull = {"    Log full: at most 32767 QSOs !",
                                                "    Loggen full: högst 32767 QSO !"};
inline constexpr station::Bilingual kOldLogKept = {" sys fault: the old log stays in use !",
                                                   " sys fault: gamla loggen används vidare !"};
inline constexpr station::Bilingual kWorkFileIsTheLog = {
    " QTHREC.TMP is the log QTHREC.REC again !", " QTHREC.TMP är loggen QTHREC.REC igen !"};
inline constexpr station::Bilingual kWorkFileKept = {" QTHREC.TMP is kept as QTHREC.SAV !",
                                                     " QTHREC.TMP sparad som QTHREC.SAV !"};
inline constexpr station::Bilingual kWorkFileInTheWay = {
    " QTHREC.TMP is left: please move it away !", " QTHREC.TMP ligger kvar: flytta bort den !"};
// What became of the old log when a new one was started.
inline constexpr station::Bilingual kEmptyLogNotKept = {
    " Empty log: every backup stays as it was !", " Tom logg: säkerhetskopiorna är orörda !"};
inline constexpr station::Bilingual kLogKept = {" The old log is kept as QTHREC.BAK !",
                                                " Gamla loggen sparad som QTHREC.BAK !"};
inline constexpr station::Bilingual kLogKeptBackupMoved = {
    " Old log QTHREC.BAK, the one before .BA1 !", " Gamla loggen QTHREC.BAK, den förra .BA1 !"};
inline constexpr station::Bilingual kNoBackupName = {" QTHREC.BAK to .BA9 all taken: log kept !",
                                                     " QTHREC.BAK-.BA9 upptagna: loggen kvar !"};
inline constexpr station::Bilingual kSideFileNotAFile = {
    " QTHREC.QID is no regular file: move it !", " QTHREC.QID är ingen vanlig fil: flytta !"};
inline constexpr station::Bilingual kWorkFileNotAFile = {
    " QTHREC.TMP: no regular file, left alone !", " QTHREC.TMP: ingen vanlig fil, orörd !"};
// Another position's QSO, whose change goes to the station's outbox.
inline constexpr station::Bilingual kStationUnchanged = {
    " QSO unchanged: writing QTHREC.NET failed", " QSO:t oförändrat: skrivfel i QTHREC.NET"};

}  // namespace contest
