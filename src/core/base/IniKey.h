#pragma once

#include "core/base/IniFile.h"

#include <QString>
#include <QStringList>

#include <concepts>
#include <string_view>

namespace tarvel {

// The types a setting is stored as: text, an integer or a boolean (the INI
// access rules of IniFile say how each is read and written).
template <typename T>
concept IniValue = std::same_as<T, QString> || std::same_as<T, int> || std::same_as<T, bool>;

// How a default is held in a declaration: texts as static UTF-16 text, so
// that declarations are constants; numbers and flags as themselves.
template <IniValue T>
using IniDefault = std::conditional_t<std::same_as<T, QString>, std::u16string_view, T>;

namespace inikey {

// A name held in static data, as a QString that shares it.
inline QString name(std::u16string_view text)
{
    return QString::fromRawData(reinterpret_cast<const QChar *>(text.data()), static_cast<qsizetype>(text.size()));
}

template <IniValue T>
T value(IniDefault<T> def)
{
    if constexpr (std::same_as<T, QString>)
        return QString::fromUtf16(def.data(), static_cast<qsizetype>(def.size()));
    else
        return def;
}

template <IniValue T>
T read(const IniFile &ini, const QString &section, const QString &key, IniDefault<T> def)
{
    if constexpr (std::same_as<T, QString>)
        return ini.readString(section, key, value<T>(def));
    else if constexpr (std::same_as<T, int>)
        return ini.readInteger(section, key, def);
    else
        return ini.readBool(section, key, def);
}

template <IniValue T>
void write(IniFile &ini, const QString &section, const QString &key, const T &v)
{
    if constexpr (std::same_as<T, QString>)
        ini.writeString(section, key, v);
    else if constexpr (std::same_as<T, int>)
        ini.writeInteger(section, key, v);
    else
        ini.writeBool(section, key, v);
}

} // namespace inikey

// One setting: the section and key it is stored under and the value a
// missing or unreadable key gives. Names are matched without regard to case;
// a write stores the key under this spelling, replacing the line of a key
// spelled otherwise, so a key read and written under two spellings needs two
// declarations.
//
//     inline constexpr IniKey<int> kLeft{u"Position", u"Left", 200};
//     int left = kLeft.read(setupIni);
template <IniValue T>
struct IniKey {
    std::u16string_view section;
    std::u16string_view key;
    IniDefault<T> def;

    QString sectionName() const { return inikey::name(section); }
    QString keyName() const { return inikey::name(key); }
    T defaultValue() const { return inikey::value<T>(def); }

    T read(const IniFile &ini) const { return inikey::read<T>(ini, sectionName(), keyName(), def); }
    void write(IniFile &ini, const T &value) const { inikey::write<T>(ini, sectionName(), keyName(), value); }
    bool exists(const IniFile &ini) const { return ini.valueExists(sectionName(), keyName()); }
};

// A section whose keys are named at run time (one key per dictionary, per
// web search engine, per word), all of one type and default. Its key list in
// file order is what some sections are read for.
template <IniValue T>
struct IniEntries {
    std::u16string_view section;
    IniDefault<T> def;

    QString sectionName() const { return inikey::name(section); }
    T defaultValue() const { return inikey::value<T>(def); }

    QStringList keys(const IniFile &ini) const { return ini.readSection(sectionName()); }
    T read(const IniFile &ini, const QString &key) const { return inikey::read<T>(ini, sectionName(), key, def); }
    void write(IniFile &ini, const QString &key, const T &value) const
    {
        inikey::write<T>(ini, sectionName(), key, value);
    }
    bool exists(const IniFile &ini, const QString &key) const { return ini.valueExists(sectionName(), key); }
};

} // namespace tarvel
