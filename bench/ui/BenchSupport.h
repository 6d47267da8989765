#pragma once

// What the window benchmarks share: a working folder copied from the default
// installation, medians, and runs that take turns in fresh processes.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <vector>

namespace tarvel::bench {

// Copies the files below from to the same places below to.
inline void copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = to + src.mid(from.size());
        QDir().mkpath(QFileInfo(dst).absolutePath());
        QFile::copy(src, dst);
    }
}

// The median; NaN (printed "nan") when nothing was measured.
inline double median(std::vector<double> v)
{
    if (v.empty())
        return std::numeric_limits<double>::quiet_NaN();
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Figures by mode and key.
using Results = std::map<QString, std::map<QString, std::vector<double>>>;

// Runs this program as "--once MODE" runs times per mode, the modes taking
// turns, each in a fresh process that prints one line "MODE key=value ...";
// prints each line as it comes and gathers the values.
inline Results runTurns(const QStringList &modes, int runs)
{
    Results results;
    for (int r = 0; r < runs; ++r) {
        for (const QString &mode : modes) {
            QProcess p;
            p.setProcessChannelMode(QProcess::SeparateChannels);
            p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--once"), mode});
            p.waitForFinished(120000);
            const QString line = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
            std::printf("%s\n", qPrintable(line));
            std::fflush(stdout);
            for (const QString &field : line.split(QLatin1Char(' ')).mid(1)) {
                const QStringList kv = field.split(QLatin1Char('='));
                bool ok = false;
                const double v = kv.value(1).toDouble(&ok);
                if (ok)
                    results[mode][kv.value(0)].push_back(v);
            }
        }
    }
    return results;
}

} // namespace tarvel::bench
