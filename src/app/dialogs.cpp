// Message boxes for the program's messages.
#include "app/dialogs.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

bool loadQtTranslations() {
    // The translator is parented to the application object, so it lives as long as the application
    // does; this is why QCoreApplication::instance() must already exist when this is called.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_ja"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator))
        return true;
    // A translation that failed to load or to install is deleted here and not left with the
    // application.
    delete translator;
    return false;
}

void MessageBoxes::information(const QString& title, const QString& text) {
    QMessageBox::information(nullptr, title, text);
}

void MessageBoxes::error(const QString& title, const QString& text) {
    QMessageBox::critical(nullptr, title, text);
}

bool MessageBoxes::confirm(const QString& title, const QString& text, ConfirmButtons buttons) {
    // Only OK counts as agreement in the OK/Cancel box and only Yes in the Yes/No box; any other
    // answer, such as closing the box, gives false.
    if (buttons == ConfirmButtons::OkCancel)
        return QMessageBox::question(nullptr, title, text, QMessageBox::Ok | QMessageBox::Cancel) ==
               QMessageBox::Ok;
    return QMessageBox::question(nullptr, title, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void MessageBoxes::keepResponsive() {
    // One pass over the pending events, without waiting for new ones to arrive.
    QCoreApplication::processEvents();
}
