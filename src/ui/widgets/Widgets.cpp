#include "ui/widgets/Widgets.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace tarvel::widgets {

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
