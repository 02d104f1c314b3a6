// The cue list "新音ファイル.txt": blocks of file names after a cue name, ended by "*".
#include "sound/soundcues.h"
#include "support/testsupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The cue table read from a list holding `text` (one item a line).
SoundState cuesFrom(const QString& text) {
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    writeCp932(folder + kCueListFileName, text);
    SoundState sound;
    loadSoundCues(sound, folder);
    return sound;
}

QString names(int from, int to) {
    QString text;
    for (int k = from; k <= to; ++k)
        text += QStringLiteral("f%1\n").arg(k);
    return text;
}

TEST(SoundCueList, BlocksStrayItemsRepeatsAndOverlongLists) {
    // Items outside blocks are skipped, whatever they are.
    SoundState s =
        cuesFrom(QStringLiteral("stray\n*\n正解音2\na\nb\n*\nbubu\n不合格音1\nyoku\n*\n"));
    EXPECT_EQ(s.soundCueTable[2][0], QStringLiteral("正解音2"));
    EXPECT_EQ(s.soundCueTable[2][1], QStringLiteral("a"));
    EXPECT_EQ(s.soundCueTable[2][2], QStringLiteral("b"));
    EXPECT_EQ(cueFileCount(s, 2), 2);
    EXPECT_EQ(s.soundCueTable[10][1], QStringLiteral("yoku"));
    EXPECT_EQ(cueFileCount(s, 10), 1);
    EXPECT_EQ(cueFileCount(s, 3), 0); // never named: no list
    EXPECT_TRUE(s.soundCueTable[3][1].isEmpty());

    // A cue named twice keeps what its last block wrote, over the first block's rows.
    s = cuesFrom(QStringLiteral("間違い音1\nx1\nx2\nx3\n*\n間違い音1\ny1\n*\n"));
    EXPECT_EQ(s.soundCueTable[3][1], QStringLiteral("y1"));
    EXPECT_EQ(s.soundCueTable[3][2], QStringLiteral("x2"));
    EXPECT_EQ(s.soundCueTable[3][3], QStringLiteral("x3"));
    EXPECT_EQ(cueFileCount(s, 3), 1);

    // More than 20 names: the first 20 are kept without a count, and the rest are read as
    // ordinary items, so a cue name among them starts a block of its own.
    s = cuesFrom(QStringLiteral("正解音1\n") + names(1, 21) + QStringLiteral("正解音2\nz\n*\n"));
    EXPECT_EQ(s.soundCueTable[1][20], QStringLiteral("f20"));
    EXPECT_EQ(cueFileCount(s, 1), 0);
    EXPECT_EQ(s.soundCueTable[2][1], QStringLiteral("z"));
    EXPECT_EQ(cueFileCount(s, 2), 1);
}

} // namespace
