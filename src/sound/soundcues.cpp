// Reading of the cue list.
#include "sound/soundcues.h"

#include "text/itemlist.h"
#include "text/loaderror.h"
#include "text/numparse.h"

const QString kCueListFileName = QStringLiteral("新音ファイル.txt");

const std::array<QString, kCueColumns>& cueNames() {
    static const std::array<QString, kCueColumns> names{QString(),
                                                        QStringLiteral("正解音1"),
                                                        QStringLiteral("正解音2"),
                                                        QStringLiteral("間違い音1"),
                                                        QStringLiteral("間違い音2"),
                                                        QStringLiteral("最高音1"),
                                                        QStringLiteral("最高音2"),
                                                        QStringLiteral("自己最高音1"),
                                                        QStringLiteral("自己最高音2"),
                                                        QStringLiteral("自己最高音3"),
                                                        QStringLiteral("不合格音1")};
    return names;
}

namespace {

// A file name that would reach outside the sound folder: a path from the root or a drive, or a
// step up.
bool leavesTheFolder(const QString& name) {
    if (name.startsWith(u'/') || name.startsWith(u'\\') || (name.size() >= 2 && name[1] == u':'))
        return true;
    QString path = name;
    path.replace(u'\\', u'/');
    return path.split(u'/').contains(QStringLiteral(".."));
}

// Every cue played with the failure check names a file (without one, the first round ends in
// "音声エラー"), and every file named lies in the sound folder.
void checkSoundCues(const SoundState& sound, const QString& listPath) {
    for (int c : {kCorrectColumn, kWrongColumn, kNoNameColumn}) {
        if (!cueHasFiles(sound, c))
            throw LoadError::forFile(
                kCueListFileName, listPath,
                QStringLiteral("「%1」の音のファイルが一つも書かれていません").arg(cueNames()[c]));
    }
    for (int c = 1; c < kCueColumns; ++c)
        for (int r = 1; r <= 20; ++r)
            if (leavesTheFolder(sound.soundCueTable[c][r]))
                throw LoadError::forFile(
                    kCueListFileName, listPath,
                    QStringLiteral("「%1」のファイル名「%2」は音フォルダの外を指しています")
                        .arg(cueNames()[c], sound.soundCueTable[c][r]));
}

} // namespace

void loadSoundCues(SoundState& sound, const QString& soundFolder) {
    for (int c = 1; c < kCueColumns; ++c)
        sound.soundCueTable[c][0] = cueNames()[c];
    ItemReader items = ItemReader::open(soundFolder + kCueListFileName, kCueListFileName);
    while (!items.atEnd()) {
        const QString x = items.readText();
        for (int c = 1; c < kCueColumns; ++c) {
            if (x != cueNames()[c])
                continue;
            // A block ends with "*"; more than 20 names stop after the 20th without a count.
            for (int r = 1; r <= 20 && !items.atEnd(); ++r) {
                QString name = items.readText();
                if (name == QStringLiteral("*")) {
                    sound.soundCueTable[c][21] = QString::number(r - 1);
                    break;
                }
                sound.soundCueTable[c][r] = name;
            }
        }
    }
    checkSoundCues(sound, items.path());
}

bool cueHasFiles(const SoundState& sound, int column) {
    return !sound.soundCueTable[column][1].isEmpty();
}

int cueFileCount(const SoundState& sound, int column) {
    return static_cast<int>(leadingNumber(sound.soundCueTable[column][21]));
}
