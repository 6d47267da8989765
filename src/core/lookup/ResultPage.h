#pragma once

#include "core/lookup/DictionarySet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace tarvel {

class AppContext;

// The HTML result page: the fragments every result line is made of, and the
// page written from the template. Texts are inserted as they stand, not
// escaped: dictionaries may carry markup of their own.
namespace resultpage {

QString wordSpan(const QString &word);
QString yinbiaoSpan(const QString &yinbiao);
QString shiyiSpan(const QString &shiyi);
QString dicNameLine(const QString &dicName);
QString detailsNameLine(const QString &dicName);
QString entryLine(const QString &word, const QString &yinbiao, const QString &shiyi);
QString englishLine(const QString &text);
QString leibiLine(const QString &text);
QString tongyiLine(const QString &text);
QString plainSamplesLine(const QString &samples);
// Samples with the headword highlighted: before, the headword, after.
QString samplesLine(const QString &before, const QString &headword, const QString &after);
QString spacerLine();

// A searched dictionary's block: name line, entry line, spacer.
QStringList dictionaryBlock(const QString &dicName, const QString &word, const QString &yinbiao,
                            const QString &shiyi);

inline const QString kMarker = QStringLiteral("<!-- @InsertBegin@ -->");

// The template's lines with lines inserted after the first line that is the
// marker (letter case ignored, nothing else on the line), or before the first
// line when there is none.
QStringList insertAtMarker(const QStringList &templateLines, const QStringList &lines);

// AppPath\[Search]Template (default "Search\Template.htm").
QString templatePath(const AppContext &ctx);
// AppPath\[Search]Path\~$[Search]tmpfile (defaults "path", "tmpSearchResult.htm").
QString temporaryResultPath(const AppContext &ctx);

// The bytes of the result page: the template with the lines inserted, CR LF
// line ends, code page 936. Throws TarvelError when the template cannot be
// read.
QByteArray htmlPage(const AppContext &ctx, const QStringList &lines);

// The line above a base word's entry ("states → state, plural"), from the
// language file's texts.
QString formText(const AppContext &ctx, const QString &form, const lookup::FormOf &of);

// The lines of a lookup's page: every hit's block in order, then, when the
// base word was found, the line naming the form and the base word's blocks.
QStringList resultLines(const AppContext &ctx, const lookup::LookupResult &result);

// The bytes of a lookup's page (see htmlPage above).
QByteArray htmlPage(const AppContext &ctx, const lookup::LookupResult &result);

// Writes the template with the lines inserted to the temporary result file,
// CR LF line ends, code page 936. Throws TarvelError when the template cannot
// be read or the page cannot be written (its folder is not created).
void writeHtmlFile(const AppContext &ctx, const QStringList &lines);

// A short page of the program's own, in place of a result page, showing
// text with its "%s" replaced by word. Text and word are HTML-escaped: the
// page shows them as typed and runs nothing.
QString noticePage(const QString &text, const QString &word);

// The same notice followed by a list of words, each a link that looks it
// up (lookupLink), headed by title. No words: the plain notice.
QString noticePage(const QString &text, const QString &word, const QString &title, const QStringList &words);

// The address of a link on a page of ours that looks word up when followed
// ("lookup:" and the word, percent-encoded), and the word of such an address
// (empty for any other address).
QString lookupLink(const QString &word);
QString linkedWord(const QUrl &url);

// The line a page shows above a base word's entry when an inflected form was
// looked up ("states → state, plural"): text as given, HTML-escaped.
QString formLine(const QString &text);

// text with every "%s" replaced by word (the language file's placeholder).
QString withWord(const QString &text, const QString &word);

// Removes the temporary result file, if any.
void deleteTemporaryResult(const AppContext &ctx);

} // namespace resultpage
} // namespace tarvel
