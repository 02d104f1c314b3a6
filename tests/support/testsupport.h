// What the tests share beyond the school kit (the stand-in services and the school writer, which
// it brings along): how a failing check shows a text, and running a program to its end.
#pragma once
#include "schoolkit/fakeservices.h"
#include "schoolkit/schoolfiles.h"
#include "startup/criteria.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <ostream>

// Test failures show a text as the text, and a list of texts as those texts.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// A finished child process: exit status, standard output (raw bytes) and standard error.
struct ProcessRun {
    int status = -1;
    QByteArray out;
    QString err;
    QString outText() const { return QString::fromUtf8(out); }
    // Standard output a line each (nothing after the last line end).
    QStringList outLines() const {
        QStringList lines = outText().split(u'\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
};
// Runs a program to its end (at most a minute) and collects what it printed.
ProcessRun runProgram(const QString& program, const QStringList& args);
