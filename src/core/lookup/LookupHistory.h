#pragma once

#include <QString>
#include <QStringList>

namespace tarvel::lookup {

// The words looked up in this run, for going back and forward between them
// as a browser does: a new lookup after going back drops the words ahead.
class LookupHistory {
public:
    // A word looked up (not by going back or forward). The same word as the
    // current one adds nothing; the oldest words go past kMaxWords.
    void visit(const QString &word);
    // The word before (after) the current one, made current; empty when
    // there is none.
    QString back();
    QString forward();

    bool canGoBack() const { return m_at > 0; }
    bool canGoForward() const { return m_at + 1 < m_words.size(); }
    QString current() const { return m_at >= 0 ? m_words.at(m_at) : QString(); }

    static constexpr qsizetype kMaxWords = 500;

private:
    QStringList m_words;
    qsizetype m_at = -1;
};

} // namespace tarvel::lookup
