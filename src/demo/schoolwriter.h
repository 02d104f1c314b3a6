// Writing a new school: the common settings, the roster, the sound folder with synthesised cues,
// the program folder with its criteria table, and the path file that makes the school whole.
// suudokuan-demo and `suudokuan-admin init` write their schools with it.
#pragma once
#include "state/appstate.h"

#include <QDir>
#include <QString>

extern const QString kProgramFolderName; // "数読庵", the program folder below the root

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

// One roster line: a listed person (status 0).
QString rosterLine(int number, int birthYear, const QString& name, int status = 0);

// Whether `folder` is missing or holds nothing at all: the only folders a new school is written
// into, so that no file of a school already there is overwritten.
bool isNewOrEmpty(const QDir& folder);

// Writes every file of the school but the path file: the common settings, the roster, the sound
// folder and the program folder with its criteria table. False with *why (naming the file) on
// the first failure.
bool writeSchoolFiles(const NewSchool& school, QString* why);

// Writes the path file last: a school it names is whole.
bool writePathFile(const QString& root, QString* why);
