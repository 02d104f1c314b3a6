// The cue list "新音ファイル.txt": blocks of file names after a cue name, ended by "*".
#include "sound/cueplayer.h"
#include "sound/soundcues.h"
#include "support/testsupport.h"
#include "text/cp932.h"
#include "text/loaderror.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A block for each cue the program plays, so that a list is complete.
const QString kPlayedCues =
    QStringLiteral("正解音2\nbase\n*\n間違い音1\nbase\n*\n間違い音2\nbase\n*\n"
                   "自己最高音2\nbase\n*\n不合格音1\nbase\n*\n");

// The cue table read from a list holding `text` (one item a line).
SoundState cuesFrom(const QString& text) {
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    writeCp932(folder + kCueListFileName, text);
    SoundState sound;
    loadSoundCues(sound, folder);
    return sound;
}

// The message of the load error a list holding `bytes` gives, or "" when it loads.
QString errorOf(const QByteArray& bytes) {
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    writeBytes(folder + kCueListFileName, bytes);
    SoundState sound;
    try {
        loadSoundCues(sound, folder);
    } catch (const LoadError& e) {
        return e.message();
    }
    return {};
}

QString names(int from, int to) {
    QString text;
    for (int k = from; k <= to; ++k)
        text += QStringLiteral("f%1\n").arg(k);
    return text;
}

TEST(SoundCueList, BlocksStrayItemsRepeatsAndOverlongLists) {
    // Items outside blocks are skipped, whatever they are.
    SoundState s = cuesFrom(
        kPlayedCues + QStringLiteral("stray\n*\n正解音2\na\nb\n*\nbubu\n不合格音1\nyoku\n*\n"));
    EXPECT_EQ(s.soundCueTable[2][0], QStringLiteral("正解音2"));
    EXPECT_EQ(s.soundCueTable[2][1], QStringLiteral("a"));
    EXPECT_EQ(s.soundCueTable[2][2], QStringLiteral("b"));
    EXPECT_EQ(cueFileCount(s, 2), 2);
    EXPECT_EQ(s.soundCueTable[10][1], QStringLiteral("yoku"));
    EXPECT_EQ(cueFileCount(s, 10), 1);
    EXPECT_EQ(cueFileCount(s, 5), 0); // never named: no list
    EXPECT_TRUE(s.soundCueTable[5][1].isEmpty());

    // A cue named twice keeps what its last block wrote, over the first block's rows.
    s = cuesFrom(kPlayedCues + QStringLiteral("間違い音1\nx1\nx2\nx3\n*\n間違い音1\ny1\n*\n"));
    EXPECT_EQ(s.soundCueTable[3][1], QStringLiteral("y1"));
    EXPECT_EQ(s.soundCueTable[3][2], QStringLiteral("x2"));
    EXPECT_EQ(s.soundCueTable[3][3], QStringLiteral("x3"));
    EXPECT_EQ(cueFileCount(s, 3), 1);

    // More than 20 names: the first 20 are kept without a count, and the rest are read as
    // ordinary items, so a cue name among them starts a block of its own.
    s = cuesFrom(kPlayedCues + QStringLiteral("正解音1\n") + names(1, 21) +
                 QStringLiteral("正解音2\nz\n*\n"));
    EXPECT_EQ(s.soundCueTable[1][20], QStringLiteral("f20"));
    EXPECT_EQ(cueFileCount(s, 1), 0);
    EXPECT_EQ(s.soundCueTable[2][1], QStringLiteral("z"));
    EXPECT_EQ(cueFileCount(s, 2), 1);
}

// Lists that would fail in the middle of a round are refused when the program starts.
TEST(SoundCueList, RefusesMissingCuesPathsOutsideTheFolderAndOtherEncodings) {
    const struct {
        const char* what;
        QByteArray bytes;
        const char* problem;
    } cases[] = {
        {"a played cue without files",
         cp932::encode(QStringLiteral("正解音2\na\n*\n間違い音1\nb\n*\n")), "間違い音2"},
        {"no correct cue", cp932::encode(QStringLiteral("間違い音1\nb\n*\n間違い音2\nb\n*\n")),
         "正解音2"},
        {"no wrong cue", cp932::encode(QStringLiteral("正解音2\na\n*\n間違い音2\nb\n*\n")),
         "間違い音1"},
        {"a step up", cp932::encode(kPlayedCues + QStringLiteral("正解音1\n../secret\n*\n")),
         "../secret"},
        {"an absolute path", cp932::encode(kPlayedCues + QStringLiteral("正解音2\n/etc/x\n*\n")),
         "/etc/x"},
        {"a drive", cp932::encode(kPlayedCues + QStringLiteral("正解音2\nC:\\x\n*\n")), "C:"},
        {"saved as UTF-8", kPlayedCues.toUtf8(), "シフトJIS"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(errorOf(c.bytes).contains(QString::fromUtf8(c.problem)))
            << c.what << ": " << errorOf(c.bytes).toStdString();
    EXPECT_EQ(errorOf(cp932::encode(kPlayedCues)), QString());
}

// The end-of-round cues play without the failure check, and lists written before they were
// checked leave them out: such a list loads, a cue it leaves out plays nothing, and every other
// cue plays as before.
TEST(SoundCueList, TheEndOfRoundCuesMayBeLeftOut) {
    const QString required =
        QStringLiteral("正解音2\nseikai\n*\n間違い音1\nbubu\n*\n間違い音2\nnoname\n*\n");
    const QString personalBest = QStringLiteral("自己最高音2\njiko\n*\n");
    const QString goodTime = QStringLiteral("不合格音1\nyoku\n*\n");
    const struct {
        QString list;
        QStringList endOfRound; // what the two end-of-round cues play
    } cases[] = {
        {required, {}},
        {required + personalBest, {QStringLiteral("jiko")}},
        {required + goodTime, {QStringLiteral("yoku")}},
    };
    for (const auto& c : cases) {
        SoundState sound;
        try {
            sound = cuesFrom(c.list);
        } catch (const LoadError& e) {
            ADD_FAILURE() << c.list.toStdString() << ": " << e.message().toStdString();
            continue;
        }
        const QString folder = QStringLiteral("/snd/");
        FakeAudio audio;
        FakeRandom random;
        const SoundContext ctx{sound, folder, audio, random};
        playPersonalBestCue(ctx);
        playGoodTimeCue(ctx);
        QStringList expected;
        for (const QString& name : c.endOfRound)
            expected << folder + name + QStringLiteral(".wav");
        EXPECT_EQ(audio.played, expected) << c.list.toStdString();
        audio.played.clear();
        EXPECT_EQ(playCorrectCue(ctx), CueOutcome::Played);
        EXPECT_EQ(playWrongCue(ctx), CueOutcome::Played);
        EXPECT_EQ(playNoNameCue(ctx), CueOutcome::Played);
        EXPECT_EQ(audio.played,
                  (QStringList{folder + "seikai.wav", folder + "bubu.wav", folder + "noname.wav"}));
    }
}

} // namespace
