#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>

// What the benchmarks read: the real data where it is (../shared/data, or
// the folder TARVEL_BENCH_DATA names), else a generated book of the size
// that matters.
namespace tarvel::bench {

inline QString dataFolder()
{
    return qEnvironmentVariableIsSet("TARVEL_BENCH_DATA") ? qEnvironmentVariable("TARVEL_BENCH_DATA")
                                                          : QStringLiteral("/work/shared/data");
}

// Writes a book of the given words followed by count pseudo-random
// headwords (the same in every run) of shortest to longest letters.
inline void writeGeneratedBook(const QString &path, int count, int shortest, int longest,
                               const QList<QByteArray> &first = {})
{
    QByteArray book;
    for (const QByteArray &w : first)
        book += w + "\t/w/\tdef\t1\r\n";
    std::uint32_t x = 12345;
    const int spread = longest - shortest + 1;
    for (int i = 0; i < count; ++i) {
        QByteArray w;
        x = x * 1103515245u + 12345u;
        const int len = shortest + int((x >> 16) % std::uint32_t(spread));
        for (int k = 0; k < len; ++k) {
            x = x * 1103515245u + 12345u;
            w += char('a' + (x >> 16) % 26);
        }
        book += w + "\t/w/\tdef " + QByteArray::number(i) + "\t1\r\n";
    }
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(book);
}

// The large dictionary the lookup benchmarks read: BIG.KM of the data
// folder, else a generated one of 770,000 headwords.
struct BigDictionary {
    QTemporaryDir tmp;
    QString path;

    BigDictionary(int shortest, int longest, const QList<QByteArray> &first = {})
    {
        path = dataFolder() + QStringLiteral("/BIG.KM");
        if (QFile::exists(path))
            return;
        path = tmp.filePath(QStringLiteral("GEN.KM"));
        writeGeneratedBook(path, 770000, shortest, longest, first);
    }
};

} // namespace tarvel::bench
