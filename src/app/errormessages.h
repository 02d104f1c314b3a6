// How the program shows an error of a file it reads or writes: the title names the file, the
// text is the error's own message. The one place where an error type becomes a message box.
#pragma once
#include <QString>
#include <exception>

struct ErrorMessage {
    QString title;
    QString text;
};

// The settings, the roster or the results file; any other error keeps its own text.
ErrorMessage errorMessage(const std::exception& error);

// The title of the notice about rounds kept on this machine: it concerns the results file.
QString keptRoundsNoticeTitle();
