#include "ui/frame/TitleDisplay.h"

#include <algorithm>
#include <iterator>

namespace tarvel {

TitleDisplay::TitleDisplay(std::shared_ptr<CaptionWriter> writer, QObject *parent)
    : QObject(parent), m_writer(std::move(writer))
{
    connect(&m_timer, &QTimer::timeout, this, &TitleDisplay::step);
}

TitleDisplay::~TitleDisplay()
{
    restore();
}

bool TitleDisplay::available() const
{
    return m_writer && m_writer->available();
}

void TitleDisplay::start(int interval)
{
    m_timer.start(std::max(interval, kMinInterval));
}

void TitleDisplay::stop()
{
    m_timer.stop();
    restore();
}

QString TitleDisplay::titleText(const QString &word, const QString &definition)
{
    return word.trimmed() + QStringLiteral("  ") + definition.trimmed() + QStringLiteral("  ");
}

QString TitleDisplay::withoutDirectionControls(const QString &text)
{
    // Embeddings, overrides, isolates and marks: in another program's caption
    // they would turn its own title around (U+202E shows "exe.txt" as
    // "txt.exe").
    static constexpr char16_t kControls[] = {u'\u061C', u'\u200E', u'\u200F', u'\u202A', u'\u202B', u'\u202C',
                                             u'\u202D', u'\u202E', u'\u2066', u'\u2067', u'\u2068', u'\u2069'};
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (std::find(std::begin(kControls), std::end(kControls), c.unicode()) == std::end(kControls))
            out.append(c);
    }
    return out;
}

QString TitleDisplay::markedCaption(const QString &title, const QString &caption)
{
    return title + QStringLiteral(u" ---  \u201C") + caption + QStringLiteral(u"\u201D");
}

void TitleDisplay::step()
{
    if (!available())
        return;
    const WindowId front = m_writer->activeWindow();
    // A window that stays in front keeps the word it came there with.
    if (front != 0 && front == m_marked)
        return;
    restore();
    if (front == 0 || (m_own && m_own(front)))
        return;
    // No word shown yet: nothing to show.
    const QString title = withoutDirectionControls(m_text ? m_text() : QString());
    if (title.trimmed().isEmpty())
        return;
    const std::optional<CaptionWriter::Caption> caption = m_writer->caption(front);
    if (!caption || caption->text.isEmpty())
        return;
    const QString written = markedCaption(title, caption->text);
    if (!m_writer->setCaption(front, {written, true}))
        return;
    m_marked = front;
    m_saved = *caption;
    m_written = written;
}

void TitleDisplay::restore()
{
    if (m_marked == 0)
        return;
    const WindowId window = m_marked;
    m_marked = 0;
    if (!m_writer)
        return;
    // A program that changed its title since, or a window id taken by a new
    // window, keeps what it shows.
    const std::optional<CaptionWriter::Caption> now = m_writer->caption(window);
    if (now && now->text == m_written)
        m_writer->setCaption(window, m_saved);
}

} // namespace tarvel
