// The files of a school folder: a new school's, each written beside its place and renamed into
// it, and the made-up schools' written in place.
#include "schoolkit/schoolfiles.h"

#include "schoolkit/wavsynth.h"
#include "startup/criteria.h"
#include "text/cp932.h"
#include "text/itemlist.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <stdexcept>

// writeSchoolFiles puts its program folder under this name; makeSchool uses o.programFolderName
// instead.
const QString kProgramFolderName = QStringLiteral("数読庵");

namespace {

// Target, lowest pass line, target points and rounds, multiplier, overdo limits and the two
// windows of the first four levels.
struct LevelCriteria {
    int target;
    int minimum;
    int clearPoints;
    int clearCount;
    double pointRate;
    int overdoCount;
    int overdoPoints;
    int judgePeriod;
    int overdoPeriod;
};
// Row i holds the criteria of level i + 1, in the field order of LevelCriteria.
const LevelCriteria kLevels[] = {
    {60, 90, 300, 20, 1.0, 12, 0, 7, 1},
    {80, 120, 300, 20, 1.5, 10, 0, 7, 1},
    {100, 150, 300, 20, 2.0, 8, 0, 14, 1},
    {150, 220, 300, 20, 3.0, 6, 0, 14, 1},
};
// This is four, the number of rows in kLevels; it is used to clamp the row chosen for higher
// levels.
constexpr int kStarterLevels = sizeof kLevels / sizeof kLevels[0];

// `why` is written without a null check, so callers must pass one; on failure it holds the path
// and then cp932's reason.
bool writeText(const QString& path, const QString& text, QString* why) {
    QString reason;
    if (cp932::writeFile(path, text, &reason))
        return true;
    *why = path + QStringLiteral(": ") + reason;
    return false;
}

bool writeSound(const QString& path, const Samples& samples, QString* why) {
    if (writeWav(path, samples))
        return true;
    *why = path + QStringLiteral(": cannot be written");
    return false;
}

// The cue list and its cues: the three the program needs, and the two end-of-round ones.
bool writeSounds(const QString& folder, QString* why) {
    // mkpath also creates missing parents, and it succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        *why = folder + QStringLiteral(": cannot be created");
        return false;
    }
    // Each block is a title line, then the stems of its wav files, closed by "*"; every stem named
    // here is written below.
    const QString cueList =
        QStringLiteral("正解音2\nseikai1\nseikai2\n*\n間違い音1\nbubu\n*\n間違い音2\nbubu\n*\n"
                       "自己最高音2\njikosaikou\n*\n不合格音1\nyokudekita\n*\n");
    // The && chain stops at the first failed write, so `why` names that file; files written before
    // it stay on disk and later ones are not written.
    return writeText(folder + QStringLiteral("新音ファイル.txt"), cueList, why) &&
           writeSound(folder + QStringLiteral("seikai1.wav"), chime({1047, 1319}, 0.18), why) &&
           writeSound(folder + QStringLiteral("seikai2.wav"), chime({1319, 1568}, 0.18), why) &&
           writeSound(folder + QStringLiteral("bubu.wav"), buzz(0.45), why) &&
           writeSound(folder + QStringLiteral("jikosaikou.wav"),
                      chime({784, 988, 1175, 1568}, 0.16), why) &&
           writeSound(folder + QStringLiteral("yokudekita.wav"), chime({880, 1109, 1319}, 0.16),
                      why) &&
           writeSound(folder + QStringLiteral("最高1.wav"), fanfare(false), why) &&
           writeSound(folder + QStringLiteral("合格.wav"), fanfare(true), why);
}

} // namespace

ProgramState starterCriteria(int levels) {
    ProgramState p;
    // Slot 0 is never filled, and levels at or past kLevelSlots are dropped; levels above four
    // reuse the last row, so with levels = 6, levels 5 and 6 both get target 150 and minimum 220.
    for (int level = 1; level <= levels && level < kLevelSlots; ++level) {
        const LevelCriteria& c = kLevels[std::min(level, kStarterLevels) - 1];
        p.targetTime[level] = c.target;
        p.minimumTime[level] = c.minimum;
        p.clearPoints[level] = c.clearPoints;
        p.clearCount[level] = static_cast<std::int16_t>(c.clearCount);
        p.pointRate[level] = c.pointRate;
        p.overdoCount[level] = Value::fromNumber(c.overdoCount);
        p.overdoPoints[level] = Value::fromNumber(c.overdoPoints);
        p.judgePeriod[level] = Value::fromNumber(c.judgePeriod);
        p.overdoPeriod[level] = Value::fromNumber(c.overdoPeriod);
    }
    return p;
}

// The line has eight comma fields, the count the roster reader expects: rosterLine(1, 2015, "A",
// 0) gives 1,2015,0,0,"A",0,"","" followed by a newline.
QString rosterLine(int number, int birthYear, const QString& name, int status) {
    return QStringLiteral("%1,%2,0,0,\"%3\",%4,\"\",\"\"\n")
        .arg(number)
        .arg(birthYear)
        .arg(name)
        .arg(status);
}

// The text is ten lines: the root, then 2 through 10 one per line, and it ends with a newline.
QString pathFileText(const QString& root) {
    QString text = root;
    for (int i = 2; i <= 10; ++i)
        text += QStringLiteral("\n") + QString::number(i);
    return text + u'\n';
}

// Hidden and system entries count as content, so a folder holding only a hidden file is not empty.
bool isNewOrEmpty(const QDir& folder) {
    return !folder.exists() ||
           folder.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

bool writeSchoolFiles(const NewSchool& school, QString* why) {
    const QString program = school.root + kProgramFolderName + u'/';
    if (!QDir().mkpath(program)) {
        *why = program + QStringLiteral(": cannot be created");
        return false;
    }
    // One item a line; a title or password holding a comma is quoted.
    QString common;
    // Ten lines are written in order: start month, site code joined to its title, three zeros,
    // password, four zeros; each item is passed to joinItems alone so it is quoted on its own.
    for (const QString& item :
         {QString::number(school.schoolYearStartMonth), school.siteCode + school.siteTitle,
          QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), school.password,
          QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")})
        common += joinItems({item}) + u'\n';
    if (!writeText(school.root + QStringLiteral("共通データ.txt"), common, why) ||
        !writeText(school.root + QStringLiteral("新名簿.txt"), school.roster, why) ||
        !writeSounds(school.root + QStringLiteral("音フォルダ/"), why))
        return false;
    QString reason;
    // The criteria table goes into the program folder last, after the common data, roster and
    // sounds have been written.
    if (!writeCriteriaTable(starterCriteria(school.levels), school.levels, program, &reason)) {
        *why = reason;
        return false;
    }
    return true;
}

bool writePathFile(const QString& root, QString* why) {
    return writeText(root + QStringLiteral("パスデータ.txt"), pathFileText(root), why);
}

// The parent folder is created first; an open failure or a short write throws runtime_error, and
// Truncate replaces any existing file.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// Every "\n" becomes "\r\n" before encoding, so callers write plain newlines.
void writeCp932(const QString& path, const QString& text) {
    QString crlf = text;
    crlf.replace(QChar('\n'), QStringLiteral("\r\n"));
    writeBytes(path, cp932::encode(crlf));
}

// A missing or unreadable file gives an empty array rather than an error, which addRecords and
// recordsOnDisk rely on.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// These rows are not the ones in kLevels: the third is 100,150,300,20,2,0,3000,14,2, where kLevels
// holds 100,150,300,20,2.0,8,0,14,1.
QString SchoolOptions::defaultCriteria() {
    return criteriaHeadingLine() + QStringLiteral("\n"
                                                  "60,90,300,20,1,0,0,7,1,,,\n"
                                                  "80,120,300,20,1.5,10,0,7,1,,,\n"
                                                  "100,150,300,20,2,0,3000,14,2,,,\n"
                                                  "150,220,300,20,3,0,0,30,1,,,\n");
}

// Each file is written in place with writeBytes, so a failure throws; the return is the program
// folder with a trailing slash.
QString makeSchool(const QString& root, const SchoolOptions& o) {
    // A relative root is made absolute and given a trailing slash, so the file names below can
    // simply be appended.
    const QString r = QDir(root).absolutePath() + u'/';
    writeCp932(r + QStringLiteral("パスデータ.txt"), pathFileText(r));
    writeCp932(r + QStringLiteral("共通データ.txt"), o.commonSettings);
    QString roster = o.roster;
    // An empty o.roster is replaced by three default lines, so this path never writes an empty
    // roster file.
    if (roster.isEmpty())
        roster = rosterLine(1, 2015, QStringLiteral("山田　太郎")) +
                 rosterLine(2, 2016, QStringLiteral("佐藤　花子")) +
                 rosterLine(3, 1980, QStringLiteral("★田中先生"));
    writeCp932(r + QStringLiteral("新名簿.txt"), roster);
    // The sound folder does not need to exist beforehand, because writeBytes creates it.
    writeCp932(r + QStringLiteral("音フォルダ/新音ファイル.txt"), o.cueList);
    const QString program = r + o.programFolderName + u'/';
    QDir().mkpath(program);
    writeCp932(program + kCriteriaFileName, o.criteria);
    return program;
}
