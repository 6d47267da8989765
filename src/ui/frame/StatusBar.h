#pragma once

#include <QLabel>
#include <QStatusBar>

#include <chrono>

class QTimer;

namespace tarvel {

class StatusRow;

// One panel of the status bar: a sunken plain-text label that shows as much
// of its text as its room allows, ends a cut text with "…" and offers the
// whole text as its tool tip. It asks for its design width or its text's,
// whichever is wider (up to a limit), and makes do with what it is given:
// a long text never makes the window wider.
class StatusPanel : public QLabel {
    Q_OBJECT
public:
    StatusPanel(const QString &objectName, int designWidth, QWidget *parent = nullptr);

    void setFullText(const QString &text);
    const QString &fullText() const { return m_text; }

    // The width that shows the whole text (up to a limit), and the one the
    // panel was designed with.
    int textWidth() const;
    int designWidth() const { return m_designWidth; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showFitting();

    QString m_text;
    int m_designWidth;
};

// The main window's status bar. Each kind of news has a place of its own, so
// no writer overwrites another's: the player's book, state, position, order,
// speed and level and its last mark; a message (warnings, progress) that
// stays until its time is up or the next message comes; and, at the right
// end, the pointer position over the pages, which changes at every move.
// While a message is up it gets its room first, up to two fifths of the bar;
// the others share the rest, the shortest texts served whole first; what is
// left over widens the message's place.
class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    // How long a warning stays when nothing replaces it: long enough to be
    // read after the page it came with has been looked at.
    static constexpr std::chrono::milliseconds kWarningTimeout{10000};
    // A message that stays until the next one.
    static constexpr std::chrono::milliseconds kUntilReplaced{0};

    explicit StatusBar(QWidget *parent = nullptr);

    void setBook(const QString &text);
    void setPlayerState(const QString &text);
    void setPosition(const QString &text);
    void setOrder(const QString &text);
    void setSpeedAndLevel(const QString &text);
    void setLastMark(const QString &text);
    void setPointerPosition(const QPoint &pos);

    // Replaces the message; after timeout (kUntilReplaced: never) it goes.
    void setMessage(const QString &text, std::chrono::milliseconds timeout);
    // Takes the message away while it is still text, so a writer can take
    // back its own message but never someone else's.
    void withdrawMessage(const QString &text);

    QString book() const { return m_book->fullText(); }
    QString playerState() const { return m_playerState->fullText(); }
    QString position() const { return m_position->fullText(); }
    QString order() const { return m_order->fullText(); }
    QString speedAndLevel() const { return m_speedAndLevel->fullText(); }
    QString lastMark() const { return m_lastMark->fullText(); }
    QString message() const { return m_message->fullText(); }
    QString pointerPosition() const { return m_pointer->fullText(); }

private:
    void put(StatusPanel *panel, const QString &text);

    StatusRow *m_row;
    StatusPanel *m_book;
    StatusPanel *m_playerState;
    StatusPanel *m_position;
    StatusPanel *m_order;
    StatusPanel *m_speedAndLevel;
    StatusPanel *m_lastMark;
    StatusPanel *m_message;
    StatusPanel *m_pointer;
    // Ends the message; named StatusMessageTimer.
    QTimer *m_messageTimer;
};

} // namespace tarvel
