#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace tarvel {

// The list of suggested words under an input box while the user types. The
// box keeps the keyboard: Down and Up move through the list, Enter takes the
// chosen word into the box and lets the box's own Enter handling look it up,
// Esc closes the list. A click takes the word and asks for its lookup.
class SuggestionPopup : public QObject {
    Q_OBJECT
public:
    // Filters input's keys; install it after the box's other key filters so
    // it sees the keys first.
    SuggestionPopup(QLineEdit *input, std::function<QStringList(const QString &)> provider);
    ~SuggestionPopup() override;

    QListWidget *list() const { return m_list; }
    bool isShown() const;

Q_SIGNALS:
    // A word was clicked: it is in the box now and should be looked up.
    void wordChosen(const QString &word);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update(const QString &text);
    void take(QListWidgetItem *item);

    QLineEdit *m_input;
    std::function<QStringList(const QString &)> m_provider;
    QListWidget *m_list;
};

} // namespace tarvel
