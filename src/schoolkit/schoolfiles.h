// Writing the files of a school folder in code page 932: the family root (path file, common
// settings, roster, sound folder with its cue list) and the program folder with its criteria table.
// A new school as suudokuan-demo and `suudokuan-admin init` write it, and the made-up schools of
// the tests, benchmarks and tools, whose files hold whatever text a case needs.
#pragma once
#include "state/appstate.h"

#include <QByteArray>
#include <QDir>
#include <QString>

extern const QString kProgramFolderName; // "数読庵", the program folder below the root

// One roster line: a listed person (status 0).
QString rosterLine(int number, int birthYear, const QString& name, int status = 0);

// The path file's text: the root folder, then the nine lines after it.
QString pathFileText(const QString& root);

// --- A new school, written safely: each file beside its place and renamed into it.

// What a new school starts with.
struct NewSchool {
    QString root; // absolute, ending with "/"
    int schoolYearStartMonth = 4;
    QString siteCode; // five characters, or empty
    QString siteTitle;
    QString password; // the teachers' data-change password
    QString roster;   // the roster's text, one line a person (rosterLine)
    int levels = 4;   // lines of the criteria table
};

// The criteria every new school starts with, for levels 1..levels: four levels that lead from
// four-digit numbers to fourteen, and the fourth's values for any level after it.
ProgramState starterCriteria(int levels);

// Whether `folder` is missing or holds nothing at all: the only folders a new school is written
// into, so that no file of a school already there is overwritten.
bool isNewOrEmpty(const QDir& folder);

// Writes every file of the school but the path file: the common settings, the roster, the sound
// folder and the program folder with its criteria table. False with *why (naming the file) on
// the first failure.
bool writeSchoolFiles(const NewSchool& school, QString* why);

// Writes the path file last: a school it names is whole.
bool writePathFile(const QString& root, QString* why);

// --- Made-up schools of the tests, benchmarks and tools. The files are written in place, as a
// case that changes a file under a running program needs; a file that cannot be written throws
// std::runtime_error naming it, so nothing goes on with a school that is not there.

// Writes raw bytes, making the folder first.
void writeBytes(const QString& path, const QByteArray& bytes);
// Writes a text file in code page 932 with CR LF line ends ("\n" in `text` becomes CR LF).
void writeCp932(const QString& path, const QString& text);
// The whole file, or nothing when it cannot be read.
QByteArray readBytes(const QString& path);

// The texts of a small school's files, each written as given.
struct SchoolOptions {
    QString commonSettings =
        QStringLiteral("4\n12345テスト塾\n0\n0\n0\n\"pass,word\"\n0\n0\n0\n0\n");
    QString criteria = defaultCriteria();
    QString roster; // empty: a small default roster
    QString cueList = QStringLiteral("正解音2\nseikai\n*\n間違い音1\nbubu\n*\n間違い音2\nbubu\n*\n"
                                     "自己最高音2\njiko\n*\n不合格音1\nyoku\n*\n");
    QString programFolderName = kProgramFolderName;

    // A criteria table of four levels.
    static QString defaultCriteria();
};

// A complete small school below `root`: path file, common settings, roster, sound folder with
// its cue list and the program folder `programFolderName` with its criteria table. Returns the
// program folder.
QString makeSchool(const QString& root, const SchoolOptions& options = {});
