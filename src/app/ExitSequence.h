#pragma once

#include <QStringList>

#include <functional>

class QWidget;

namespace tarvel {

class AppContext;
class Asker;
class EditorPage;
class WordTable;
namespace study {
class BookSession;
class StudySession;
}

// The end of the program and the other ways the loaded word book is left:
// the book and the settings saved, or the user asked what to do when that
// failed; then the windows of the program's own closed, so that nothing
// keeps the program running once its window has gone.
class ExitSequence {
public:
    struct Parts {
        Asker *asker = nullptr;
        QWidget *window = nullptr;
        EditorPage *editor = nullptr;
        const WordTable *table = nullptr;
        study::BookSession *book = nullptr;
        study::StudySession *session = nullptr;
        // Throws TarvelError with the text of what failed.
        std::function<void()> saveSettings;
        // The windows and desktop pieces that must not outlive the window.
        std::function<void()> closeOwnWindows;
    };

    ExitSequence(AppContext &ctx, Parts parts);

    // The exit command: saves the book and the settings (asks when that
    // failed), asks whether to quit, and closes the window.
    void quit();
    // The strip's close button: saves and closes without the exit question;
    // a book that cannot be saved is asked about as at the exit.
    void saveAndClose();
    // The window is closing (the exit command, the window manager, the
    // session's end): what the exit command has not saved is saved. False:
    // the user chose to stay.
    bool mayClose();
    // Leaves the loaded book for another: saved or asked, and the plan's
    // place in it remembered. False: the user stays in it.
    bool leaveBook();

private:
    enum class Leave { Saved, Unsaved, Stay };
    // Saves the book (when saveBook), then whatever also saves; when
    // anything failed (errors holds what failed before) asks question after
    // the errors: yes goes on without saving (Unsaved), no stays (Stay).
    Leave saveOrAsk(const QString &question, bool saveBook, QStringList errors = {},
                    const std::function<QStringList()> &also = {});
    // The settings saved; the errors' texts.
    QStringList saveSettings();
    QString quitQuestion() const;

    AppContext &m_ctx;
    Parts m_parts;
    // Set when the exit command has confirmed; the close handler then only
    // saves the settings.
    bool m_exitConfirmed = false;
    // Set with m_exitConfirmed when the user chose to quit after a failed save.
    bool m_skipSaving = false;
};

} // namespace tarvel
