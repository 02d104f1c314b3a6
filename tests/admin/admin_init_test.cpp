// suudokuan-admin init as an installer runs it: the new school it writes starts (check exits 0 on
// it) with the teachers given and the criteria of N levels; a folder that holds anything and a
// command line it cannot use are refused and nothing is written.
#include "roster/roster.h"
#include "startup/criteria.h"
#include "support/adminrun.h"
#include "support/testsupport.h"
#include "text/cp932.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds an init command line with the three options init requires, each followed by exactly one
// value, and appends `more` after them. The later test that deletes an option relies on that
// pairing. The title and the password each hold a comma, so they test quoting in the files init
// writes. Check later reports "12,34" as 5 characters.
QStringList initArgs(const QString& root, const QStringList& more = {}) {
    return QStringList{QStringLiteral("init"),       root,
                       QStringLiteral("--site"),     QStringLiteral("10001"),
                       QStringLiteral("--title"),    QStringLiteral("数読庵塾, 本校"),
                       QStringLiteral("--password"), QStringLiteral("12,34")} +
           more;
}

// When cp932::readFile gives no value, "(unreadable)" stands in, so a failed read shows up as a
// plain mismatch in EXPECT_EQ.
QString fileText(const QString& path) {
    return cp932::readFile(path).value_or(QStringLiteral("(unreadable)"));
}

TEST(AdminInit, WritesASchoolTheProgramStartsOn) {
    QTemporaryDir dir;
    // The root is a "juku" folder that does not exist yet, so init must create it. The trailing
    // slash matters because check prints rootFolder with one, and the expected line is built from
    // this string.
    const QString root = dir.filePath(QStringLiteral("juku")) + u'/';
    // Teachers are numbered from 901 in the order given: the first gets 901 and the second 902.
    // One name carries ★ and a full-width space, the other ends in 先生, and both are accepted.
    const ProcessRun r =
        runAdmin(initArgs(root, {QStringLiteral("--teacher"), QStringLiteral("★高橋　理恵"),
                                 QStringLiteral("--teacher"), QStringLiteral("森本先生")}));
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The program folder sits under the root. Init's output must tell the installer to run check
    // and the program on exactly this path.
    const QString program = root + QStringLiteral("数読庵/");
    // What was written and what to do next.
    for (const QString& line : {root + QStringLiteral("パスデータ.txt"),
                                root + QStringLiteral("新名簿.txt: the roster, "
                                                      "teachers ★高橋　理恵 901, "
                                                      "森本先生 902"),
                                QStringLiteral("NUMBER,BIRTH_YEAR,0,0,\"NAME\",0,\"\",\"\""),
                                QStringLiteral("suudokuan-admin check ") + program,
                                QStringLiteral("suudokuan ") + program})
        EXPECT_TRUE(r.outText().contains(line)) << line.toStdString() << "\n"
                                                << r.out.toStdString();

    // Check on the new folder must exit 0, which means the program can load everything init wrote.
    const ProcessRun check = runAdmin({QStringLiteral("check"), program});
    ASSERT_EQ(check.status, 0) << check.err.toStdString();
    // Each expected line is matched with its newline, so "siteCode=10001" cannot pass as the
    // prefix of a longer value. k=4 is the fourth level's default criteria. listedStudents=2
    // counts the two teachers, and records=0 means init writes no results.
    for (const QString& line :
         {QStringLiteral("rootFolder=") + root, QStringLiteral("siteCode=10001"),
          QStringLiteral("siteTitle=数読庵塾, 本校"),
          QStringLiteral("dataChangePassword=set, 5 characters"), QStringLiteral("cueCount=5"),
          QStringLiteral("criteria k=4 targetTime=150 minimumTime=220 clearPoints=300 "
                         "clearCount=20 pointRate=3 overdoCount=6 overdoPoints=0 judgePeriod=14 "
                         "overdoPeriod=1"),
          QStringLiteral("listedStudents=2"), QStringLiteral("records=0")})
        EXPECT_TRUE(check.outText().contains(line + u'\n')) << line.toStdString() << "\n"
                                                            << check.out.toStdString();
    // Init writes a password and every cue, so check has nothing to warn of.
    EXPECT_FALSE(check.outText().contains(QStringLiteral("warning:"))) << check.out.toStdString();
    // Each roster line has the teacher's number and birth year 1970, the name quoted, and CRLF
    // line ends. This is the same field layout as the NUMBER,BIRTH_YEAR template printed above.
    EXPECT_EQ(fileText(root + kRosterFileName),
              QStringLiteral("901,1970,0,0,\"★高橋　理恵\",0,\"\",\"\"\r\n"
                             "902,1970,0,0,\"森本先生\",0,\"\",\"\"\r\n"));
    // The cues the list names are there.
    for (const char* wav :
         {"seikai1", "seikai2", "bubu", "jikosaikou", "yokudekita", "最高1", "合格"})
        EXPECT_TRUE(QFileInfo(root + QStringLiteral("音フォルダ/") + QString::fromUtf8(wav) +
                              QStringLiteral(".wav"))
                        .size() > 1000)
            << wav;
}

// More levels than four: the criteria table has a line for each, the fourth's values after it.
TEST(AdminInit, LevelsGivesTheCriteriaTableItsLines) {
    // The root here is the temporary folder itself, which exists but is empty, so an existing
    // empty folder is accepted.
    QTemporaryDir dir;
    const ProcessRun r = runAdmin(initArgs(dir.path(), {QStringLiteral("--levels"), "6"}));
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QString program = dir.filePath(QStringLiteral("数読庵/"));
    // Splitting on CRLF gives the heading, six level lines and one empty string after the last
    // line end: 1 + 6 + 1 = 8.
    const QStringList lines = fileText(program + kCriteriaFileName).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.size(), 8); // heading, six levels, nothing after the last line end
    // Index 6 is level six, because index 0 is the heading. It repeats level four's nine values,
    // followed by three empty fields.
    EXPECT_EQ(lines[6], QStringLiteral("150,220,300,20,3,6,0,14,1,,,"));
    // A six-level table still loads.
    EXPECT_EQ(runAdmin({QStringLiteral("check"), program}).status, 0);
}

TEST(AdminInit, RefusesWhatItCannotWriteAndWritesNothing) {
    // Each case is checked for exit 2, the given message after the "suudokuan-admin: " prefix, the
    // init usage line, and no root folder created.
    const struct {
        const char* what;
        QStringList more;
        QString message; // after "suudokuan-admin: "
    } cases[] = {
        {"a teacher without ★ or 先生",
         {"--teacher", "★高橋", "--teacher", "田中"},
         QStringLiteral("--teacher \"田中\": a teacher's name holds ★ or 先生")},
        {"a teacher's name too long",
         {"--teacher", QStringLiteral("★") + QString(20, u'あ')},
         QStringLiteral("a name has at most 20 characters")},
        {"fewer levels than the program offers", {"--levels", "3"}, QStringLiteral("--levels")},
        {"more levels than the table holds", {"--levels", "36"}, QStringLiteral("--levels")},
        {"a double quote in the title",
         {"--title", "\"塾\""},
         QStringLiteral("a double quote or a line break cannot be written")},
        {"a character code page 932 does not have",
         {"--title", QStringLiteral("塾🙂")},
         QStringLiteral("code page 932 does not have")},
        {"a site code that is no code", {"--site", "00000"}, QStringLiteral("--site \"00000\"")},
        {"an option init does not take", {"--now", "2026-12-11 10:00:00"}, QStringLiteral("--now")},
    };
    // SCOPED_TRACE names the case in any failure, and each case gets a fresh temporary folder.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString root = dir.filePath(QStringLiteral("juku"));
        const ProcessRun r = runAdmin(initArgs(root, c.more));
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("suudokuan-admin: ")) &&
                    r.err.contains(c.message))
            << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("usage: suudokuan-admin init ROOT")));
        // The root does not exist yet, so its absence shows the refusal came before anything was
        // written.
        EXPECT_FALSE(QFileInfo::exists(root));
    }
    // Each required option missing.
    for (const QString& option :
         {QStringLiteral("--site"), QStringLiteral("--title"), QStringLiteral("--password")}) {
        QTemporaryDir dir;
        QStringList args = initArgs(dir.filePath(QStringLiteral("juku")));
        // indexOf finds the option and remove(i, 2) drops it together with its value, leaving the
        // other two options whole.
        args.remove(args.indexOf(option), 2);
        const ProcessRun r = runAdmin(args);
        EXPECT_EQ(r.status, 2) << option.toStdString();
        EXPECT_TRUE(r.err.contains(option + QStringLiteral(" is missing"))) << r.err.toStdString();
    }
}

// A folder that holds anything may be a school's: it is refused and left as it is.
TEST(AdminInit, RefusesARootThatHoldsAnything) {
    // A single roster file is enough to make the folder "hold anything".
    QTemporaryDir dir;
    writeCp932(dir.filePath(QStringLiteral("新名簿.txt")),
               QStringLiteral("1,2015,0,0,\"a\",0,,\n"));
    const QByteArray before = readBytes(dir.filePath(QStringLiteral("新名簿.txt")));
    const ProcessRun r = runAdmin(initArgs(dir.path()));
    // The status is 1, not 2: the command line is valid, but the folder is refused.
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("is not empty"))) << r.err.toStdString();
    // The folder still holds only the roster, and its bytes are unchanged, so init added and
    // rewrote nothing.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("新名簿.txt")});
    EXPECT_EQ(readBytes(dir.filePath(QStringLiteral("新名簿.txt"))), before);
}

} // namespace
