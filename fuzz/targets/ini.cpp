// INI files: read whatever the file holds, write values, erase and replace
// sections, and read the file again from disk: what was written reads back,
// and every other value stays as it was.
//
// Input: the file's bytes, then (after the part separator) a few bytes that
// choose the section, key and value of the writes.

#include "FuzzSupport.h"

#include "core/base/IniFile.h"
#include "core/base/TarvelError.h"

#include <QHash>
#include <QMap>

namespace {

using tarvel::IniFile;

// Every readable value: section -> key -> value, names folded as the reader
// folds them; first occurrences win as they do for the reader.
using Values = QMap<QString, QMap<QString, QString>>;

Values readAll(const IniFile &ini, const QStringList &sections)
{
    Values all;
    for (const QString &section : sections) {
        const QString s = section.toCaseFolded();
        if (all.contains(s))
            continue;
        auto &keys = all[s];
        for (const QString &key : ini.readSection(section)) {
            const QString k = key.toCaseFolded();
            if (!keys.contains(k))
                keys.insert(k, ini.readString(section, key, QStringLiteral("<none>")));
        }
    }
    return all;
}

// The section names of the file's header lines, as the reader sees them.
QStringList headerNames(const QByteArray &bytes)
{
    QStringList names;
    for (const QString &line : tarvel::TextFile::fromBytes(bytes).lines) {
        const QString t = line.trimmed();
        if (!t.startsWith(QLatin1Char('[')))
            continue;
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        names.append((close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed());
    }
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tarvel;
    using namespace tarvel::fuzz;
    const auto parts = splitInput(data, size, 2);
    const QString path = scratchFile(QStringLiteral("Setup.ini"));
    writeRaw(path, parts[0]);

    IniFile ini(path);
    const QStringList sections = headerNames(parts[0]);
    const Values before = readAll(ini, sections);
    for (const QString &section : sections) {
        for (const QString &key : ini.readSection(section)) {
            (void)ini.readInteger(section, key, 0);
            (void)ini.readBool(section, key, false);
            (void)ini.valueExists(section, key);
        }
        (void)ini.sectionExists(section);
    }

    // Choose where to write: an existing section and key, or new ones.
    const QByteArray &choice = parts[1];
    auto pick = [&](int i) { return i < choice.size() ? static_cast<unsigned char>(choice[i]) : 0u; };
    QString section = QStringLiteral("Fuzz");
    QString key = QStringLiteral("Key");
    if (!sections.isEmpty() && (pick(0) & 1)) {
        section = sections[static_cast<qsizetype>(pick(1)) % sections.size()];
        const QStringList keys = ini.readSection(section);
        if (!keys.isEmpty() && (pick(0) & 2))
            key = keys[static_cast<qsizetype>(pick(2)) % keys.size()];
    }
    const QString value = plainText(choice.mid(3), u"\"'", 32).trimmed() + QStringLiteral("v");

    try {
        ini.writeString(section, key, value);
    } catch (const TarvelError &) {
        return 0;
    }
    {
        IniFile fresh(path);
        FUZZ_CHECK(fresh.readString(section, key, QString()) == value);
        Values expected = before;
        // A section or key that was not there before appears now.
        expected[section.toCaseFolded()][key.toCaseFolded()] = value;
        Values after = readAll(fresh, headerNames(readRaw(path)));
        // Sections the reader cannot tell apart from earlier ones stay
        // unread on both sides; compare what was readable before.
        for (auto s = expected.cbegin(); s != expected.cend(); ++s) {
            for (auto k = s->cbegin(); k != s->cend(); ++k)
                FUZZ_CHECK(after.value(s.key()).value(k.key(), QStringLiteral("<gone>")) == k.value());
        }
        // The value ends in a letter, so it is no number.
        FUZZ_CHECK(fresh.readInteger(section, key, -7) == -7);
    }

    // Erasing a section removes its keys, and nothing else.
    const QString erase = (pick(3) & 1) && !sections.isEmpty()
                              ? sections[static_cast<qsizetype>(pick(4)) % sections.size()]
                              : QStringLiteral("Fuzz");
    try {
        ini.eraseSection(erase);
        IniFile fresh(path);
        FUZZ_CHECK(!fresh.sectionExists(erase));
    } catch (const TarvelError &) {
    }

    // Sections replaced at the end read back with their new keys. A name
    // holding a byte that did not decode is left out: written back between
    // "[" and "]", such a byte can pair with the "]" into one character.
    const auto undecodable = [](const QString &s) {
        for (const QChar c : s) {
            if (c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF)
                return true;
        }
        return false;
    };
    if (undecodable(section) || undecodable(key))
        return 0;
    try {
        ini.replaceSectionsAtEnd({section}, {QLatin1Char('[') + section + QLatin1Char(']'), key + QStringLiteral("=1")});
        IniFile fresh(path);
        FUZZ_CHECK(fresh.readInteger(section, key, 0) == 1);
        FUZZ_CHECK(fresh.readSection(section) == QStringList{key});
    } catch (const TarvelError &) {
    }
    return 0;
}
