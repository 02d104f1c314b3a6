// Installation folders and settings files: the path file beside the program folder, the common
// settings of the family root, then the program identity, the criteria table and the cue list.
#pragma once
#include "state/appstate.h"

#include <QString>

// Turns a folder or file path as written in a settings file into this system's form: "\" is a
// separator like "/". A Windows drive letter cannot be reached here and throws LoadError.
QString toLocalPath(const QString& written, const QString& fileName, const QString& filePath);

// Splits item 2 of the common settings into the five-character site code and the title.
void splitSiteTitle(const QString& item, QString* siteCode, QString* siteTitle);

// The places an installed program may be told its program folder, and the configuration file
// that may name it.
struct ProgramFolderSources {
    QString executableFolder; // the folder the running program was started from
    QString argument;         // PROGRAM_FOLDER on the command line (empty: not given)
    QString environment;      // SUUDOKUAN_PROGRAM_FOLDER (empty: not set)
    QString configFile;       // normally kConfigFile
};
extern const QString kConfigFile; // "/etc/suudokuan/suudokuan.conf"

// The program folder to start on. A school's own copy of the program sits in its program folder
// (the path file in the folder above): that folder holds. A program installed for the whole
// system sits elsewhere, and is told its folder by the first of the argument, the environment
// variable and a line "programFolder=FOLDER" in the configuration file. With none of them,
// throws LoadError naming the three ways.
QString findProgramFolder(const ProgramFolderSources& sources);

// Reads everything start-up needs; `programFolder` is the folder of the executable. Throws
// LoadError with the program's message on the first problem; nothing is written.
void loadSettings(AppState& state, const QString& programFolder);
