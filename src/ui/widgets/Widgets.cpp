#include "ui/widgets/Widgets.h"

#include "ui/widgets/Icons.h"

#include <QAction>
#include <QComboBox>
#include <QSignalBlocker>

namespace tarvel::widgets {

QAction *action(QObject *parent, const char *name, const QString &caption, const char *icon)
{
    auto *a = named(new QAction(caption, parent), name);
    if (icon)
        a->setIcon(icons::get(QString::fromLatin1(icon)));
    return a;
}

void replaceItems(QComboBox *box, const QStringList &items)
{
    const QString text = box->currentText();
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(items);
    if (box->isEditable())
        box->setEditText(text);
    else
        box->setCurrentIndex(box->findText(text));
}

} // namespace tarvel::widgets
