/*
 * Adapts DetailsDic to the lookup Dictionary interface: find copies the stored fields into an
 * Entry, with word, phonetic and Chinese definition first and the other five fields in more, and
 * block turns that Entry into result-page lines, leaving out the parts that are empty.
 */
#include "core/lookup/DetailsDictionary.h"

#include "core/lookup/ResultPage.h"

namespace tarvel::lookup {

std::optional<Entry> DetailsDictionary::find(const QString &word)
{
    const std::optional<DetailsFields> fields = m_details.storedFields(word);
    if (!fields)
        return std::nullopt;
    const DetailsFields &f = *fields;
    return Entry{f[0], f[1], f[2], {f[3], f[4], f[5], f[6], f[7]}};
}

QStringList DetailsDictionary::block(const Entry &entry) const
{
    const QString &w = entry.word;
    // more(0) to more(3) are the English definition, analogy, synonyms and samples; an empty one
    // adds no line.
    const auto more = [&](qsizetype i) { return entry.more.value(i); };
    QStringList lines = {resultpage::detailsNameLine(name()),
                         resultpage::entryLine(w, QLatin1Char('/') + entry.yinBiao + QLatin1Char('/'), entry.shiYi)};
    if (const QString e = more(0); !e.isEmpty())
        lines.append(resultpage::englishLine(e));
    if (const QString l = more(1); !l.isEmpty())
        lines.append(resultpage::leibiLine(l));
    if (const QString t = more(2); !t.isEmpty())
        lines.append(resultpage::tongyiLine(t));
    if (const QString samples = more(3); !samples.isEmpty()) {
        // The first case-sensitive occurrence of the headword in the samples is split out for
        // samplesLine; an empty headword or no occurrence gives a plain samples line.
        const qsizetype at = w.isEmpty() ? -1 : samples.indexOf(w);
        lines.append(at < 0 ? resultpage::plainSamplesLine(samples)
                            : resultpage::samplesLine(samples.left(at), w, samples.mid(at + w.size())));
    }
    lines.append(resultpage::spacerLine());
    return lines;
}

} // namespace tarvel::lookup
