// The titles of error message boxes: each error type names the file it concerns, the roster's
// errors before the load errors they are a kind of.
#include "app/errormessages.h"

#include "results/resultsfile.h"
#include "roster/roster.h"
#include "text/loaderror.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

// Each case throws one exception and checks what errorMessage makes of it; the RosterError case is
// built from a LoadError yet still expects the roster's title, not the settings file's.
TEST(ErrorMessage, TitleNamesTheFileAndTextIsTheErrorsOwn) {
    const struct {
        std::function<void()> raise;
        QString title;
        QString text;
    } cases[] = {
        {[] { throw ResultsFileError(QStringLiteral("成績が書けません")); },
         QStringLiteral("成績ファイルのエラー"), QStringLiteral("成績が書けません")},
        {[] { throw RecordMovedError(QStringLiteral("記録が動きました")); },
         QStringLiteral("成績ファイルのエラー"), QStringLiteral("記録が動きました")},
        {[] { throw RosterError(LoadError(QStringLiteral("名簿が読めません"))); },
         QStringLiteral("名簿のエラー"), QStringLiteral("名簿が読めません")},
        {[] { throw LoadError(QStringLiteral("設定が読めません")); },
         QStringLiteral("設定ファイルのエラー"), QStringLiteral("設定が読めません")},
        {[] { throw std::runtime_error("other"); }, QStringLiteral("エラー"),
         QStringLiteral("other")},
    };
    for (const auto& c : cases) {
        try {
            c.raise();
            // Reached only when raise() returns without throwing, so a case that throws nothing
            // fails instead of passing unchecked.
            FAIL() << "nothing was thrown";
        } catch (const std::exception& e) {
            // Caught through a std::exception reference, so errorMessage receives the thrown
            // object itself; a plain std::runtime_error gets the generic title.
            const ErrorMessage shown = errorMessage(e);
            // The expected text names the failing case, since the cases carry no label of their
            // own.
            EXPECT_EQ(shown.title, c.title) << c.text.toStdString();
            EXPECT_EQ(shown.text, c.text);
        }
    }
}
