// The level menu's texts: the header lines, each level column's counts, points and target line,
// the option captions, the grade and period lists.
#pragma once
#include "state/appstate.h"

#include <QString>
#include <QStringList>

// A student whose name holds "★" or "先生" is a teacher.
bool isTeacher(const QString& studentName);

// "起動後N分": whole minutes since the name was confirmed.
QString minutesSinceSignInText(int secondsSinceMidnight, int signInTime);
QString todayTotalText(int total); // "本日総回数＝N回"

QString gradeAndNameText(const QString& gradeText, const QString& studentName); // Label12
QString siteAndNumberText(const QString& siteTitle, int studentNumber);         // Label13
int titlePointSize(const QString& programName);                                 // Label11

// Column texts of level `level` for `student`.
QString levelNumberText(int level);                                    // Label1
QString startCaption(int level);                                       // Command4: ｽﾀｰﾄ(&i)
QString passWindowText(const AppState& state, int student, int level); // Label8
QString targetLineText(const ProgramState& program, int level);        // Label7
QString todayCountsText(const AppState& state, int student, int level); // Label14
QString allCountsText(const AppState& state, int student, int level);   // Label15

// Option captions and list contents.
extern const QString kBestCaption;            // "BEST表示"
extern const QString kTodayOnlyCaption;       // "本日のみ"
extern const QString kAllCaption;             // "オール表示"
extern const QString kCumulativeOrderCaption; // "累計順"
extern const QString kTodayOrderCaption;      // "本日順"
extern const QString kPointsTotalCaption;     // "合計累計"
extern const QString kPointsTodayCaption;     // "合計本日"
extern const QString kEverythingCaption;      // "すべて"
extern const QString kCumulativeHeading;      // "獲得ポイント（今まで順位）"
extern const QString kTodayPointsHeading;     // "獲得ポイント（今日の順位）"
const QStringList& option2Captions();    // ﾀｲﾑ表示, ﾎﾟｲﾝﾄ表示, 個人ﾀｲﾑ
const QStringList& periodItems();        // Combo2's five items, allResultsPeriod 1..5 in order
extern const QString kDefaultPeriodText; // Combo2's text at load: the one-month item
