// Texts of the level menu.
#include "menu/menutexts.h"

#include "reports/reporthelpers.h"
#include "text/dateserial.h"
#include "text/numparse.h"

const QString kBestCaption = QStringLiteral("BEST表示");
const QString kTodayOnlyCaption = QStringLiteral("本日のみ");
const QString kAllCaption = QStringLiteral("オール表示");
const QString kCumulativeOrderCaption = QStringLiteral("累計順");
const QString kTodayOrderCaption = QStringLiteral("本日順");
const QString kPointsTotalCaption = QStringLiteral("合計累計");
const QString kPointsTodayCaption = QStringLiteral("合計本日");
const QString kEverythingCaption = QStringLiteral("すべて");
const QString kCumulativeHeading = QStringLiteral("獲得ポイント（今まで順位）");
const QString kTodayPointsHeading = QStringLiteral("獲得ポイント（今日の順位）");
const QString kDefaultPeriodText = QStringLiteral("　　１ヶ月間の全成績");

// The match can be anywhere in the name, so "山田先生" counts as a teacher.
bool isTeacher(const QString& studentName) {
    return studentName.contains(u'★') || studentName.contains(QStringLiteral("先生"));
}

QString minutesSinceSignInText(int secondsSinceMidnight, int signInTime) {
    return QStringLiteral("起動後") +
           QString::number(minutesSince(signInTime, secondsSinceMidnight)) + QStringLiteral("分");
}

QString todayTotalText(int total) {
    return QStringLiteral("本日総回数＝") + QString::number(total) + QStringLiteral("回");
}

// Only the name is trimmed; the grade text is used as given, followed by one space.
QString gradeAndNameText(const QString& gradeText, const QString& studentName) {
    return gradeText + u' ' + trimBlanks(studentName);
}

QString siteAndNumberText(const QString& siteTitle, int studentNumber) {
    return siteTitle + u':' + QString::number(studentNumber);
}

// QString::size counts UTF-16 units, so a program name of 10 or more units gets 20 pt and shorter
// names get 24 pt.
int titlePointSize(const QString& programName) {
    return programName.size() > 9 ? 20 : 24;
}

QString levelNumberText(int level) {
    return QString::number(level);
}

// Qt takes the character after "&" as the mnemonic, so level 12's caption "ｽﾀｰﾄ(&12)" has "1" as
// its mnemonic.
QString startCaption(int level) {
    return QStringLiteral("ｽﾀｰﾄ") + QStringLiteral("(&") + QString::number(level) + u')';
}

QString passWindowText(const AppState& state, int student, int level) {
    const auto& r = state.results;
    // judgePeriod is indexed by level, like every per-level array of the program.
    return QStringLiteral("最近") +
           state.program.judgePeriod[static_cast<std::size_t>(level)].toText() +
           QStringLiteral("日=") + QString::number(r.countPass(student, level)) +
           QStringLiteral("回 / ") + QString::number(r.pointsPass(student, level)) +
           QStringLiteral("点");
}

QString targetLineText(const ProgramState& program, int level) {
    const auto i = static_cast<std::size_t>(level);
    const QString target =
        QStringLiteral("目標=") + QString::number(program.targetTime[i]) + QStringLiteral("秒");
    // A clearPoints of 9999 replaces the count, points and rate with dashes after the target time.
    if (program.clearPoints[i] == 9999)
        return target + QStringLiteral(" --------");
    return target + u' ' + QString::number(program.clearCount[i]) + QStringLiteral("回/") +
           QString::number(program.clearPoints[i]) + QStringLiteral("点(×") +
           shortestDecimal(program.pointRate[i]) + u')';
}

QString todayCountsText(const AppState& state, int student, int level) {
    // The count is kept as a float and may be fractional, so it is written with shortestDecimal. A
    // count of zero gives five dashes here, while allCountsText gives six.
    const float count = state.results.countToday(student, level);
    if (count == 0)
        return QStringLiteral("-----");
    return shortestDecimal(count) + QStringLiteral("回/") +
           QString::number(state.results.pointsToday(student, level)) + QStringLiteral("点");
}

QString allCountsText(const AppState& state, int student, int level) {
    const int count = state.results.countAll(student, level);
    if (count == 0)
        return QStringLiteral("------");
    return QString::number(count) + QStringLiteral("回/") +
           QString::number(state.results.pointsAll(student, level)) + QStringLiteral("点");
}

const QStringList& option2Captions() {
    // Each list is built on the first call only and lives until the program ends, so the returned
    // reference stays valid.
    static const QStringList captions = {QStringLiteral("ﾀｲﾑ表示"), QStringLiteral("ﾎﾟｲﾝﾄ表示"),
                                         QStringLiteral("個人ﾀｲﾑ")};
    return captions;
}

const QStringList& periodItems() {
    static const QStringList items = {
        QStringLiteral("　　　今週の全成績"), QStringLiteral("　　先週からの全成績"),
        QStringLiteral("　　１ヶ月間の全成績"), QStringLiteral("　　１年間の全成績"),
        QStringLiteral("　　今までの全成績\"")};
    return items;
}
