#pragma once

#include "ui/base/Dialogs.h"

#include <QList>
#include <QStringList>

#include <deque>
#include <memory>

namespace tarvel::test {

// Records every box and answers questions from a queue (Yes when empty).
class FakeDialogs : public DialogHandler {
public:
    QStringList errors;
    QStringList informations;
    QStringList questions;
    std::deque<bool> answers;
    // The pickers' answers in turn; none (or an empty queue) cancels. What
    // each picker was preset to is recorded.
    std::deque<std::optional<QColor>> colors;
    std::deque<std::optional<QFont>> fonts;
    QList<QColor> colorPresets;
    QList<QFont> fontPresets;

    void error(QWidget *, const QString &text) override { errors.append(text); }
    void information(QWidget *, const QString &text) override { informations.append(text); }
    bool confirm(QWidget *, const QString &text) override
    {
        questions.append(text);
        if (answers.empty())
            return true;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<QColor> pickColor(QWidget *, const QColor &initial) override
    {
        colorPresets.append(initial);
        return next(colors);
    }
    std::optional<QFont> pickFont(QWidget *, const QFont &initial) override
    {
        fontPresets.append(initial);
        return next(fonts);
    }

private:
    template <typename T>
    static std::optional<T> next(std::deque<std::optional<T>> &queue)
    {
        if (queue.empty())
            return std::nullopt;
        std::optional<T> a = queue.front();
        queue.pop_front();
        return a;
    }
};

// Installs a FakeDialogs for the lifetime of the guard.
class DialogGuard {
public:
    DialogGuard() : m_fake(std::make_shared<FakeDialogs>()) { dialogs::setHandler(m_fake); }
    ~DialogGuard() { dialogs::setHandler(nullptr); }
    FakeDialogs &operator*() { return *m_fake; }
    FakeDialogs *operator->() { return m_fake.get(); }
    std::shared_ptr<FakeDialogs> shared() const { return m_fake; }

private:
    std::shared_ptr<FakeDialogs> m_fake;
};

} // namespace tarvel::test
