#pragma once

#include "ui/app/Dialogs.h"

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
