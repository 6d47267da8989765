#pragma once

#include "ui/base/Asker.h"

#include <QList>
#include <QStringList>

#include <deque>
#include <memory>

namespace tarvel::test {

// Answers every question from queues set by the test, one queue per kind, and
// records what was asked with its text. An empty queue answers Yes to a
// question and cancels every other kind.
class FakeAsker : public Asker {
public:
    // A file or folder dialog that was opened.
    struct FileAsk {
        QString kind; // "open", "save" or "folder"
        QString title;
        QString start;
        QString filter;
    };

    QStringList errors;
    QStringList informations;
    QStringList questions;
    std::deque<bool> answers;
    // The input box's answers in turn (none cancels) and the prompts it showed.
    std::deque<std::optional<QString>> inputs;
    QStringList inputPrompts;
    // The file and folder dialogs' answers in turn (an empty text cancels).
    std::deque<QString> files;
    QList<FileAsk> fileAsks;
    // The pickers' answers in turn (none cancels) and what each was preset to.
    std::deque<std::optional<QColor>> colors;
    std::deque<std::optional<QFont>> fonts;
    QList<QColor> colorPresets;
    QList<QFont> fontPresets;

    void error(QWidget *, const QString &text) override { errors.append(text); }
    void information(QWidget *, const QString &text) override { informations.append(text); }
    bool confirm(QWidget *, const QString &text) override
    {
        questions.append(text);
        return answers.empty() ? true : next(answers);
    }
    std::optional<QString> inputText(QWidget *, const QString &, const QString &prompt, const QString &) override
    {
        inputPrompts.append(prompt);
        return inputs.empty() ? std::nullopt : next(inputs);
    }
    QString openFile(QWidget *, const QString &title, const QString &start, const QString &filter) override
    {
        return file({QStringLiteral("open"), title, start, filter});
    }
    QString saveFile(QWidget *, const QString &title, const QString &start, const QString &filter) override
    {
        return file({QStringLiteral("save"), title, start, filter});
    }
    QString chooseFolder(QWidget *, const QString &title, const QString &start) override
    {
        return file({QStringLiteral("folder"), title, start, QString()});
    }
    std::optional<QColor> pickColor(QWidget *, const QColor &initial) override
    {
        colorPresets.append(initial);
        return colors.empty() ? std::nullopt : next(colors);
    }
    std::optional<QFont> pickFont(QWidget *, const QFont &initial) override
    {
        fontPresets.append(initial);
        return fonts.empty() ? std::nullopt : next(fonts);
    }

private:
    QString file(const FileAsk &ask)
    {
        fileAsks.append(ask);
        return files.empty() ? QString() : next(files);
    }
    template <typename T>
    static T next(std::deque<T> &queue)
    {
        T a = queue.front();
        queue.pop_front();
        return a;
    }
};

} // namespace tarvel::test
