// Error types to their message boxes' titles and texts.
#include "app/errormessages.h"

#include "results/resultsfile.h"
#include "roster/roster.h"
#include "text/loaderror.h"

namespace {
const QString kResultsFileTitle = QStringLiteral("成績ファイルのエラー");
} // namespace

ErrorMessage errorMessage(const std::exception& error) {
    if (const auto* results = dynamic_cast<const ResultsFileError*>(&error))
        return {kResultsFileTitle, results->message()};
    // The roster's errors are load errors too: asked first.
    if (const auto* roster = dynamic_cast<const RosterError*>(&error))
        return {QStringLiteral("名簿のエラー"), roster->message()};
    if (const auto* load = dynamic_cast<const LoadError*>(&error))
        return {QStringLiteral("設定ファイルのエラー"), load->message()};
    return {QStringLiteral("エラー"), QString::fromLocal8Bit(error.what())};
}

QString keptRoundsNoticeTitle() {
    return kResultsFileTitle;
}
