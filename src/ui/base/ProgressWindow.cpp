/*
 * A modal, stay-on-top window with two gauges and an optional Cancel button for work that runs on
 * the GUI thread. The caller calls begin, then inside its loop calls setProgress and
 * keepResponsive, stops once keepResponsive returns true, and finally calls end. The cancelled
 * flag is set by the button or by closing the window and is cleared only by begin.
 */
#include "ui/base/ProgressWindow.h"

#include "ui/base/Gauge.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvel {

ProgressWindow::ProgressWindow(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_gauge1(new Gauge(this))
    , m_gauge2(new Gauge(this))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("WinProcess"));
    setWindowTitle(QStringLiteral("Process... ..."));
    // Input to the other windows waits while the work runs.
    setWindowModality(Qt::ApplicationModal);
    m_gauge1->setObjectName(QStringLiteral("Gauge1"));
    m_gauge2->setObjectName(QStringLiteral("Gauge2"));
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 9, 8);
    layout->setSpacing(7);
    // Both gauges are fixed at their size hint, and the fixed size constraint below makes the
    // window take exactly the size of its layout.
    for (Gauge *g : {m_gauge1, m_gauge2}) {
        g->setFixedSize(417, 17);
        layout->addWidget(g);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Stays hidden until begin asks for a cancellable run.
    m_cancel->hide();
    connect(m_cancel, &QPushButton::clicked, this, &ProgressWindow::cancel);
}

void ProgressWindow::begin(bool cancellable)
{
    m_cancelled = false;
    m_cancel->setVisible(cancellable);
    // A cancel disables the button, so each run enables it again.
    m_cancel->setEnabled(true);
    show();
    raise();
    // Lets the window appear before the caller's work stops the event loop from running.
    keepResponsive();
}

void ProgressWindow::end()
{
    hide();
}

void ProgressWindow::setProgress(Gauge *gauge, int progress)
{
    // What a gauge draws changes with its percentage only.
    const int before = gauge->percentDone();
    gauge->setProgress(progress);
    // repaint paints at once, because the event loop does not run while the caller works; a step
    // that keeps the percentage, such as 500 to 504 out of 1000, is not repainted.
    if (isVisible() && gauge->percentDone() != before)
        repaint();
}

bool ProgressWindow::keepResponsive()
{
    // Only the cancel button can take input: the window is modal while it shows.
    QApplication::processEvents(m_cancel->isVisible() ? QEventLoop::AllEvents
                                                      : QEventLoop::ExcludeUserInputEvents);
    return m_cancelled;
}

void ProgressWindow::cancel()
{
    // A window without Cancel cannot be cancelled, and a second click emits nothing more within
    // the same run.
    if (!m_cancel->isVisible() || m_cancelled)
        return;
    m_cancelled = true;
    m_cancel->setEnabled(false);
    Q_EMIT cancelRequested();
}

void ProgressWindow::closeEvent(QCloseEvent *event)
{
    // Closing is cancelling; work that cannot stop keeps its window.
    event->ignore();
    // Closing a window that shows no Cancel therefore does nothing.
    cancel();
}

} // namespace tarvel
