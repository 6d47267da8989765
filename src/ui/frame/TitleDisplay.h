#pragma once

#include "ui/platform/CaptionWriter.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

namespace tarvel {

// The title display: at every step the current word and its definition are
// written once into the caption of the window that has come to the front,
// and the window marked before gets its own caption back. The program's own
// windows are never marked; stopping gives the last caption back.
class TitleDisplay : public QObject {
    Q_OBJECT
public:
    using WindowId = CaptionWriter::WindowId;
    // The slowest the steps ever come.
    static constexpr int kMinInterval = 50;

    // writer: null or unavailable, nothing is ever marked.
    TitleDisplay(std::shared_ptr<CaptionWriter> writer, QObject *parent = nullptr);
    ~TitleDisplay() override;

    // Whether other programs' captions can be written here.
    bool available() const;
    // The title text now: the word and its definition.
    void setTextSource(std::function<QString()> text) { m_text = std::move(text); }
    // Whether a window is one of the program's own.
    void setOwnWindows(std::function<bool(WindowId)> own) { m_own = std::move(own); }

    // Steps every interval milliseconds (at least kMinInterval).
    void start(int interval);
    // Stops the steps and gives the marked window its caption back.
    void stop();
    bool running() const { return m_timer.isActive(); }
    int interval() const { return m_timer.interval(); }

    // One step: marks the window in front when it has just come there.
    void step();

    // The title text of a word and its definition, and a window's caption
    // marked with it.
    static QString titleText(const QString &word, const QString &definition);
    static QString markedCaption(const QString &title, const QString &caption);
    // text without the characters that change the direction of the text
    // around them.
    static QString withoutDirectionControls(const QString &text);

private:
    // Gives the marked window its caption back while it still shows ours.
    void restore();

    std::shared_ptr<CaptionWriter> m_writer;
    std::function<QString()> m_text;
    std::function<bool(WindowId)> m_own;
    QTimer m_timer;
    WindowId m_marked = 0;
    CaptionWriter::Caption m_saved;
    QString m_written;
};

} // namespace tarvel
