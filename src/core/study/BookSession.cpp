#include "core/study/BookSession.h"

#include "core/base/AppContext.h"
#include "core/base/FileStamp.h"
#include "core/base/IniFile.h"
#include "core/base/TarvelError.h"
#include "core/study/StudyLog.h"
#include "core/words/WordBook.h"
#include "core/words/WordTable.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace tarvel::study {
namespace {

QString name(std::u16string_view text)
{
    return inikey::name(text);
}

} // namespace

QString placeSection(const QString &bookFile)
{
    // A digest of the exact name: brackets, blanks, letters outside the
    // plan file's code page and names that differ in letter case only all
    // give sections of their own.
    const QByteArray digest = QCryptographicHash::hash(bookFile.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("Place-") + QString::fromLatin1(digest);
}

std::optional<BookPlace> readBookPlace(const IniFile &plan, const QString &bookFile)
{
    const QString section = placeSection(bookFile);
    if (!plan.valueExists(section, name(keys::kPlaceFrom01)))
        return std::nullopt;
    BookPlace p;
    p.from01 = plan.readInteger(section, name(keys::kPlaceFrom01), p.from01);
    p.end01 = plan.readInteger(section, name(keys::kPlaceEnd01), p.end01);
    return p;
}

void writeBookPlace(IniFile &plan, const QString &bookFile, const BookPlace &place)
{
    const QString section = placeSection(bookFile);
    IniFile::Batch batch(plan);
    // The name is for people reading the file; a name the file cannot hold
    // is left out rather than stored changed.
    if (IniFile::isStorableKey(bookFile))
        plan.writeString(section, name(keys::kPlaceFile), bookFile);
    plan.writeInteger(section, name(keys::kPlaceFrom01), place.from01);
    plan.writeInteger(section, name(keys::kPlaceEnd01), place.end01);
    batch.commit();
}

BookPlace placeToResume(const IniFile &plan, const QString &bookFile)
{
    return readBookPlace(plan, bookFile).value_or(BookPlace{});
}

BookSession::BookSession(AppContext &ctx, WordTable &table, Clock clock)
    : m_ctx(ctx), m_table(table), m_clock(std::move(clock))
{
}

QString BookSession::logPath() const
{
    const QString book = m_table.filePath();
    return book.isEmpty() ? QString() : StudyLog::pathFor(book);
}

int BookSession::load()
{
    wordbook::loadDefaultDic(m_ctx, m_table);
    StudyLog::Contents log;
    try {
        log = StudyLog(logPath()).read();
    } catch (const TarvelError &) {
        // The book is loaded; marks that cannot be read are not worth
        // refusing it for.
        return 0;
    }
    return applyMarks(log.events, m_table);
}

void BookSession::mark(int row, const QString &word, int level)
{
    const QString log = logPath();
    if (log.isEmpty())
        return;
    StudyLog(log).append(StudyEvent::mark(m_clock(), row, word.trimmed(), level));
}

bool BookSession::save()
{
    const QString log = logPath();
    if (!wordbook::saveDic(m_ctx, m_table))
        return false;
    // The book holds every mark now. Should this note fail, the marks are
    // applied again at the next load, where they change nothing. A book
    // never marked has no log and needs none.
    if (!QFileInfo::exists(log))
        return true;
    try {
        StudyLog(log).append(StudyEvent::saved(m_clock(), FileStamp::of(m_table.filePath())));
    } catch (const TarvelError &) {
    }
    return true;
}

void BookSession::noteWritten(const QString &bookPath)
{
    const QString log = StudyLog::pathFor(bookPath);
    if (!QFileInfo::exists(log))
        return;
    try {
        StudyLog(log).append(StudyEvent::saved(m_clock(), FileStamp::of(bookPath)));
    } catch (const TarvelError &) {
    }
}

} // namespace tarvel::study
