/*
 * Small widget helpers: an action with a name and an optional icon, a combo-box refill that keeps
 * the shown text, and an off-screen first render of a hidden widget.
 */
#include "ui/widgets/Widgets.h"

#include "ui/widgets/Icons.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLayout>
#include <QSignalBlocker>
#include <QWidget>

namespace tarvel::widgets {

// A null icon name leaves the action without an icon.
QAction *action(QObject *parent, const char *name, const QString &caption, const char *icon)
{
    auto *a = named(new QAction(caption, parent), name);
    if (icon)
        a->setIcon(icons::get(QString::fromLatin1(icon)));
    return a;
}

// The current text is saved before clear() and restored afterwards. The blocker keeps clear and
// addItems from sending index or text change signals.
void replaceItems(QComboBox *box, const QStringList &items)
{
    const QString text = box->currentText();
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(items);
    // A non-editable box whose old text is not among the new items gets index -1 from findText, so
    // no item is selected.
    if (box->isEditable())
        box->setEditText(text);
    else
        box->setCurrentIndex(box->findText(text));
}

// Renders a hidden widget once at the given size into an image that is then discarded, so only the
// polishing, layout and painting done along the way remain. Visible widgets and empty sizes are
// left alone.
void prerender(QWidget *widget, const QSize &size)
{
    if (widget->isVisible() || size.isEmpty())
        return;
    // The layout that shows it gives it this size again.
    widget->resize(size);
    widget->ensurePolished();
    if (QLayout *layout = widget->layout())
        layout->activate();
    // The image is scaled by the screen's pixel ratio so that rendering happens at device
    // resolution.
    const qreal ratio = widget->devicePixelRatioF();
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    widget->render(&image);
}

} // namespace tarvel::widgets
