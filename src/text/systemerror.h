// The program's Japanese words for the system's error numbers, shared by every file the program
// reads or writes (the results file, its backups, a printed PDF).
#pragma once
#include <QString>

namespace posixfile {

// Error numbers and descriptions the program reports, as its users have always seen them: the
// one place where a system error becomes Japanese text.
struct ErrorText {
    int number;
    QString description;
};
ErrorText errorText(int err);

} // namespace posixfile
