// suudokuan-screenshots FOLDER: starts App offscreen on a temporary school of about forty students
// and saves a PNG of every screen into FOLDER, with a listing of each screen's controls (place,
// size, visibility, type size) beside it, so two runs can be compared picture by picture.
#include "app/dialogs.h"
#include "drill/mainfrm.h"
#include "menu/seisekitime1.h"
#include "results/frmsyuuryou.h"
#include "results/recordround.h"
#include "results/resultsfile.h"
#include "roster/namesel.h"
#include "screens/fonts.h"
#include "startup/basefrm.h"
#include "startup/firstfrm.h"
#include "startup/frmver.h"
#include "support/school.h"
#include "teacher/frmdata.h"
#include "teacher/frmtimedata.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <utility>

namespace {

const QDate kToday(2026, 12, 11);

// Forty students from 中3 down to 幼1 and one teacher.
QString schoolRoster() {
    const QStringList family = {QStringLiteral("山田"), QStringLiteral("佐藤"),
                                QStringLiteral("鈴木"), QStringLiteral("高橋"),
                                QStringLiteral("田中"), QStringLiteral("伊藤"),
                                QStringLiteral("渡辺"), QStringLiteral("中村")};
    const QStringList given = {QStringLiteral("太郎"), QStringLiteral("花子"),
                               QStringLiteral("ゆう"), QStringLiteral("健"),
                               QStringLiteral("さくら")};
    QString roster;
    int number = 1;
    for (int i = 0; i < 40; ++i) {
        const int birthYear = 2011 + i % 12;
        const QString name =
            family[i % family.size()] + QChar(0x3000) + given[(i / 3) % given.size()];
        roster += rosterLine(number++, birthYear, name);
    }
    roster += rosterLine(number, 1975, QStringLiteral("★田中先生"));
    return roster;
}

// Four hundred rounds over the last nine days, some of them today.
std::vector<ResultRecord> schoolResults() {
    std::vector<ResultRecord> records;
    for (int k = 0; k < 400; ++k)
        records.push_back(roundRecord(kToday.addDays(-(k % 9)), QTime(9, 0).addSecs(k * 61),
                                      1 + (k * 7) % 37, 1 + k % 4, 40 + (k * 13) % 200));
    // For the report sheets: student 38 practised for a year and got faster, 39 played one
    // round, 40 none.
    for (int k = 0; k < 90; ++k)
        for (int level = 1; level <= 3; ++level)
            records.push_back(roundRecord(kToday.addDays(-360 + k * 4), QTime(17, level), 38, level,
                                          level * 30 + 140 - k - (k * 37) % 25));
    records.push_back(roundRecord(kToday.addDays(-3), QTime(18, 0), 39, 1, 95));
    return records;
}

// Lets window events run until `done` holds, at most five seconds.
bool waitFor(const std::function<bool()>& done) {
    QDeadlineTimer deadline(5000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

class Camera {
public:
    explicit Camera(QString folder) : folder_(std::move(folder)) { QDir().mkpath(folder_); }

    // Saves `screen` at `size` (its own size when empty) as NAME.png and NAME.txt.
    void shoot(QWidget* screen, const QString& name, QSize size = {}) {
        if (!screen) {
            std::fprintf(stderr, "no screen for %s\n", qPrintable(name));
            failed_ = true;
            return;
        }
        if (size.isValid())
            screen->resize(size);
        QCoreApplication::processEvents();
        screen->grab().save(folder_ + u'/' + name + QStringLiteral(".png"));
        writeListing(screen, folder_ + u'/' + name + QStringLiteral(".txt"));
        std::printf("%s\n", qPrintable(name));
    }
    bool failed() const { return failed_; }

private:
    // One line per named control, in the order the screen holds them.
    static void writeListing(QWidget* screen, const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        QTextStream out(&file);
        out << screen->objectName() << ' ' << screen->width() << 'x' << screen->height() << '\n';
        for (QWidget* w : screen->findChildren<QWidget*>()) {
            if (w->objectName().isEmpty() || w->objectName().startsWith(QStringLiteral("qt_")))
                continue;
            const QPoint at = w->mapTo(screen, QPoint(0, 0));
            out << w->objectName() << ' ' << at.x() << ',' << at.y() << ' ' << w->width() << 'x'
                << w->height() << (w->isVisibleTo(screen) ? " shown" : " hidden") << " font "
                << w->font().family() << ' ' << w->fontInfo().pixelSize()
                << (w->font().bold() ? " bold" : "") << '\n';
        }
    }

    QString folder_;
    bool failed_ = false;
};

// The wait overlays of a screen, shown for their picture and hidden again.
void shootOverlay(Camera& camera, QWidget* screen, QWidget* overlay, const QString& name) {
    const bool hidden = overlay->isHidden();
    overlay->raise();
    overlay->show();
    camera.shoot(screen, name);
    overlay->setHidden(hidden);
}

// The offscreen platform's notes that it cannot raise windows are left out of the output.
void quietMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QStringLiteral("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

int fail(const char* what) {
    std::fprintf(stderr, "suudokuan-screenshots: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(quietMessages);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    application.setFont(defaultFont());
    loadQtTranslations(); // as the program does: Qt's own buttons in Japanese
    if (argc != 2) {
        std::fprintf(stderr, "usage: suudokuan-screenshots FOLDER\n");
        return 2;
    }
    Camera camera(QString::fromLocal8Bit(argv[1]));
    // Two other sizes of the design's shape, and a wide window as on a 16:9 display.
    const QSize larger(1280, 960), smaller(800, 600), wide(1366, 768);

    TestSchoolOptions options;
    options.school.roster = schoolRoster();
    options.now = QDateTime(kToday, QTime(16, 30));
    options.signedIn = 0; // started below, from the splash
    TestSchool host(std::move(options));
    host.addRecords(schoolResults());
    App& app = *host.app;

    // The splash, then the name screen it hands over to.
    app.start();
    camera.shoot(app.screen<Firstfrm>(), QStringLiteral("splash"));
    if (!waitFor([&] { return app.screen<namesel>() && !app.screen<Firstfrm>(); }))
        return fail("the splash did not hand over to the name screen");
    namesel* names = app.screen<namesel>();
    for (int k = 0; k < kDisplayOptions; ++k) {
        names->Option1[k]->click();
        names->List1->setCurrentIndex(names->listModel->index(5));
        camera.shoot(names, QStringLiteral("namesel_option%1").arg(k));
    }
    names->Option1[1]->click();
    names->List1->setCurrentIndex(names->listModel->index(5));
    camera.shoot(names, QStringLiteral("namesel_1280"), larger);
    camera.shoot(names, QStringLiteral("namesel_800"), smaller);
    camera.shoot(names, QStringLiteral("namesel_wide"), wide);
    names->resize(1024, 768);
    shootOverlay(camera, names, names->Picture5, QStringLiteral("namesel_wait"));

    // The version screen over the name screen.
    app.showVersionScreenOver(names);
    camera.shoot(app.screen<frmver>(), QStringLiteral("version"));
    app.unload(app.screen<frmver>());

    // The level menu of the student on row 5.
    names->list1DblClick(5);
    seisekitime1* menu = app.screen<seisekitime1>();
    if (!menu)
        return fail("confirming a name did not open the level menu");
    camera.shoot(menu, QStringLiteral("menu_points"));
    menu->Option2[0]->click();
    menu->Option1[2]->click();
    camera.shoot(menu, QStringLiteral("menu_today_times"));
    menu->Option2[2]->click();
    camera.shoot(menu, QStringLiteral("menu_personal"));
    // The personal report: "グラフ", the student list, a student of a year's rounds, one of a
    // single round and one without rounds, then four levels (the fourth alone).
    ReportPanel* report = menu->Picture11;
    menu->Command17->click();
    camera.shoot(menu, QStringLiteral("report_graph"));
    report->Command25->click();
    camera.shoot(menu, QStringLiteral("report_students"));
    for (const auto& [student, name] :
         {std::pair{38, "report_year"}, std::pair{39, "report_single"},
          std::pair{40, "report_none"}}) {
        report->List2->clearSelection();
        report->List2->selectionModel()->select(report->studentRows->index(student - 1),
                                                QItemSelectionModel::Select);
        report->list2Click();
        camera.shoot(menu, QString::fromLatin1(name));
    }
    report->List3->item(3)->setSelected(true);
    report->Command24[0]->click();
    camera.shoot(menu, QStringLiteral("report_four_levels"));
    report->Command18->click();
    menu->Option2[1]->click();
    camera.shoot(menu, QStringLiteral("menu_1280"), larger);
    camera.shoot(menu, QStringLiteral("menu_800"), smaller);
    camera.shoot(menu, QStringLiteral("menu_wide"), wide);
    menu->resize(1024, 768);
    shootOverlay(camera, menu, menu->Picture2, QStringLiteral("menu_wait"));
    shootOverlay(camera, menu, menu->Picture6, QStringLiteral("menu_list_wait"));

    // The drill at level 1, then with a wrong answer waiting for "+".
    menu->command4Click(1);
    if (!waitFor([&] { return app.screen<MainFrm>() && !app.screen<seisekitime1>(); }))
        return fail("the start button did not start the drill");
    MainFrm* drill = app.screen<MainFrm>();
    drill->resize(1024, 768);
    camera.shoot(drill, QStringLiteral("drill"));
    drill->keyPress(u'7');
    drill->keyPress(AnswerBoard::kEnter);
    camera.shoot(drill, QStringLiteral("drill_wrong"));
    camera.shoot(drill, QStringLiteral("drill_1280"), larger);
    camera.shoot(drill, QStringLiteral("drill_800"), smaller);
    camera.shoot(drill, QStringLiteral("drill_wide"), wide);

    // The wait screen and the end of a round recorded in 45 s.
    app.showWaitScreen();
    camera.shoot(app.screen<BASEFRM>(), QStringLiteral("wait"));
    app.unload(drill);
    RoundState& round = app.state().round;
    round.roundTime = 45;
    round.roundOutcome = 0;
    recordRound(app.state(), *host.clock);
    app.showEndOfRound();
    FrmSyuuryou* end = app.screen<FrmSyuuryou>();
    if (!end)
        return fail("no end-of-round screen after the round");
    end->resize(1024, 768);
    camera.shoot(end, QStringLiteral("end_of_round"));
    end->timer1Tick();
    camera.shoot(end, QStringLiteral("end_of_round_buttons"));
    camera.shoot(end, QStringLiteral("end_of_round_1280"), larger);
    camera.shoot(end, QStringLiteral("end_of_round_800"), smaller);
    camera.shoot(end, QStringLiteral("end_of_round_wide"), wide);

    // The data manager, opened from the fresh level menu "メニューへ" shows: the list, the
    // correction panel of one record, the program's own confirmation box and the list after the
    // removal.
    end->command4Click();
    if (!waitFor([&] { return app.screen<seisekitime1>() && !app.screen<FrmSyuuryou>(); }))
        return fail("メニューへ did not return to the level menu");
    app.showDataManager();
    FrmData* data = app.screen<FrmData>();
    if (!data)
        return fail("no data manager from the level menu");
    data->resize(1024, 768);
    camera.shoot(data, QStringLiteral("data_list"));
    data->List1->setCurrentIndex(data->listModel->index(5));
    data->list1DblClick();
    camera.shoot(data, QStringLiteral("data_panel"));
    auto fakeMessages = std::exchange(app.services().messages, std::make_unique<MessageBoxes>());
    QTimer answer;
    answer.setInterval(50);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        answer.stop();
        camera.shoot(box, QStringLiteral("data_confirm"));
        box->button(QMessageBox::Ok)->click();
    });
    answer.start();
    data->command3Click();
    app.services().messages = std::move(fakeMessages);
    camera.shoot(data, QStringLiteral("data_removed"));

    // The teacher's menu with the password panel: empty, typed, after a wrong password.
    host.signIn(41);
    app.openLevelMenu();
    menu = app.screen<seisekitime1>();
    if (!menu)
        return fail("no level menu for the teacher");
    menu->resize(1024, 768);
    // A teacher's report panel has "印刷".
    menu->Option2[2]->click();
    menu->Command17->click();
    camera.shoot(menu, QStringLiteral("report_teacher"));
    menu->Picture11->Command18->click();
    menu->Option2[1]->click();
    menu->Command8->click();
    PasswordPanel* panel = menu->Picture7;
    camera.shoot(menu, QStringLiteral("password_empty"));
    panel->Text3->insert(QStringLiteral("pass"));
    camera.shoot(menu, QStringLiteral("password_typed"));
    panel->Command10[1]->click();
    camera.shoot(menu, QStringLiteral("password_wrong"));

    // The criteria editor at level 2 with a changed cell and the level's distribution.
    panel->Text3->setText(app.state().installation.dataChangePassword);
    panel->Command10[1]->click();
    FrmTimeData* editor = app.screen<FrmTimeData>();
    if (!editor)
        return fail("the right password did not open the criteria editor");
    editor->resize(1024, 768);
    editor->cellClick(2, 1);
    editor->Gridinputtext->insert(QStringLiteral("5"));
    editor->cellClick(2, 2); // the changed cell shows yellow beside the edit box
    camera.shoot(editor, QStringLiteral("timedata"));
    camera.shoot(editor, QStringLiteral("timedata_1280"), larger);
    editor->resize(1024, 768);
    editor->Option1[1]->click();
    camera.shoot(editor, QStringLiteral("timedata_hidden"));

    for (const QString& line : host.messages->log)
        std::fprintf(stderr, "message: %s\n", qPrintable(line));
    return camera.failed() ? 1 : 0;
}
