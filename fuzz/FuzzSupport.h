#pragma once

// Shared pieces of the fuzz targets: splitting one input into several files,
// a scratch folder per process, and checks that stop the run with a message.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace tarvel::fuzz {

// The byte that separates the parts of an input made of several files
// (ASCII record separator: rare in real files, easy to write by hand).
inline constexpr char kPartSeparator = '\x1e';

// Splits the input at the separator into exactly n parts; the last part takes
// the rest of the input, separators included, and missing parts are empty.
inline std::vector<QByteArray> splitInput(const std::uint8_t *data, std::size_t size, int n)
{
    std::vector<QByteArray> parts;
    const QByteArray all(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    qsizetype start = 0;
    for (int i = 0; i < n - 1; ++i) {
        const qsizetype sep = all.indexOf(kPartSeparator, start);
        if (sep < 0) {
            parts.emplace_back(all.mid(start));
            start = all.size();
            while (static_cast<int>(parts.size()) < n)
                parts.emplace_back();
            return parts;
        }
        parts.emplace_back(all.mid(start, sep - start));
        start = sep + 1;
    }
    parts.emplace_back(all.mid(start));
    return parts;
}

// A scratch folder for this process, removed at exit. Memory-backed when
// /dev/shm is there, because every save is synced to disk.
inline const QString &scratchDir()
{
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        QString base = qEnvironmentVariable("TARVEL_FUZZ_TMP");
        if (base.isEmpty() && QFileInfo(QStringLiteral("/dev/shm")).isWritable())
            base = QStringLiteral("/dev/shm");
        if (base.isEmpty())
            base = QDir::tempPath();
        auto d = std::make_unique<QTemporaryDir>(base + QStringLiteral("/tarvel-fuzz-XXXXXX"));
        if (!d->isValid()) {
            std::fprintf(stderr, "fuzz: cannot create a scratch folder below %s\n", qPrintable(base));
            std::abort();
        }
        return d;
    }();
    static const QString path = dir->path();
    return path;
}

inline QString scratchFile(const QString &relative)
{
    return scratchDir() + QLatin1Char('/') + relative;
}

inline void writeRaw(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

inline QByteArray readRaw(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Whether code page 936 writes every character of text in a form that reads
// back as the same character. Two dozen private-use characters (those that
// GB18030 maps to two-byte codes) are still written as "?"; builds with
// TARVEL_FUZZ_BYTE_EXACT check them too.
inline bool cp936Lossless(QStringView text)
{
#ifdef TARVEL_FUZZ_BYTE_EXACT
    Q_UNUSED(text);
    return true;
#else
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0xE78D && u <= 0xE796) || (u >= 0xE816 && u <= 0xE818) || u == 0xE81E || u == 0xE826
            || u == 0xE82B || u == 0xE82C || u == 0xE831 || u == 0xE832 || u == 0xE83B || u == 0xE843
            || u == 0xE854 || u == 0xE855 || u == 0xE864)
            return false;
        // The noncharacter U+FFFF has no code in the tables (it marks "none"
        // there); no file decodes to it.
        if (u == 0xFFFF)
            return false;
    }
    return true;
#endif
}

[[noreturn]] inline void checkFailed(const char *what, const char *file, int line)
{
    std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", what, file, line);
    std::abort();
}

// Text taken from input bytes as Latin-1 with the characters removed that
// the caller's format reserves.
inline QString plainText(const QByteArray &bytes, QStringView reserved, qsizetype maxLength = 64)
{
    QString out;
    for (const char c : bytes.left(maxLength)) {
        const QChar ch = QLatin1Char(c);
        if (ch.unicode() >= 0x20 && ch.unicode() != 0x7f && !reserved.contains(ch))
            out.append(ch);
    }
    return out;
}

} // namespace tarvel::fuzz

#define FUZZ_CHECK(cond)                                                                                 \
    do {                                                                                                 \
        if (!(cond))                                                                                     \
            ::tarvel::fuzz::checkFailed(#cond, __FILE__, __LINE__);                                      \
    } while (0)
