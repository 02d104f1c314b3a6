// loadSettings and its steps, in the order start-up runs them.
#include "startup/settings.h"

#include "sound/soundcues.h"
#include "startup/criteria.h"
#include "startup/identity.h"
#include "text/itemlist.h"
#include "text/loaderror.h"
#include "text/numparse.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

namespace {

const QString kPathFile = QStringLiteral("パスデータ.txt");
const QString kCommonFile = QStringLiteral("共通データ.txt");

QString withSlash(QString folder) {
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

void readPathFile(AppState& state) {
    InstallationState& in = state.installation;
    // The path file lies one folder above the program folder. For appFolder "/srv/塾/数読庵/",
    // cleanPath turns the joined path into "/srv/塾/パスデータ.txt".
    const QString path = QDir::cleanPath(in.appFolder + QStringLiteral("../") + kPathFile);
    ItemReader items = ItemReader::open(path, kPathFile);
    QString root = items.readText();
    for (int i = 2; i <= 10; ++i)
        items.readText(); // items 2..10 must be there; nothing uses them
    // Checked only after all ten items are read, so a file that runs short is refused before an
    // empty root is reported.
    if (root.isEmpty())
        throw LoadError::forFile(kPathFile, path,
                                 QStringLiteral("1 番目の項目（ルートフォルダ）が空です"));
    root = toLocalPath(root, kPathFile, path);
    if (!QFileInfo(root).isDir())
        throw LoadError::forFile(kPathFile, path,
                                 QStringLiteral("ルートフォルダ「%1」がありません").arg(root));
    // The trailing slash lets later joins such as rootFolder + kCommonFile form paths directly.
    in.rootFolder = withSlash(root);
}

void readCommonSettings(AppState& state) {
    InstallationState& in = state.installation;
    const QString path = in.rootFolder + kCommonFile;
    ItemReader items = ItemReader::open(path, kCommonFile);
    in.schoolYearStartMonth = items.readValue();
    // The grades of the whole roster turn on this month.
    const double month = in.schoolYearStartMonth.toNumber();
    // Text fails isNumber, 13 fails the range and 4.5 fails the floor test, while 4 passes.
    if (!in.schoolYearStartMonth.isNumber || !(month >= 1 && month <= 12) ||
        month != std::floor(month))
        throw LoadError::forFile(
            kCommonFile, path,
            QStringLiteral("1 番目の項目（学年の始まる月）「%1」は 1〜12 の月ではありません")
                .arg(in.schoolYearStartMonth.toText()));
    QString title = items.readText();
    in.commonItem3 = items.readValue();
    in.commonItem4 = items.readValue();
    items.readText();
    in.dataChangePassword = items.readText();
    for (int i = 7; i <= 10; ++i)
        items.readText();
    // The title is split only after items 5 to 10 are read, so a file that runs short fails before
    // any site field is set.
    splitSiteTitle(title, &in.siteCode, &in.siteTitle);
}

// The folder named by "programFolder=" in the configuration file (UTF-8, one setting a line,
// "#" starts a comment); empty when the file or the line is not there.
QString configuredProgramFolder(const QString& configFile) {
    QFile file(configFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString key = QStringLiteral("programFolder");
    QString folder;
    // Comment lines, lines without "=" and lines with another key are skipped. "programFolder =
    // /srv/x" matches, because spaces around the key and the value are trimmed.
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString line = raw.trimmed();
        const qsizetype equals = line.indexOf(u'=');
        if (line.startsWith(u'#') || equals < 0 || line.left(equals).trimmed() != key)
            continue;
        folder = line.mid(equals + 1).trimmed(); // the last such line holds, as in most files
    }
    return folder;
}

} // namespace

const QString kConfigFile = QStringLiteral("/etc/suudokuan/suudokuan.conf");

QString findProgramFolder(const ProgramFolderSources& sources) {
    // The sources are tried in this order. A folder whose parent holds the path file wins
    // outright, then the argument, the environment and the configuration file. The argument and
    // the environment are returned unchecked, so a wrong folder fails later, in readPathFile.
    if (QFileInfo(QDir(sources.executableFolder).filePath(QStringLiteral("../") + kPathFile))
            .isFile())
        return sources.executableFolder;
    if (!sources.argument.isEmpty())
        return sources.argument;
    if (!sources.environment.isEmpty())
        return sources.environment;
    const QString configured = configuredProgramFolder(sources.configFile);
    if (!configured.isEmpty())
        return configured;
    throw LoadError(QStringLiteral("数読庵のプログラムフォルダ（学校のルートフォルダの中の数読庵の"
                                   "フォルダ）がわかりません。次のどれかで指定してください。\n"
                                   "・起動するときに指定する: suudokuan /srv/塾/数読庵\n"
                                   "・環境変数 SUUDOKUAN_PROGRAM_FOLDER=/srv/塾/数読庵\n"
                                   "・%1 に 1 行 programFolder=/srv/塾/数読庵")
                        .arg(sources.configFile));
}

QString toLocalPath(const QString& written, const QString& fileName, const QString& filePath) {
    // Only a drive letter at the very start is refused. Every backslash then becomes a slash, so
    // "\塾\数読庵" becomes "/塾/数読庵".
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (drive.match(written).hasMatch())
        throw LoadError::forFile(
            fileName, filePath,
            QStringLiteral(
                "「%1」はドライブ名のついたパスです。このシステムにはドライブがないので、"
                "フォルダを / で始まるパスで書いてください")
                .arg(written));
    QString local = written;
    local.replace(u'\\', u'/');
    return local;
}

void splitSiteTitle(const QString& item, QString* siteCode, QString* siteTitle) {
    // When the first five characters read as a nonzero number, they are the site code and the rest
    // is the title. Otherwise the code is cleared and the whole item is the title.
    QString code = item.left(5);
    if (leadingNumber(code) != 0.0) {
        *siteCode = code;
        *siteTitle = item.mid(5);
    } else {
        siteCode->clear();
        *siteTitle = item;
    }
}

void loadSettings(AppState& state, const QString& programFolder) {
    InstallationState& in = state.installation;
    // appFolder must be set first: readPathFile finds the path file from it, and
    // readCommonSettings needs the root folder that file gives.
    in.appFolder = withSlash(QDir::cleanPath(QDir(programFolder).absolutePath()));
    readPathFile(state);
    readCommonSettings(state);
    // The program folder's last name selects its data folder under the root. "/srv/塾/数読庵/" loses
    // its slash and gives "数読庵", so the data folder becomes rootFolder + "数読庵/".
    QString folder = in.appFolder;
    folder.chop(1);
    in.programFolderName = folder.mid(folder.lastIndexOf(u'/') + 1);
    in.dataFolder = in.rootFolder + in.programFolderName + u'/';
    in.soundFolder = in.rootFolder + QStringLiteral("音フォルダ/");
    setProgramIdentity(state.program);
    readCriteriaTable(state.program, in.dataFolder);
    // Runs after the table is read because it checks the times just loaded. The sound cues come
    // last, from the sound folder under the root.
    checkOfferedLevels(state.program, in.dataFolder);
    loadSoundCues(state.sound, in.soundFolder);
}
