#pragma once

#include "core/base/FileStamp.h"
#include "core/lookup/Dictionary.h"

#include <QHash>
#include <QString>

#include <string_view>

namespace tarvel::ecdict {

// What an inflected form is of its base word.
using FormOf = lookup::FormOf;

// Inflected forms and their base words ("went" → "go"), from the forms file
// the ECDICT import writes: UTF-8 with BOM, one "form<TAB>base<TAB>kinds" a
// line (files of earlier imports have no kinds). The file is read at the
// first question and again when it changes; a missing file knows no forms.
class BaseForms {
public:
    explicit BaseForms(QString localPath) : m_path(std::move(localPath)) {}

    // The base word of word, tried as typed and then in lower case; empty
    // when the word is no known inflected form (or is its own base).
    QString baseOf(const QString &word) { return formOf(word).base; }
    // The same with the kinds of form; an empty base when none.
    FormOf formOf(const QString &word);

private:
    void refresh();

    QString m_path;
    FileStamp m_stamp;
    QHash<QString, FormOf> m_bases;
};

// The kind letters (see FormOf) an exchange column ("0:state/1:s3") gives
// its own entry, known letters only, each once.
QString formKindsOf(std::string_view exchange);
// The forms an exchange column lists of its entry's word, with the letter of
// each ("p:went/d:gone" gives (went, p), (gone, d)).
QList<QPair<QString, QChar>> formsListedIn(std::string_view exchange);

// The (form, base) pairs of one line of ECDICT's lemma.en.txt
// ("go/227247 -> going,went,gone"); none for comments and other lines.
QList<QPair<QString, QString>> formsOfLemmaLine(const QString &line);

} // namespace tarvel::ecdict
