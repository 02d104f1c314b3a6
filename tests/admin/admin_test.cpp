// suudokuan-admin as a support person runs it: real processes, stdout, stderr and exit status.
#include "roster/roster.h"
#include "schoolkit/records.h"
#include "support/adminrun.h"
#include "support/testsupport.h"
#include "text/loaderror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The order matters: the help text must list the commands in this order, followed by "help",
// because commandLines is compared with EXPECT_EQ.
const QStringList kCommands = {"check", "distribution", "export",  "init",   "kanji",
                               "lists", "names",        "records", "report", "stats"};

TEST(AdminCheck, PrintsWhatTheProgramLoads) {
    QTemporaryDir dir;
    const QString program = makeSchool(dir.path());
    // Check prints key=value lines in a fixed order. The test pins the start of the output through
    // the first two criteria lines, counts four criteria lines in all, and pins the last two
    // lines.
    const ProcessRun r = runAdmin({QStringLiteral("check"), program});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QString root = dir.path() + u'/';
    const QString expected =
        QStringLiteral("appFolder=%1数読庵/\nrootFolder=%1\nprogramFolderName=数読庵\n"
                       "dataFolder=%1数読庵/\nsoundFolder=%1音フォルダ/\nschoolYearStartMonth=4\n"
                       "siteCode=12345\nsiteTitle=テスト塾\ncommonItem3=0\n"
                       "dataChangePassword=set, 9 characters\nprogramName=数読庵\ncueCount=5\n"
                       "criteria k=1 targetTime=60 minimumTime=90 clearPoints=300 clearCount=20 "
                       "pointRate=1 overdoCount=0 overdoPoints=0 judgePeriod=7 overdoPeriod=1\n"
                       "criteria k=2 targetTime=80 minimumTime=120 clearPoints=300 clearCount=20 "
                       "pointRate=1.5 overdoCount=10 overdoPoints=0 judgePeriod=7 overdoPeriod=1\n")
            .arg(root);
    EXPECT_TRUE(r.outText().startsWith(expected)) << r.out.toStdString();
    EXPECT_EQ(r.outText().count(QStringLiteral("criteria k=")), 4);
    EXPECT_TRUE(r.outText().endsWith(QStringLiteral("damagedRecords=0\nkeptRounds=0\n")));
}

// Damaged records are listed by number so a teacher can remove them; the results file is only
// read (a missing one is not created).
TEST(AdminCheck, NamesDamagedRecordsAndCreatesNoResultsFile) {
    QTemporaryDir dir;
    const QString program = makeSchool(dir.path());
    ProcessRun r = runAdmin({QStringLiteral("check"), program});
    EXPECT_TRUE(r.outText().contains(QStringLiteral("damagedRecords=0\n")));
    // Check only reads the results file, so on a school with no records none appears.
    EXPECT_FALSE(QFile::exists(program + kResultsFileName));

    const double day = 46367;
    // Records are numbered from 1 in file order. #1 is sound, and each of #2 to #4 has one bad
    // value: a negative time, a date of 1e308 and a clock of 2.5. Check names each of them with
    // that value.
    writeRecords(program, {roundRecord(day, 0.5, 1, 1, 30), roundRecord(day, 0.5, 1, 1, -7),
                           roundRecord(1e308, 0.5, 2, 1, 30), roundRecord(day, 2.5, 2, 1, 30)});
    r = runAdmin({QStringLiteral("check"), program});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.outText().contains(
        QStringLiteral("damagedRecords=3 (#2 time=-7, #3 date=1e+308, #4 clock=2.5)\n")))
        << r.out.toStdString();
}

TEST(AdminCheck, ABrokenInstallationPrintsTheProgramsMessageAndExitsOne) {
    QTemporaryDir dir;
    const QString program = makeSchool(dir.path());
    // Deleting one data file breaks the installation. Check then prints nothing on standard output
    // and exits 1 with a message that names the file.
    QFile::remove(program + QStringLiteral("タイム回数データ.txt"));
    const ProcessRun r = runAdmin({QStringLiteral("check"), program});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.contains(QStringLiteral("タイム回数データ.txt"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("ファイルがありません")));
}

// The program reads the roster before its name screen shows: a roster it refuses stops check
// with the program's own message, as it stops the program.
TEST(AdminCheck, ARosterTheProgramRefusesExitsOneWithItsMessage) {
    const struct {
        const char* what;
        // An empty roster string means the case deletes the roster file instead of writing one.
        QString roster; // empty: no roster file
    } cases[] = {
        {"no roster", QString()},
        {"a number that is not a number",
         QStringLiteral(
             "1,2015,0,0,\"山田　太郎\",0,\"\",\"\"\nx,2016,0,0,\"佐藤　花子\",0,\"\",\"\"\n")},
        {"a short line", QStringLiteral("1,2015,0,0,\"山田　太郎\"\n")},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString program = makeSchool(dir.path());
        const QString roster = dir.filePath(QStringLiteral("新名簿.txt"));
        if (c.roster.isEmpty())
            QFile::remove(roster);
        else
            writeCp932(roster, c.roster);
        QString message;
        // The expected message comes from calling parseRosterFile in this process. The ASSERT
        // confirms the parser refuses each case, and check's standard error must equal that
        // message plus a newline, with nothing else.
        try {
            parseRosterFile(roster);
        } catch (const LoadError& e) {
            message = e.message();
        }
        ASSERT_FALSE(message.isEmpty()) << c.what;
        const ProcessRun r = runAdmin({QStringLiteral("check"), program});
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_TRUE(r.out.isEmpty()) << c.what << "\n" << r.out.toStdString();
        EXPECT_EQ(r.err, message + u'\n') << c.what;
    }
}

// Every record read is counted, and those dated after now are named: a PC whose clock runs ahead
// writes them, and they block children through the overdo windows until their date. Damaged
// records are counted as damaged only.
TEST(AdminCheck, CountsTheRecordsReadAndNamesThoseDatedAfterNow) {
    QTemporaryDir dir;
    const QString program = makeSchool(dir.path());
    // --now is 2026-12-11 10:00:00. Record #2 at exactly 10:00 is not in the future, #3 at 10:01
    // is, and #4 in March 2027 is too. #5 shares #4's date, but its time of -5 makes it count as
    // damaged only, so it adds to records=5 but not to futureRecords.
    const QDate today(2026, 12, 11);
    writeRecords(program, {roundRecord(today.addDays(-1), QTime(9, 0), 1, 1, 50),
                           roundRecord(today, QTime(10, 0), 1, 1, 50),
                           roundRecord(today, QTime(10, 1), 2, 1, 50),
                           roundRecord(QDate(2027, 3, 1), QTime(8, 0), 2, 2, 70),
                           roundRecord(QDate(2027, 3, 1), QTime(8, 0), 2, 2, -5)});
    const ProcessRun r = runAdmin({QStringLiteral("check"), program, QStringLiteral("--now"),
                                   QStringLiteral("2026-12-11 10:00:00")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.outText().contains(
        QStringLiteral("\nrecords=5\n"
                       "futureRecords=2 (#3 2026-12-11 10:01:00, #4 2027-03-01 08:00:00)\n"
                       "damagedRecords=1 (#5 time=-5)\n")))
        << r.out.toStdString();
    EXPECT_TRUE(r.outText().contains(QStringLiteral("\nwarning: 2 records are dated after now")))
        << r.out.toStdString();

    // After the records are emptied, both counts must read 0, and this run passes no --now.
    writeRecords(program, {});
    const ProcessRun empty = runAdmin({QStringLiteral("check"), program});
    EXPECT_TRUE(empty.outText().contains(QStringLiteral("\nrecords=0\nfutureRecords=0\n")))
        << empty.out.toStdString();
}

// What lets the program start but works against the school is one warning line each: an
// end-of-round cue the cue list leaves out (it plays nothing) and a missing data-change password
// (any teacher's name opens the data tools). The program starts, so check exits 0.
TEST(AdminCheck, WarnsOfLeftOutEndOfRoundCuesAndAMissingPassword) {
    // Each cue-list entry is a name, a file and a "*" line. These entries are common to every
    // case; the cases below add 不合格音1, 自己最高音2, or neither.
    const QString required =
        QStringLiteral("正解音2\nseikai\n*\n間違い音1\nbubu\n*\n間違い音2\nbubu\n*\n");
    const QString noPersonalBest = QStringLiteral(
        "warning: 新音ファイル.txt names no file for 自己最高音2: nothing is heard for a new "
        "personal best time");
    const QString noGoodTime = QStringLiteral(
        "warning: 新音ファイル.txt names no file for 不合格音1: nothing is heard for a time at or "
        "below 最低Time without a new record");
    const QString noPassword = QStringLiteral(
        "warning: no data-change password (item 6 of 共通データ.txt): anyone who picks a "
        "teacher's name opens the data tools");
    const auto withCues = [](const QString& cueList) {
        SchoolOptions school;
        school.cueList = cueList;
        return school;
    };
    SchoolOptions withoutPassword;
    // The sixth line, "\"\"", is the empty password item that the warning names.
    withoutPassword.commonSettings =
        QStringLiteral("4\n12345テスト塾\n0\n0\n0\n\"\"\n0\n0\n0\n0\n");
    const struct {
        const char* what;
        SchoolOptions school;
        QStringList warnings;
    } cases[] = {
        {"a whole installation", {}, {}},
        {"no 自己最高音2",
         withCues(required + QStringLiteral("不合格音1\nyoku\n*\n")),
         {noPersonalBest}},
        {"no 不合格音1",
         withCues(required + QStringLiteral("自己最高音2\njiko\n*\n")),
         {noGoodTime}},
        {"neither", withCues(required), {noPersonalBest, noGoodTime}},
        {"no password", withoutPassword, {noPassword}},
    };
    // Only lines starting "warning: " are collected, and they are compared as an ordered list.
    // When both cues are left out, the personal-best warning must come first. Check still exits 0
    // in every case.
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const ProcessRun r = runAdmin({QStringLiteral("check"), makeSchool(dir.path(), c.school)});
        EXPECT_EQ(r.status, 0) << c.what << ": " << r.err.toStdString();
        QStringList warnings;
        for (const QString& line : r.outLines())
            if (line.startsWith(QStringLiteral("warning: ")))
                warnings << line;
        EXPECT_EQ(warnings, c.warnings) << c.what;
    }
}

TEST(AdminKanji, PrintsEachNumberAndRefusesNonDigits) {
    // Each argument prints one line: 20300000 gives 二千三十万, 0 gives an empty line and 1000 gives 千.
    ProcessRun r = runAdmin({QStringLiteral("kanji"), QStringLiteral("20300000"),
                             QStringLiteral("0"), QStringLiteral("1000")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.outText(), QStringLiteral("二千三十万\n\n千\n"));
    // Each bad argument, the empty string included, is run on its own and must exit 2 with nothing
    // on standard output.
    for (const char* bad : {"12a", "-5", "1.5", ""}) {
        r = runAdmin({QStringLiteral("kanji"), QString::fromUtf8(bad)});
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_TRUE(r.out.isEmpty()) << bad;
    }
}

// The lines of the command list that start a command: "  NAME ..." at the left margin.
QStringList commandLines(const QString& help) {
    QStringList found;
    const QStringList lines = help.split(u'\n');
    // The loop stops one line short so that lines[i + 1] always exists, which means the last line
    // can never count as a command. A command line is "  NAME" alone or "  NAME " followed by
    // more, so one name cannot match as the start of a longer word. It counts only if the next
    // line is indented six spaces and is not blank. Names are collected in the order they appear.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        for (const QString& name : kCommands + QStringList{QStringLiteral("help")}) {
            const QString line = lines[i];
            if (line == QStringLiteral("  ") + name ||
                line.startsWith(QStringLiteral("  ") + name + u' ')) {
                // Each command is followed by its line on what it does.
                if (lines[i + 1].startsWith(QStringLiteral("      ")) &&
                    !lines[i + 1].trimmed().isEmpty())
                    found << name;
            }
        }
    }
    return found;
}

TEST(AdminHelp, AloneOrAskedListsEveryCommandOnStandardOutput) {
    // Help can be asked for three ways: with no arguments, with --help, or with "help". Each must
    // exit 0 with empty standard error.
    for (const QStringList& args :
         {QStringList{}, QStringList{QStringLiteral("--help")}, QStringList{"help"}}) {
        const ProcessRun r = runAdmin(args);
        EXPECT_EQ(r.status, 0) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        EXPECT_EQ(commandLines(r.outText()), kCommands + QStringList{QStringLiteral("help")})
            << r.out.toStdString();
    }
}

TEST(AdminHelp, AnUnknownCommandListsThemOnStandardErrorAndExitsTwo) {
    // "statistics" is not a command. Standard output stays empty, and standard error gives the
    // message first and then the same command list as help.
    const ProcessRun r = runAdmin({QStringLiteral("statistics"), QStringLiteral("/tmp")});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("suudokuan-admin: unknown command statistics\n")))
        << r.err.toStdString();
    EXPECT_EQ(commandLines(r.err), kCommands + QStringList{QStringLiteral("help")});
}

// Every option a usage line offers is explained under "options:".
TEST(AdminHelp, ExplainsEveryOptionOfTheUsageLines) {
    const QString help = runAdmin({QStringLiteral("--help")}).outText();
    // Usage lines are taken as everything before "\noptions:\n", and the option explanations as
    // everything from there on.
    const qsizetype optionsAt = help.indexOf(QStringLiteral("\noptions:\n"));
    ASSERT_GE(optionsAt, 0) << help.toStdString();
    const QString usages = help.left(optionsAt);
    const QString options = help.mid(optionsAt);
    static const QRegularExpression option(QStringLiteral("--[a-z]+"));
    int seen = 0;
    // Every --word found in the usage lines except --help must begin a line "  --word " in the
    // options part. seen > 0 guards against a pattern that finds nothing, which would let the loop
    // pass vacuously.
    for (const auto& m : option.globalMatch(usages)) {
        if (m.captured() == u"--help")
            continue;
        ++seen;
        EXPECT_TRUE(options.contains(QStringLiteral("\n  ") + m.captured() + u' '))
            << m.capturedView().toString().toStdString();
    }
    EXPECT_GT(seen, 0);
}

// A command line that cannot be used names what is wrong, then the command's usage line, on
// standard error, and exits 2 before anything is loaded.
TEST(AdminUsage, AWrongCommandLineNamesTheOptionAndExitsTwo) {
    QTemporaryDir dir;
    // p is the program folder and root is the family root above it. Commands given the root are
    // refused, and check's message names p as the folder to give.
    const QString p = makeSchool(dir.path());
    const QString root = dir.path() + u'/';
    // Both names and lists take these grades for --filter, but only lists also takes 家族, as the
    // last case's message shows.
    const QString grades = QStringLiteral("全学年, 中学生全体, 小学生全体, 中３, 中２, 中１, 小６, "
                                          "小５, 小４, 小３, 小２, 小１");
    const struct {
        QStringList args;
        QString message;
    } cases[] = {
        {{"check"}, QStringLiteral("PROGRAM_FOLDER is missing")},
        {{"check", p, "more"}, QStringLiteral("one word too many: \"more\"")},
        {{"check", ""}, QStringLiteral("PROGRAM_FOLDER is empty")},
        {{"check", root},
         QStringLiteral("PROGRAM_FOLDER \"%1\" is the family root (it holds 共通データ.txt), not a "
                        "program folder: give \"%2\"")
             .arg(root, p)},
        {{"stats", root, "--now", "2026-12-11 10:00:00"},
         QStringLiteral("PROGRAM_FOLDER \"%1\" is the family root").arg(root)},
        {{"kanji"}, QStringLiteral("N is missing")},
        {{"kanji", "12a"},
         QStringLiteral("N takes a whole number of digits 0-9 only, not \"12a\"")},
        {{"stats", p, "--bogus"}, QStringLiteral("unknown option --bogus")},
        {{"stats", p, "--now"}, QStringLiteral("--now needs a value")},
        {{"stats", p, "--now", "yesterday"},
         QStringLiteral("--now takes a moment as \"YYYY-MM-DD HH:MM:SS\", not \"yesterday\"")},
        {{"export", p, "--now", "2026-13-01 10:00:00"},
         QStringLiteral("--now takes a moment as \"YYYY-MM-DD HH:MM:SS\", not \"2026-13-01 "
                        "10:00:00\"")},
        {{"names", p, "--option", "4"},
         QStringLiteral("--option takes a whole number from 0 to 3, not \"4\"")},
        {{"names", p, "--option", "-1"},
         QStringLiteral("--option takes a whole number from 0 to 3, not \"-1\"")},
        {{"names", p, "--option", "1.5"},
         QStringLiteral("--option takes a whole number from 0 to 3, not \"1.5\"")},
        {{"names", p, "--numbers", "7"}, QStringLiteral("one word too many: \"7\"")},
        {{"names", p, "--filter", "小7"},
         QStringLiteral("--filter takes one of %1, not \"小7\"").arg(grades)},
        {{"names", p, "--filter", "家族"},
         QStringLiteral("--filter takes one of %1, not \"家族\"").arg(grades)},
        {{"lists", p}, QStringLiteral("VIEW is missing")},
        {{"lists", p, "ranking"},
         QStringLiteral("VIEW takes one of best, points, todaypoints, today, period, personal, "
                        "not \"ranking\"")},
        {{"lists", p, "personal"}, QStringLiteral("lists personal needs --student N")},
        {{"lists", p, "period", "--period", "0"},
         QStringLiteral("--period takes a whole number from 1 to 5, not \"0\"")},
        {{"lists", p, "period", "--period", "6"},
         QStringLiteral("--period takes a whole number from 1 to 5, not \"6\"")},
        {{"lists", p, "period", "--period", "week"},
         QStringLiteral("--period takes a whole number from 1 to 5, not \"week\"")},
        {{"lists", p, "best", "--student", "5001"},
         QStringLiteral("--student takes a whole number from 1 to 5000, not \"5001\"")},
        {{"lists", p, "best", "--level", "0"},
         QStringLiteral("--level takes a whole number from 1 to 35, not \"0\"")},
        {{"lists", p, "best", "--filter", "小4", "--filter", "高1"},
         QStringLiteral("--filter takes one of %1, 家族, not \"高1\"").arg(grades)},
    };
    for (const auto& c : cases) {
        const ProcessRun r = runAdmin(c.args);
        const std::string what = c.args.join(u' ').toStdString();
        EXPECT_EQ(r.status, 2) << what;
        EXPECT_TRUE(r.out.isEmpty()) << what;
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("suudokuan-admin: ") + c.message))
            << what << "\n"
            << r.err.toStdString();
        // The usage line must start a line and name the command that was given, so another
        // command's usage line does not count.
        EXPECT_TRUE(r.err.contains(QStringLiteral("\nusage: suudokuan-admin ") + c.args[0] + u' '))
            << what << "\n"
            << r.err.toStdString();
    }
}

// The demo school shows the overdo block: on the day it is written exactly one student, 小林　葵
// (9), is overdone at a level that is not the last (level 1 of 4) and has not passed the last
// level, so the level menu covers that level with "やりすぎ禁止".
TEST(DemoSchool, HasOneStudentBlockedByTheOverdoRuleToday) {
    QTemporaryDir dir;
    // The demo program writes its school into the empty temporary folder.
    const ProcessRun demo = runProgram(QStringLiteral(SUUDOKUAN_DEMO), {dir.path()});
    ASSERT_EQ(demo.status, 0) << demo.err.toStdString();
    const ProcessRun r =
        runAdmin({QStringLiteral("stats"), dir.path() + QStringLiteral("/数読庵/")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    QStringList overdone;
    bool passedLastLevel = false;
    for (const QString& line : r.outText().split(u'\n')) {
        const QStringList f = line.split(u'\t');
        // Only stats lines with 14 tab-separated fields count, and the heading line, whose first
        // field is "student", is skipped. The test reads field 0 as the student, field 1 as the
        // level, field 12 as passed and field 13 as overdone.
        if (f.size() != 14 || f[0] == u"student")
            continue;
        if (f[13] == u"1")
            overdone << f[0] + u'/' + f[1];
        if (f[0] == u"9" && f[1] == u"4" && f[12] == u"1")
            passedLastLevel = true;
    }
    // Exactly one student/level pair is overdone, student 9 at level 1. Student 9 has not passed
    // level 4, so the block applies.
    EXPECT_EQ(overdone, QStringList{QStringLiteral("9/1")}) << r.out.toStdString();
    EXPECT_FALSE(passedLastLevel);
    const ProcessRun names =
        runAdmin({QStringLiteral("names"), dir.path() + QStringLiteral("/数読庵/"),
                  QStringLiteral("--numbers")});
    // With --numbers, names lists student 9 as a 小1 pupil.
    EXPECT_TRUE(names.outText().contains(QStringLiteral("\n   9 小1 小林　葵")))
        << names.out.toStdString();
}

// "--help" is a question, never a folder name: it prints the usage and writes nothing. A wrong
// command line is refused the same way, with status 2.
TEST(DemoSchool, HelpPrintsTheUsageAndWritesNothing) {
    // The "--help" folder would be created in the current directory, so the test first makes sure
    // it is absent.
    const QString helpFolder = QDir::current().filePath(QStringLiteral("--help"));
    ASSERT_FALSE(QFileInfo::exists(helpFolder));
    const ProcessRun help = runProgram(QStringLiteral(SUUDOKUAN_DEMO), {QStringLiteral("--help")});
    // Whether the folder exists is recorded before it is removed, so a failing run leaves nothing
    // behind for later runs.
    const bool written = QFileInfo::exists(helpFolder);
    QDir(helpFolder).removeRecursively();
    EXPECT_FALSE(written);
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.outText().startsWith(QStringLiteral("usage: suudokuan-demo FOLDER\n")))
        << help.out.toStdString();

    // No folder, an option, and two folders are each refused with status 2 and the usage on
    // standard error, and no "-x" folder is created.
    for (const QStringList& args : {QStringList{}, QStringList{QStringLiteral("-x")},
                                    QStringList{QStringLiteral("a"), QStringLiteral("b")}}) {
        const ProcessRun r = runProgram(QStringLiteral(SUUDOKUAN_DEMO), args);
        EXPECT_EQ(r.status, 2) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("usage: suudokuan-demo FOLDER\n")));
        EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QStringLiteral("-x"))));
    }
}

// The demo school is written only into a new or empty folder: one that holds anything may be a
// school's, and is left as it is.
TEST(DemoSchool, RefusesAFolderThatHoldsAnything) {
    QTemporaryDir dir;
    writeCp932(dir.filePath(QStringLiteral("新名簿.txt")),
               QStringLiteral("1,2015,0,0,\"a\",0,,\n"));
    const QByteArray before = readBytes(dir.filePath(QStringLiteral("新名簿.txt")));
    const ProcessRun r = runProgram(QStringLiteral(SUUDOKUAN_DEMO), {dir.path()});
    // As with init, a folder holding a roster is refused with status 1, and its contents stay byte
    // for byte the same.
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("is not empty"))) << r.err.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("新名簿.txt")});
    EXPECT_EQ(readBytes(dir.filePath(QStringLiteral("新名簿.txt"))), before);

    // A folder that does not exist yet is made.
    const ProcessRun fresh =
        runProgram(QStringLiteral(SUUDOKUAN_DEMO), {dir.filePath(QStringLiteral("new/school"))});
    EXPECT_EQ(fresh.status, 0) << fresh.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("new/school/パスデータ.txt"))));
}

} // namespace
