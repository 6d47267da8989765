#pragma once

#include <QString>
#include <QStringList>

#include <utility>

class QComboBox;
class QObject;

namespace tarvel::widgets {

// A new widget of type T under parent, named for the language files and
// the tests; extra arguments go to T's constructor before the parent.
template <typename T, typename... Args>
T *named(const char *name, QObject *parent, Args &&...args)
{
    auto *w = new T(std::forward<Args>(args)..., parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Replaces a combo box's items, keeping the text it shows; no change
// signals are sent.
void replaceItems(QComboBox *box, const QStringList &items);

} // namespace tarvel::widgets
