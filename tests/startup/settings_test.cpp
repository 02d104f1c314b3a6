// Settings, criteria table and identity: what start-up loads, and every file problem it refuses.
#include "sound/soundcues.h"
#include "startup/criteria.h"
#include "startup/eradate.h"
#include "startup/identity.h"
#include "startup/settings.h"
#include "support/testsupport.h"
#include "text/cp932.h"
#include "text/loaderror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Each test gets its own temporary installation, which is deleted when the test ends. `state`
// lives as long as the fixture, so a test that loads more than once resets it with AppState()
// first, and no values from the earlier load carry over.
class SettingsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString root() const { return dir.path() + u'/'; }
    // Loads and returns the error message, or an empty text when loading succeeded.
    QString loadError(const QString& program) {
        // Every problem loadSettings meets is reported by throwing LoadError. Its message is
        // returned so that a case can check the wording, and an empty text means success, so
        // ASSERT_EQ(loadError(...), QString()) asserts a clean load.
        try {
            loadSettings(state, program);
        } catch (const LoadError& e) {
            return e.message();
        }
        return {};
    }
    AppState state;
};

TEST_F(SettingsTest, LoadsFoldersCommonSettingsCriteriaAndCues) {
    // makeSchool writes a complete installation under the temporary folder and returns the program
    // folder's path, ending in a slash.
    const QString program = makeSchool(dir.path());
    ASSERT_EQ(loadError(program), QString());
    const InstallationState& in = state.installation;
    EXPECT_EQ(in.appFolder, program);
    EXPECT_EQ(in.rootFolder, root());
    EXPECT_EQ(in.programFolderName, QStringLiteral("数読庵"));
    EXPECT_EQ(in.dataFolder, root() + QStringLiteral("数読庵/"));
    EXPECT_EQ(in.soundFolder, root() + QStringLiteral("音フォルダ/"));
    EXPECT_EQ(in.schoolYearStartMonth.toNumber(), 4);
    EXPECT_EQ(in.siteCode, QStringLiteral("12345"));
    EXPECT_EQ(in.siteTitle, QStringLiteral("テスト塾"));
    EXPECT_EQ(in.dataChangePassword, QStringLiteral("pass,word")); // quoted comma
    EXPECT_EQ(state.program.programName, QStringLiteral("数読庵"));
    EXPECT_EQ(state.program.allLevelsOpen, 1);
    EXPECT_EQ(state.program.printButtonMode, 0);

    const ProgramState& p = state.program;
    // There are five lines: the heading in entry 0 and the four levels in entries 1 to 4. An
    // entry's index is therefore its level number.
    EXPECT_EQ(p.criteriaLines, 5);
    // The heading line lands in entry 0: texts read as 0 in the numeric columns.
    EXPECT_EQ(p.targetTime[0], 0);
    EXPECT_EQ(p.pointRate[0], 0.0f);
    // The numeric columns keep their text. The heading reads as 0 where a number is asked for, yet
    // toText() still gives the heading's word.
    EXPECT_EQ(p.overdoCount[0].toText(), QStringLiteral("禁回"));
    EXPECT_EQ(p.targetTime[2], 80);
    EXPECT_EQ(p.minimumTime[2], 120);
    EXPECT_EQ(p.pointRate[2], 1.5f);
    EXPECT_EQ(p.overdoCount[2].toNumber(), 10);
    EXPECT_EQ(p.overdoPoints[3].toNumber(), 3000);
    EXPECT_EQ(p.judgePeriod[4].toNumber(), 30);
    // A column left empty in the file stays empty, not 0.
    EXPECT_TRUE(p.criteriaCol10[1].isEmpty());

    EXPECT_EQ(state.sound.soundCueTable[2][0], QStringLiteral("正解音2"));
    EXPECT_EQ(state.sound.soundCueTable[2][1], QStringLiteral("seikai"));
    // The made school lists one file for cue column 2 and never names column 1, so column 1 has no
    // list and a count of 0.
    EXPECT_EQ(cueFileCount(state.sound, 2), 1);
    EXPECT_EQ(cueFileCount(state.sound, 1), 0);
}

TEST(SiteTitle, FiveCharacterCodeSplitsOnlyWhenItsNumberIsNotZero) {
    struct Case {
        const char* item;
        const char* code;
        const char* title;
    } cases[] = {
        {"12345dudi", "12345", "dudi"},     {"dudi", "", "dudi"}, {"00000dudi", "", "00000dudi"},
        {"3年生クラス", "3年生クラ", "ス"}, {"", "", ""},
    };
    // The first five characters become the code only when they read as a number other than 0, and
    // a leading digit is enough. So "3年生クラス" splits after five characters, while "00000dudi" reads
    // as 0 and stays whole as the title. Text without a number gives no code, and an empty item
    // gives two empty texts.
    for (const auto& c : cases) {
        QString code, title;
        splitSiteTitle(QString::fromUtf8(c.item), &code, &title);
        EXPECT_EQ(code, QString::fromUtf8(c.code)) << c.item;
        EXPECT_EQ(title, QString::fromUtf8(c.title)) << c.item;
    }
}

TEST_F(SettingsTest, PathFileMayUseBackslashesAndPointAtAnotherRoot) {
    // The program folder lives elsewhere; the path file names the root with backslashes.
    QTemporaryDir other;
    const QString program = makeSchool(dir.path());
    const QString elsewhere = other.path() + QStringLiteral("/数読庵");
    QDir().mkpath(elsewhere);
    QString rootWritten = root();
    // The root is written with backslashes and a trailing backslash, yet it must load as the same
    // slash-ended root() path. Items 2 to 10 only pad the file to the ten items it needs.
    rootWritten.replace(u'/', u'\\');
    writeCp932(other.path() + QStringLiteral("/パスデータ.txt"),
               rootWritten + QStringLiteral("\n2\n3\n4\n5\n6\n7\n8\n9\n10\n"));
    ASSERT_EQ(loadError(elsewhere), QString());
    EXPECT_EQ(state.installation.rootFolder, root());
    // The data folder is the root plus the program folder's name, the one makeSchool built. It is
    // not the folder the program was loaded from.
    EXPECT_EQ(state.installation.dataFolder, program);
}

// Where the program finds its school: its own folder when a school's path file sits above it
// (a school's copy of the program), otherwise the first given of the argument, the environment
// variable and the configuration file; with none, one message naming the three ways.
TEST(ProgramFolder, TheProgramsOwnFolderThenArgumentEnvironmentAndConfigurationFile) {
    QTemporaryDir school;
    QTemporaryDir elsewhere;
    // Sources are given in the order own folder, argument, environment, configuration file. A
    // school's own copy wins because the path file sits above it. `installed` has no path file
    // above it, so the other three are tried in turn.
    const QString program = makeSchool(school.path()); // the path file sits above it
    const QString installed = elsewhere.path() + QStringLiteral("/usr/bin");
    QDir().mkpath(installed);
    const QString config = elsewhere.path() + QStringLiteral("/suudokuan.conf");
    const QString noConfig = elsewhere.path() + QStringLiteral("/missing.conf");
    const QString commentedConfig = elsewhere.path() + QStringLiteral("/commented.conf");
    const QString a = QStringLiteral("/srv/a/数読庵"), e = QStringLiteral("/srv/e/数読庵");
    const QString c = QStringLiteral("/srv/c/数読庵");
    // Spaces around the key, the `=` and the value are trimmed, and the comment line and the other
    // key are skipped. So this file gives `c` exactly.
    writeBytes(config,
               QStringLiteral("# the school\n  programFolder = %1  \nother=1\n").arg(c).toUtf8());
    // It holds only a commented-out line and a key that merely begins with programFolder, so it
    // yields no folder, just as a missing file does.
    writeBytes(commentedConfig, QByteArray("#programFolder=/srv/x\nprogramFolders=/srv/y\n"));
    const struct {
        const char* what;
        ProgramFolderSources sources;
        QString expected;
    } cases[] = {
        {"a school's own copy, whatever else is given", {program, a, e, config}, program},
        {"the argument first", {installed, a, e, config}, a},
        {"then the environment", {installed, {}, e, config}, e},
        {"then the configuration file", {installed, {}, {}, config}, c},
        {"a folder without the path file above it is not a school's copy",
         {school.path(), {}, {}, config},
         c},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        EXPECT_EQ(findProgramFolder(t.sources), t.expected);
    }
    for (const QString& file : {noConfig, commentedConfig}) {
        SCOPED_TRACE(file.toStdString());
        try {
            findProgramFolder({installed, {}, {}, file});
            ADD_FAILURE() << "a folder was found";
        } catch (const LoadError& error) {
            // The one message must explain all three ways: the command-line form, the environment
            // variable's name and the line to add to the checked configuration file.
            for (const QString& way :
                 {QStringLiteral("suudokuan /srv/"), QStringLiteral("SUUDOKUAN_PROGRAM_FOLDER"),
                  file + QStringLiteral(" に 1 行 programFolder=")})
                EXPECT_TRUE(error.message().contains(way)) << error.message().toStdString();
        }
    }
}

// The data-change password is text: a password that looks like a number keeps every character.
TEST_F(SettingsTest, TheDataChangePasswordIsTextAsWritten) {
    // Each of these changes if read as a number: 0123 would become 123 and lose its leading zero,
    // 1e3 would become 1000, and 12.50 would lose its last zero. The sixth item of the common
    // settings must come back character for character.
    for (const QString& password :
         {QStringLiteral("0123"), QStringLiteral("1e3"), QStringLiteral("12.50")}) {
        SchoolOptions o;
        o.commonSettings =
            QStringLiteral("4\n12345テスト塾\n0\n0\n0\n%1\n0\n0\n0\n0\n").arg(password);
        QTemporaryDir school;
        const QString program = makeSchool(school.path(), o);
        state = AppState();
        ASSERT_EQ(loadError(program), QString());
        EXPECT_EQ(state.installation.dataChangePassword, password);
    }
}

// Each broken installation gives one message naming the file and the problem.
TEST_F(SettingsTest, BrokenInstallationsAreReportedByFile) {
    // Each case breaks one thing in a fresh school. breakIt receives the root with its trailing
    // slash and the program folder. The message must name both the file and the problem.
    struct Case {
        const char* name;
        std::function<void(const QString& root, const QString& program)> breakIt;
        const char* file;
        const char* problem;
    } cases[] = {
        {"no path file",
         [](const QString& r, const QString&) {
             QFile::remove(r + QStringLiteral("パスデータ.txt"));
         },
         "パスデータ.txt", "ファイルがありません"},
        {"path file of nine items",
         [](const QString& r, const QString&) {
             // There are nine items where ten are needed, so the message names the tenth.
             writeCp932(r + QStringLiteral("パスデータ.txt"),
                        r + QStringLiteral("\n2\n3\n4\n5\n6\n7\n8\n9\n"));
         },
         "パスデータ.txt", "10 番目"},
        {"root folder missing",
         [](const QString& r, const QString&) {
             writeCp932(r + QStringLiteral("パスデータ.txt"),
                        r + QStringLiteral("nowhere/\n2\n3\n4\n5\n6\n7\n8\n9\n10\n"));
         },
         "パスデータ.txt", "ありません"},
        {"drive letter",
         [](const QString& r, const QString&) {
             // A root given with a drive letter is refused rather than taken as a relative folder
             // name.
             writeCp932(r + QStringLiteral("パスデータ.txt"),
                        QStringLiteral("D:\\塾\\\n2\n3\n4\n5\n6\n7\n8\n9\n10\n"));
         },
         "パスデータ.txt", "ドライブ"},
        {"no common settings",
         [](const QString& r, const QString&) {
             QFile::remove(r + QStringLiteral("共通データ.txt"));
         },
         "共通データ.txt", "ファイルがありません"},
        {"short common settings",
         [](const QString& r, const QString&) {
             // Only three items are present, so the message names the fourth as the first one
             // missing.
             writeCp932(r + QStringLiteral("共通データ.txt"), QStringLiteral("4\n12345塾\n0\n"));
         },
         "共通データ.txt", "4 番目"},
        {"no criteria table",
         [](const QString&, const QString& p) { QFile::remove(p + kCriteriaFileName); },
         "タイム回数データ.txt", "ファイルがありません"},
        {"criteria of 37 lines",
         [](const QString&, const QString& p) {
             // The heading plus 36 level lines make 37 lines, and the message names the limit of
             // 36.
             QString text = QStringLiteral(
                 "目標Time,最低Time,ｸﾘｱﾎﾟｲﾝﾄ,ｸﾘｱ回数,ﾎﾟｲﾝﾄ倍率,禁回,禁点,判期間,禁期間,,,\n");
             for (int k = 1; k <= 36; ++k)
                 text += QStringLiteral("60,90,300,20,1,0,0,7,1,,,\n");
             writeCp932(p + kCriteriaFileName, text);
         },
         "タイム回数データ.txt", "36 行"},
        {"offered level with minimumTime 0",
         [](const QString&, const QString& p) {
             // The third level's minimumTime "abc" reads as 0, so level 3 is refused by name. Text
             // in a number column is not itself rejected, but a zero where a level is offered is.
             writeCp932(
                 p + kCriteriaFileName,
                 QStringLiteral(
                     "目標Time,最低Time,ｸﾘｱﾎﾟｲﾝﾄ,ｸﾘｱ回数,ﾎﾟｲﾝﾄ倍率,禁回,禁点,判期間,禁期間,,,\n"
                     "60,90,300,20,1,0,0,7,1,,,\n60,90,300,20,1,0,0,7,1,,,\n"
                     "60,abc,300,20,1,0,0,7,1,,,\n60,90,300,20,1,0,0,7,1,,,\n"));
         },
         "タイム回数データ.txt", "ﾚﾍﾞﾙ3"},
        {"offered level missing (targetTime 0)",
         [](const QString&, const QString& p) {
             // Only level 1 has a line, so level 2's targetTime is 0 and level 2 is refused. All
             // four offered levels must be present.
             writeCp932(
                 p + kCriteriaFileName,
                 QStringLiteral(
                     "目標Time,最低Time,ｸﾘｱﾎﾟｲﾝﾄ,ｸﾘｱ回数,ﾎﾟｲﾝﾄ倍率,禁回,禁点,判期間,禁期間,,,\n"
                     "60,90,300,20,1,0,0,7,1,,,\n"));
         },
         "タイム回数データ.txt", "ﾚﾍﾞﾙ2"},
        {"school year starting in month 13",
         [](const QString& r, const QString&) {
             writeCp932(r + QStringLiteral("共通データ.txt"),
                        QStringLiteral("13\n12345塾\n0\n0\n0\npw\n0\n0\n0\n0\n"));
         },
         "共通データ.txt", "「13」は 1〜12 の月ではありません"},
        {"a folder where the common settings should be",
         [](const QString& r, const QString&) {
             // A folder and a named pipe in a file's place are both refused by their type, with
             // the same message.
             QFile::remove(r + QStringLiteral("共通データ.txt"));
             QDir().mkpath(r + QStringLiteral("共通データ.txt"));
         },
         "共通データ.txt", "通常のファイルではありません"},
        {"a named pipe where the criteria table should be",
         [](const QString&, const QString& p) {
             QFile::remove(p + kCriteriaFileName);
             ::mkfifo(QFile::encodeName(p + kCriteriaFileName).constData(), 0666);
         },
         "タイム回数データ.txt", "通常のファイルではありません"},
        {"point multiplier above 100",
         [](const QString&, const QString& p) {
             writeCp932(
                 p + kCriteriaFileName,
                 QStringLiteral(
                     "目標Time,最低Time,ｸﾘｱﾎﾟｲﾝﾄ,ｸﾘｱ回数,ﾎﾟｲﾝﾄ倍率,禁回,禁点,判期間,禁期間,,,\n"
                     "60,90,300,20,150,0,0,7,1,,,\n"));
         },
         "タイム回数データ.txt", "2 行目 5 列目（ﾎﾟｲﾝﾄ倍率）の値 150"},
        {"negative pass window",
         [](const QString&, const QString& p) {
             writeCp932(
                 p + kCriteriaFileName,
                 QStringLiteral(
                     "目標Time,最低Time,ｸﾘｱﾎﾟｲﾝﾄ,ｸﾘｱ回数,ﾎﾟｲﾝﾄ倍率,禁回,禁点,判期間,禁期間,,,\n"
                     "60,90,300,20,1,0,0,7,1,,,\n60,90,300,20,1,0,0,-7,1,,,\n"));
         },
         "タイム回数データ.txt", "3 行目 8 列目（判期間）の値 -7"},
        {"clearCount beyond its column",
         [](const QString&, const QString& p) {
             // The value must fit its column, so 40000 in the clear count column is refused rather
             // than cut down.
             writeCp932(
                 p + kCriteriaFileName,
                 QStringLiteral(
                     "目標Time,最低Time,ｸﾘｱﾎﾟｲﾝﾄ,ｸﾘｱ回数,ﾎﾟｲﾝﾄ倍率,禁回,禁点,判期間,禁期間,,,\n"
                     "60,90,300,20,1,0,0,7,1,,,\n60,90,300,40000,1,0,0,7,1,,,\n"));
         },
         "タイム回数データ.txt", "3 行目 4 列目（ｸﾘｱ回数）の値 40000"},
        {"clearPoints beyond its column",
         [](const QString&, const QString& p) {
             writeCp932(
                 p + kCriteriaFileName,
                 QStringLiteral(
                     "目標Time,最低Time,ｸﾘｱﾎﾟｲﾝﾄ,ｸﾘｱ回数,ﾎﾟｲﾝﾄ倍率,禁回,禁点,判期間,禁期間,,,\n"
                     "60,90,3000000000,20,1,0,0,7,1,,,\n"));
         },
         "タイム回数データ.txt", "2 行目 3 列目（ｸﾘｱﾎﾟｲﾝﾄ）の値 3000000000"},
        {"no cue list",
         [](const QString& r, const QString&) {
             QFile::remove(r + QStringLiteral("音フォルダ/新音ファイル.txt"));
         },
         "新音ファイル.txt", "ファイルがありません"},
    };
    // A fresh school for each case keeps one case's damage from reaching the next. The state is
    // reset because the fixture's state is shared across the loop.
    for (const auto& c : cases) {
        QTemporaryDir school;
        const QString program = makeSchool(school.path());
        c.breakIt(school.path() + u'/', program);
        state = AppState();
        const QString message = loadError(program);
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.file)))
            << c.name << ": " << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.problem)))
            << c.name << ": " << message.toStdString();
    }
}

TEST_F(SettingsTest, CriteriaWriteReadsBackAndKeepsLevelsBeyondTheFile) {
    // The table is written with 5 as its last entry: the heading plus entries 1 to 5, which is 6
    // lines after the reread. Lines end in CR LF, and numbers are written short, as 1 and 1.5.
    const QString program = makeSchool(dir.path());
    ASSERT_EQ(loadError(program), QString());
    ProgramState& p = state.program;
    // Entries beyond the file's last line keep their values across a reread.
    p.targetTime[9] = 777;
    p.pointRate[5] = 1.1;
    p.targetTime[5] = 200;
    p.minimumTime[5] = 300;
    p.criteriaCol11[5] = Value::fromItem(QStringLiteral("メモ"));
    QString why;
    ASSERT_TRUE(writeCriteriaTable(p, 5, state.installation.dataFolder, &why)) << why.toStdString();
    const QByteArray bytes = readBytes(program + kCriteriaFileName);
    const QString text = *cp932::readFile(program + kCriteriaFileName);
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("目標Time,最低Time,ｸﾘｱﾎﾟｲﾝﾄ,ｸﾘｱ回数,ﾎﾟｲﾝﾄ倍率,禁回,禁点,判期間,禁期間,,,\r\n"
                       "60,90,300,20,1,0,0,7,1,,,\r\n80,120,300,20,1.5,10,0,7,1,,,\r\n")));
    // Entry 5 was never given clear points or counts, so they are written as 0. Its unset columns
    // 6 to 10 come out empty, followed by the memo and a trailing empty column.
    EXPECT_TRUE(text.endsWith(QStringLiteral("200,300,0,0,1.1,,,,,,メモ,\r\n")));
    // The reread starts from a copy that keeps entry 9 at 777, and readCriteriaTable overwrites
    // only the entries the file holds. targetTime[5] is zeroed first so that the 200 checked later
    // can only come from the file.
    ProgramState reread = p;
    reread.targetTime[5] = 0;
    readCriteriaTable(reread, state.installation.dataFolder);
    EXPECT_EQ(reread.criteriaLines, 6);
    EXPECT_EQ(reread.targetTime[5], 200);
    EXPECT_EQ(reread.pointRate[5], 1.1);
    EXPECT_EQ(reread.targetTime[9], 777);
    EXPECT_EQ(reread.criteriaCol11[5].toText(), QStringLiteral("メモ"));
    EXPECT_FALSE(bytes.isEmpty());
}

// Writes with a file size limit of `bytes` in force: a write beyond it fails with EFBIG, as a
// write to a full disk fails, whoever runs the test.
bool writeWithSizeLimit(rlim_t bytes, const std::function<bool()>& write) {
    // Only the soft limit is lowered, and lowering it needs no privilege. Both the limit and the
    // signal handler are restored after the write, so later tests are not held to 16 bytes.
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit limited = old;
    limited.rlim_cur = bytes;
    // By default SIGXFSZ ends the process when a write passes the limit. Ignoring it makes the
    // write fail with EFBIG instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN); // the write fails instead
    ::setrlimit(RLIMIT_FSIZE, &limited);
    const bool written = write();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    return written;
}

// A save that fails leaves the old table whole and says why. The tests run as root, whom no
// folder's permissions stop, so a folder that cannot be written is made otherwise: a file in the
// data folder's place (nothing can be created inside it), a folder in the table's place (the new
// table cannot be renamed over it), and a file size limit below the table's size (the write fails
// part way, as on a full disk).
TEST_F(SettingsTest, AFailedCriteriaSaveLeavesTheOldTableWhole) {
    // Each case returns the data folder to save to. Only the full-disk case targets the real
    // program folder, and the other two work in folders beside it.
    const QString program = makeSchool(dir.path());
    ASSERT_EQ(loadError(program), QString());
    const QByteArray oldTable = readBytes(program + kCriteriaFileName);
    ProgramState changed = state.program;
    changed.targetTime[1] = 55;
    const struct {
        const char* name;
        std::function<QString()> prepare; // makes the failure, returns the data folder to save to
        bool limitSize;
        int reason; // the system's error the message ends with, or 0 for any
    } cases[] = {
        {"a file where the data folder should be",
         [&] {
             writeBytes(program + QStringLiteral("ファイル"), "x");
             return program + QStringLiteral("ファイル/");
         },
         false, ENOTDIR},
        {"a folder where the table should be",
         [&] {
             QDir(program).mkpath(QStringLiteral("別/") + kCriteriaFileName);
             return program + QStringLiteral("別/");
         },
         false, 0},
        {"a full disk", [&] { return program; }, true, EFBIG},
    };
    for (const auto& c : cases) {
        const QString dataFolder = c.prepare();
        const QStringList entriesBefore =
            QDir(dataFolder).entryList(QDir::AllEntries | QDir::Hidden);
        QString why;
        const auto save = [&] { return writeCriteriaTable(changed, 4, dataFolder, &why); };
        // A 16-byte limit is far below the table's size, so the write fails part way, after the
        // new file has been created.
        EXPECT_FALSE(c.limitSize ? writeWithSizeLimit(16, save) : save()) << c.name;
        const QString said =
            QStringLiteral("「%1」を保存できませんでした。元の表は変わっていません。\n"
                           "ファイル: %2\n理由: ")
                .arg(kCriteriaFileName, dataFolder + kCriteriaFileName);
        EXPECT_TRUE(why.startsWith(said)) << c.name << ": " << why.toStdString();
        EXPECT_GT(why.size(), said.size()) << c.name; // and says why
        // Where a reason is given, the message must end with the system's text for that error. A
        // reason of 0 accepts any text, because the failing rename's error is not fixed.
        EXPECT_TRUE(c.reason == 0 || why.endsWith(QString::fromLocal8Bit(std::strerror(c.reason))))
            << c.name << ": " << why.toStdString();
        // Nothing half-written is left beside the old table.
        EXPECT_EQ(QDir(dataFolder).entryList(QDir::AllEntries | QDir::Hidden), entriesBefore)
            << c.name;
    }
    // This is checked after all the cases: the real table must still hold its old bytes, and the
    // folder standing in the other case's place must still be a folder.
    EXPECT_EQ(readBytes(program + kCriteriaFileName), oldTable);
    EXPECT_TRUE(QFileInfo(program + QStringLiteral("別/") + kCriteriaFileName).isDir());
    // The table still loads as it was.
    state = AppState();
    ASSERT_EQ(loadError(program), QString());
    EXPECT_EQ(state.program.targetTime[1], 60);
    // And with room on the disk the same save goes through.
    QString why;
    // The same changed table, saved without a size limit, must go through, and a fresh load must
    // then show 55.
    ASSERT_TRUE(writeCriteriaTable(changed, 4, program, &why)) << why.toStdString();
    state = AppState();
    ASSERT_EQ(loadError(program), QString());
    EXPECT_EQ(state.program.targetTime[1], 55);
}

// The new table takes the old one's place with the old one's permissions: a table that only its
// saver could read would stop every other machine of a shared installation at start-up.
TEST_F(SettingsTest, ASavedCriteriaTableKeepsItsPermissions) {
    // Each mode is set on the existing table and the table is then saved over it. Only the
    // permission bits are compared, so the file type bits in st_mode are masked off.
    const QString program = makeSchool(dir.path());
    ASSERT_EQ(loadError(program), QString());
    const QByteArray path = QFile::encodeName(program + kCriteriaFileName);
    for (const mode_t mode : {mode_t{0664}, mode_t{0644}, mode_t{0666}}) {
        ASSERT_EQ(::chmod(path.constData(), mode), 0);
        QString why;
        ASSERT_TRUE(writeCriteriaTable(state.program, 4, program, &why)) << why.toStdString();
        struct stat st {};
        ASSERT_EQ(::stat(path.constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, mode) << std::oct << mode;
    }
}

TEST(LevelTable, AlwaysFourLevelsWhateverTheCriteriaHold) {
    // An empty ProgramState with no criteria read still gets four levels, named ﾚﾍﾞﾙ1 to ﾚﾍﾞﾙ4.
    // Entry 5 stays empty, and level 4 is timed.
    ProgramState p;
    p.levelNames[7] = QStringLiteral("old");
    fillLevelTable(p);
    EXPECT_EQ(p.levelCount, 4);
    EXPECT_EQ(p.lastLevel, 4);
    EXPECT_EQ(p.levelNames[1], QStringLiteral("ﾚﾍﾞﾙ1"));
    EXPECT_EQ(p.levelNames[4], QStringLiteral("ﾚﾍﾞﾙ4"));
    EXPECT_EQ(p.levelNames[5], QString());
    EXPECT_EQ(p.levelTimed[4], 1);
}

TEST(EraDate, SplashDateInTheEraCalendar) {
    // These cases cover both sides of the era change: 30 April 2019 is the last day of 平成31年 and 1
    // May the first of 令和1年. The day is padded to two digits ("01"), the month is not ("5月"), and
    // the weekday follows in brackets.
    EXPECT_EQ(eraDateText(QDate(2026, 12, 11)), QStringLiteral("令和8年 12月 11日（金）"));
    EXPECT_EQ(eraDateText(QDate(2004, 3, 12)), QStringLiteral("平成16年 3月 12日（金）"));
    EXPECT_EQ(eraDateText(QDate(2019, 5, 1)), QStringLiteral("令和1年 5月 01日（水）"));
    EXPECT_EQ(eraDateText(QDate(2019, 4, 30)), QStringLiteral("平成31年 4月 30日（火）"));
}

TEST(SeasonColour, ByMonth) {
    // Entry 0 is a placeholder so that a month number indexes the table directly. December takes
    // the same colour as March to May.
    const std::uint32_t expected[13] = {0,        0xFF8000, 0xFF8000, 0xC0FFC0, 0xC0FFC0,
                                        0xC0FFC0, 0x00C0C0, 0x00C0C0, 0x00C0C0, 0xC04000,
                                        0xC04000, 0xC04000, 0xC0FFC0};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(seasonColourForMonth(m), expected[m]) << m;
}

} // namespace
