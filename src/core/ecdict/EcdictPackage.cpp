#include "core/ecdict/EcdictPackage.h"

#include "core/app/AppContext.h"
#include "core/app/TarvelError.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>

namespace tarvel::ecdict {
namespace {

const QString kCsvMember = QStringLiteral("package/assets/ecdict.csv");
const QString kResembleMember = QStringLiteral("package/assets/resemble.txt");
const QString kLemmaMember = QStringLiteral("package/assets/lemma.en.txt");

// A regular file inside folder (no link, nothing outside it), or empty.
QString regularFileIn(const QString &folder, const QString &member)
{
    const QFileInfo info(QDir(folder).filePath(member));
    if (!info.exists() || info.isSymLink() || !info.isFile())
        return {};
    const QString root = QFileInfo(folder).canonicalFilePath() + QLatin1Char('/');
    const QString canonical = info.canonicalFilePath();
    return canonical.startsWith(root) ? canonical : QString();
}

void print(const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

} // namespace

bool PackageSource::isArchive(const QString &file)
{
    return file.endsWith(QStringLiteral(".tgz"), Qt::CaseInsensitive)
           || file.endsWith(QStringLiteral(".tar.gz"), Qt::CaseInsensitive);
}

PackageSource::PackageSource(const QString &file)
{
    const QFileInfo info(file);
    if (!info.isFile())
        throw TarvelError(QStringLiteral("%1 does not exist or is not a file").arg(QDir::toNativeSeparators(file)));
    if (!isArchive(file)) {
        m_source.csvPath = info.absoluteFilePath();
        m_source.resemblePath = info.absoluteDir().filePath(QStringLiteral("resemble.txt"));
        m_source.lemmaPath = info.absoluteDir().filePath(QStringLiteral("lemma.en.txt"));
        return;
    }

    m_temp = std::make_unique<QTemporaryDir>();
    if (!m_temp->isValid())
        throw TarvelError(QStringLiteral("Unable to create a temporary folder to unpack %1").arg(file));
    // Fixed arguments, no shell: only the three named members are unpacked,
    // into the temporary folder, without owners or permissions from the archive.
    QProcess tar;
    tar.setProgram(QStringLiteral("tar"));
    tar.setArguments({QStringLiteral("-x"), QStringLiteral("-z"), QStringLiteral("-f"), info.absoluteFilePath(),
                      QStringLiteral("-C"), m_temp->path(), QStringLiteral("--no-same-owner"),
                      QStringLiteral("--no-same-permissions"), QStringLiteral("--"), kCsvMember, kResembleMember,
                      kLemmaMember});
    tar.setProcessChannelMode(QProcess::MergedChannels);
    tar.start();
    if (!tar.waitForStarted())
        throw TarvelError(QStringLiteral("Unable to unpack %1: the tar program cannot be started").arg(file));
    tar.waitForFinished(-1);
    // tar reports members the archive lacks; only the CSV is required.
    m_source.csvPath = regularFileIn(m_temp->path(), kCsvMember);
    if (m_source.csvPath.isEmpty()) {
        const QString said = QString::fromLocal8Bit(tar.readAll()).trimmed();
        throw TarvelError(QStringLiteral("%1 is not the ecdict package: it holds no %2%3")
                              .arg(QDir::toNativeSeparators(file), kCsvMember,
                                   said.isEmpty() ? QString() : QStringLiteral(" (tar: %1)").arg(said)));
    }
    m_source.resemblePath = regularFileIn(m_temp->path(), kResembleMember);
    m_source.lemmaPath = regularFileIn(m_temp->path(), kLemmaMember);
}

int runImportCommand(const QString &workFolder, const QString &file)
{
    try {
        QElapsedTimer clock;
        clock.start();
        print(QStringLiteral("Importing ECDICT from %1 into %2\n").arg(file, QDir::toNativeSeparators(workFolder)));
        PackageSource package(file);
        AppContext ctx(workFolder);
        int shown = -1;
        const ImportSummary summary = importEcdict(ctx, package.source(), [&](int percent, const QString &stage) {
            if (percent == shown)
                return;
            shown = percent;
            print(QStringLiteral("\r%1: %2%").arg(stage, -8).arg(percent, 3));
        });
        print(QStringLiteral("\n"));
        for (const auto &[name, words] : summary.books)
            print(QStringLiteral("  %1: %2 words\n").arg(name).arg(words));
        print(QStringLiteral("  %1: %2 entries\n").arg(dictionaryDisplayName()).arg(summary.dictionaryLines));
        print(QStringLiteral("  %1: %2 entries\n").arg(detailsDisplayName()).arg(summary.detailsRecords));
        print(QStringLiteral("Done in %1 s.\n").arg(double(clock.elapsed()) / 1000.0, 0, 'f', 1));
        return 0;
    } catch (const TarvelError &e) {
        print(QStringLiteral("\ntarvel: import failed: %1\n").arg(e.text()));
        return 1;
    } catch (const std::exception &e) {
        print(QStringLiteral("\ntarvel: import failed: %1\n").arg(QString::fromLocal8Bit(e.what())));
        return 1;
    }
}

} // namespace tarvel::ecdict
