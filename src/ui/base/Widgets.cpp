#include "ui/base/Widgets.h"

#include "ui/base/Icons.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QWidget>

namespace tarvel::widgets {

QAction *action(QObject *parent, const char *name, const QString &caption, const char *icon)
{
    auto *a = named(new QAction(caption, parent), name);
    if (icon)
        a->setIcon(icons::get(QString::fromLatin1(icon)));
    return a;
}

QString plainText(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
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

void prerender(QWidget *widget)
{
    // Drawing a hidden widget lays its whole window out, and sizes a window
    // never shown: only for windows on screen.
    if (widget->isVisible() || !widget->window()->isVisible())
        return;
    widget->ensurePolished();
    const qreal ratio = widget->devicePixelRatioF();
    // Drawing lays the widget out where its window would show it.
    QImage image(widget->window()->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    widget->render(&image);
}

} // namespace tarvel::widgets
