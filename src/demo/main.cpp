// suudokuan-demo FOLDER: writes a complete demo school (a family root with the path file, common
// settings, roster, sound folder with synthesised WAV files, and the program folder with a
// criteria table and about 60 days of results) into a new or empty folder, so the program can be
// tried at once.
#include "results/resultsfile.h"
#include "schoolkit/records.h"
#include "schoolkit/schoolfiles.h"
#include "text/cp932.h"
#include "text/dateserial.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <random>

namespace {

const char* const kUsage =
    "usage: suudokuan-demo FOLDER\n"
    "Writes a demo school into FOLDER, which must be new or empty: the family root with\n"
    "パスデータ.txt, 共通データ.txt, 新名簿.txt and 音フォルダ/, and the program folder 数読庵/\n"
    "with its criteria table and about 60 days of results. Copy the program suudokuan into\n"
    "FOLDER/数読庵/ and start it there.\n";

// The teachers' data-change password (item 6 of the common settings).
const char* const kPassword = "1234";

const char* const kStudentNames[] = {
    "青木　陽菜",   "石田　蓮",   "上野　結衣", "遠藤　湊",   "大川　さくら", "加藤　悠真",
    "木村　芽依",   "久保　大翔", "小林　葵",   "斎藤　陽翔", "佐々木　凛",   "清水　樹",
    "杉山　美咲",   "高田　颯太", "竹内　心春", "千葉　悠人", "土屋　莉子",   "中野　蒼",
    "西村　紬",     "野口　朝陽", "橋本　陽葵", "林　奏太",   "平野　咲良",   "福田　律",
    "藤井　杏",     "前田　新",   "松本　結菜", "丸山　湊斗", "三浦　優奈",   "宮崎　陸",
    "村上　彩花",   "森　隼",     "山口　美月", "山本　航",   "横山　七海",   "吉田　春樹",
    "和田　ひなた", "渡辺　健太", "岡本　真央", "内田　翔",
};
constexpr int kStudentCount = sizeof kStudentNames / sizeof kStudentNames[0];

struct Student {
    int number;
    int birthYear;
    QString name;
    int status;
    int grade;
};

const Student kTeachers[] = {
    {901, 1975, QStringLiteral("★高橋　理恵"), 0, 99},
    {902, 1982, QStringLiteral("森本先生"), 0, 99},
};

int schoolYearOf(const QDate& today, int startMonth) {
    return today.month() < startMonth ? today.year() - 1 : today.year();
}

std::vector<Student> makeStudents(int schoolYear) {
    std::vector<Student> students;
    // Grades from the pre-school year (-1, 0) to the first year of senior high (10).
    for (int i = 0; i < kStudentCount; ++i) {
        const int grade = -1 + (i * 12) / kStudentCount;
        const int status = (i == 7 || i == 23) ? 1 : (i == 15 || i == 31) ? 2 : 0;
        students.push_back(
            {i + 1, schoolYear - grade - 6, QString::fromUtf8(kStudentNames[i]), status, grade});
    }
    for (const Student& teacher : kTeachers)
        students.push_back(teacher);
    return students;
}

QString rosterText(const std::vector<Student>& students) {
    QString text;
    for (const Student& s : students)
        text += rosterLine(s.number, s.birthYear, s.name, s.status);
    return text;
}

// The demo school's criteria: those every new school starts with, for the four levels.
constexpr int kLevelCount = 4;
const ProgramState kCriteria = starterCriteria(kLevelCount);

// The keen student, 小林　葵 (number 9, 小１), has played level 1 today as often as its overdo
// limit allows, so on signing in the level menu covers level 1 with "やりすぎ禁止". Every other
// student plays at most three rounds a day, below every limit. The overdo window of level 1 is
// one day: the block shows on the day the demo school is written, a Sunday too.
constexpr int kKeenStudent = 9;
constexpr int kKeenLevel = 1;
static_assert(kKeenLevel < kLevelCount, "the last level is never blocked");

struct Round {
    double when; // date serial with time
    int student;
    int level;
    int time;
};

// Today's rounds of the keen student: as many as the overdo limit of the level, all in time, the
// last one shortly before now (squeezed together when the day is still young).
void addKeenRounds(std::vector<Round>& rounds, const QDateTime& now, std::mt19937& rng) {
    std::uniform_real_distribution<double> uni(0.0, 1.0);
    const int count = static_cast<int>(kCriteria.overdoCount[kKeenLevel].toNumber());
    const int target = kCriteria.targetTime[kKeenLevel];
    const int nowSecond = now.time().msecsSinceStartOfDay() / 1000;
    const int step = std::min(target + 60, nowSecond / (count + 1));
    const double today = toDateSerial(now.date());
    for (int r = 0; r < count; ++r) {
        const int second = nowSecond - (count - r) * step;
        const int time = static_cast<int>(target * (0.9 + 0.4 * uni(rng)));
        rounds.push_back({today + second / 86400.0, kKeenStudent, kKeenLevel, time});
    }
}

// Rounds of the last 60 days: each student practises on some days, at a level that suits the
// grade, and gets faster over the weeks; a few rounds run out of time. Today the keen student
// plays one level until it is blocked.
std::vector<Round> makeRounds(const std::vector<Student>& students, const QDateTime& now) {
    std::mt19937 rng(20261211);
    std::uniform_real_distribution<double> uni(0.0, 1.0);
    std::vector<Round> rounds;
    const QDate today = now.date();
    for (int back = 60; back >= 0; --back) {
        const QDate day = today.addDays(-back);
        if (day.dayOfWeek() == 7)
            continue; // the school is closed on Sundays
        for (const Student& s : students) {
            if (s.grade == 99 || s.status == 1)
                continue;
            if (back == 0 && s.number == kKeenStudent)
                continue; // today is addKeenRounds'
            if (uni(rng) > 0.45)
                continue;
            const int level = std::clamp(1 + (s.grade + 1) / 3, 1, kLevelCount);
            const int playLevel = (uni(rng) < 0.2 && level > 1) ? level - 1 : level;
            const int target = kCriteria.targetTime[playLevel];
            const int minimum = kCriteria.minimumTime[playLevel];
            const int count = 1 + static_cast<int>(uni(rng) * 3);
            const double skill = 1.0 + 0.9 * (back / 60.0) + 0.5 * ((s.number * 37) % 10) / 10.0;
            // Lessons run from 15:00 to 19:00; today's rounds fall in the three hours before
            // now, so today's lists have content whenever the demo is written.
            const int nowSecond = now.time().msecsSinceStartOfDay() / 1000;
            int startSecond = back == 0
                                  ? std::max(0, nowSecond - 3 * 3600) +
                                        static_cast<int>(uni(rng) * std::min(nowSecond, 3 * 3600))
                                  : 15 * 3600 + static_cast<int>(uni(rng) * 4 * 3600);
            for (int r = 0; r < count; ++r) {
                int time = static_cast<int>(target * skill * (0.8 + 0.4 * uni(rng)));
                if (uni(rng) < 0.03)
                    time = 99999;
                startSecond += 60 + std::min(time, minimum * 5);
                if (back == 0 && startSecond >= nowSecond)
                    break; // nothing from later today
                rounds.push_back(
                    {toDateSerial(day) + startSecond / 86400.0, s.number, playLevel, time});
            }
        }
    }
    addKeenRounds(rounds, now, rng);
    std::sort(rounds.begin(), rounds.end(),
              [](const Round& a, const Round& b) { return a.when < b.when; });
    return rounds;
}

// The rounds as records from the demo school's site.
std::vector<ResultRecord> resultRecords(const std::vector<Round>& rounds) {
    std::vector<ResultRecord> records;
    for (const Round& r : rounds) {
        const double day = std::floor(r.when);
        ResultRecord rec = roundRecord(day, r.when - day, r.student, r.level, r.time);
        rec.siteCode = cp932::fixedField(QStringLiteral("10001"), 5);
        records.push_back(rec);
    }
    return records;
}

// What was written, and how the teachers get into the data tools.
void printSummary(const QString& root, std::size_t names, std::size_t rounds) {
    QStringList teachers;
    for (const Student& t : kTeachers)
        teachers << QStringLiteral("%1 (%2)").arg(t.name).arg(t.number);
    QTextStream(stdout) << "demo school written to " << root << " (" << names << " names, "
                        << rounds << " rounds)\n"
                        << "teachers: " << teachers.join(QStringLiteral(", "))
                        << "; data-change password " << kPassword << "\n";
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() == 1 && (args[0] == u"--help" || args[0] == u"-h")) {
        QTextStream(stdout) << kUsage;
        return 0;
    }
    // A word that looks like an option is never taken for a folder name.
    if (args.size() != 1 || args[0].isEmpty() || args[0].startsWith(u'-')) {
        err << kUsage;
        return 2;
    }
    const QDir target(args[0]);
    const QString root = target.absolutePath() + u'/';
    // Every file of the demo school is written afresh: a folder that holds anything may be a
    // real school's, and nothing of it is overwritten.
    if (!isNewOrEmpty(target)) {
        err << "suudokuan-demo: " << root
            << " is not empty; the demo school is written only into a new or empty folder\n";
        return 1;
    }
    const QDateTime now = QDateTime::currentDateTime();
    const auto students = makeStudents(schoolYearOf(now.date(), 4));
    NewSchool school;
    school.root = root;
    school.siteCode = QStringLiteral("10001");
    school.siteTitle = QStringLiteral("数読庵デモ塾");
    school.password = QString::fromUtf8(kPassword);
    school.roster = rosterText(students);
    school.levels = kLevelCount;
    QString why;
    if (!writeSchoolFiles(school, &why)) {
        err << "suudokuan-demo: " << why << "\n";
        return 1;
    }
    QSaveFile results(root + kProgramFolderName + u'/' + kResultsFileName);
    const auto rounds = makeRounds(students, now);
    if (!results.open(QIODevice::WriteOnly) ||
        results.write(recordBytes(resultRecords(rounds))) < 0 || !results.commit()) {
        err << "suudokuan-demo: cannot write " << results.fileName() << "\n";
        return 1;
    }
    if (!writePathFile(root, &why)) {
        err << "suudokuan-demo: " << why << "\n";
        return 1;
    }
    printSummary(root, students.size(), rounds.size());
    return 0;
}
