// suudokuan-admin init: writes a new, empty school the program can start on: the path file, the
// common settings, a roster holding the teachers, the sound folder with its cues and the program
// folder with the criteria table. Only into a folder that is new or empty.
#include "admin/command.h"
#include "admin/options.h"
#include "menu/menutexts.h"
#include "roster/roster.h"
#include "schoolkit/schoolfiles.h"
#include "startup/criteria.h"
#include "startup/identity.h"
#include "state/limits.h"
#include "text/cp932.h"

#include <QDate>
#include <QRegularExpression>

namespace {

const char* const kUsage =
    "init ROOT --site CODE --title NAME --password TEXT [--teacher NAME ...] "
    "[--levels N]";

// The number of the first teacher in the roster; students take the numbers below.
constexpr int kFirstTeacherNumber = 901;
// A birth year makes a teacher's grade 大+ whatever the school year.
constexpr int kTeacherBirthYear = 1970;

// The value of a required option, the last one given.
QString required(const AdminArgs& args, const QString& option) {
    const QString value = args.value(option);
    if (value.isEmpty())
        throw UsageError(option + QStringLiteral(" is missing"));
    return value;
}

// A text that goes into a school's file as one item: one line, no double quote (the files have no
// way to write one inside an item), and every character in code page 932.
void checkItemText(const QString& option, const QString& text) {
    if (text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r'))
        throw UsageError(
            QStringLiteral("%1 \"%2\": a double quote or a line break cannot be written in the "
                           "school's files")
                .arg(option, text));
    if (cp932::decode(cp932::encode(text)) != text)
        throw UsageError(QStringLiteral("%1 \"%2\": holds a character that code page 932 does not "
                                        "have")
                             .arg(option, text));
}

QString rosterOfTeachers(const QStringList& teachers) {
    QString roster;
    for (qsizetype i = 0; i < teachers.size(); ++i) {
        const QString& name = teachers[i];
        checkItemText(QStringLiteral("--teacher"), name);
        if (!isTeacher(name))
            throw UsageError(QStringLiteral("--teacher \"%1\": a teacher's name holds ★ or 先生 "
                                            "(★田中, 山田先生), or the program takes a student")
                                 .arg(name));
        if (name.size() > kRosterTextWidth)
            throw UsageError(QStringLiteral("--teacher \"%1\": a name has at most %2 characters")
                                 .arg(name)
                                 .arg(kRosterTextWidth));
        roster += rosterLine(kFirstTeacherNumber + static_cast<int>(i), kTeacherBirthYear, name);
    }
    return roster;
}

void printWritten(const NewSchool& school, const QStringList& teachers, QTextStream& out) {
    const QString program = school.root + kProgramFolderName + u'/';
    QStringList numbered;
    for (qsizetype i = 0; i < teachers.size(); ++i)
        numbered << QStringLiteral("%1 %2").arg(teachers[i]).arg(kFirstTeacherNumber + i);
    out << "wrote a new school into " << school.root << "\n"
        << "  " << school.root << "パスデータ.txt: the path file, naming the root folder\n"
        << "  " << school.root << "共通データ.txt: site code " << school.siteCode << ", title "
        << school.siteTitle << ", data-change password (" << school.password.size()
        << " characters)\n"
        << "  " << school.root << kRosterFileName << ": the roster, "
        << (teachers.isEmpty() ? QStringLiteral("empty")
                               : QStringLiteral("teachers ") + numbered.join(QStringLiteral(", ")))
        << "\n"
        << "  " << school.root << "音フォルダ/: the cue list 新音ファイル.txt and its WAV files\n"
        << "  " << program << kCriteriaFileName << ": the criteria of " << school.levels
        << " levels\n"
        << "next:\n"
        << "  add the students to " << school.root << kRosterFileName
        << " (code page 932, CR LF), one line a student:\n"
        << "    NUMBER,BIRTH_YEAR,0,0,\"NAME\",0,\"\",\"\"   e.g. "
           "12,2019,0,0,\"山田　太郎\",0,\"\",\"\"\n"
        << "    (numbers 1-" << kMaxStudent
        << " not taken by a teacher; edit it with: iconv -f CP932 -t UTF-8)\n"
        << "  check it: suudokuan-admin check " << program << "\n"
        << "  start it: suudokuan " << program << "\n"
        << "    (or write programFolder=" << program << " in /etc/suudokuan/suudokuan.conf)\n";
}

int init(const QStringList& words, AdminIo& io) {
    const AdminArgs args = parseAdminArgs(
        words, {{QStringLiteral("ROOT")},
                {QStringLiteral("--site"), QStringLiteral("--title"), QStringLiteral("--password"),
                 QStringLiteral("--teacher"), QStringLiteral("--levels")}});
    NewSchool school;
    school.siteCode = required(args, QStringLiteral("--site"));
    static const QRegularExpression fiveDigits(QStringLiteral("^[0-9]{5}$"));
    if (!fiveDigits.match(school.siteCode).hasMatch() || school.siteCode == u"00000")
        throw UsageError(QStringLiteral("--site \"%1\": the site code is five digits, not 00000 "
                                        "(10001)")
                             .arg(school.siteCode));
    school.siteTitle = required(args, QStringLiteral("--title"));
    checkItemText(QStringLiteral("--title"), school.siteTitle);
    school.password = required(args, QStringLiteral("--password"));
    checkItemText(QStringLiteral("--password"), school.password);
    readWholeNumber(args, QStringLiteral("--levels"), &school.levels, kOfferedLevels,
                    kCriteriaMaxLines - 1);
    const QStringList teachers = args.values.value(QStringLiteral("--teacher"));
    school.roster = rosterOfTeachers(teachers);

    const QDir target(args.words[0]);
    school.root = target.absolutePath() + u'/';
    // A folder that holds anything may be a school's already, and nothing of it is overwritten.
    if (!isNewOrEmpty(target)) {
        io.err << "suudokuan-admin: " << school.root
               << " is not empty; a new school is written only into a new or empty folder\n";
        return 1;
    }
    QString why;
    if (!writeSchoolFiles(school, &why) || !writePathFile(school.root, &why)) {
        io.err << "suudokuan-admin: " << why << "\n";
        return 1;
    }
    printWritten(school, teachers, io.out);
    return 0;
}

AdminCommand reg("init", kUsage,
                 "writes a new, empty school into ROOT, a new or empty folder, and says what to do "
                 "next",
                 init);

} // namespace
