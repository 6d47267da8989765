/*
 * A small always-on-top window with two progress bars, each with a range of 0 to 100 at the start.
 * Callers set a bar's maximum through the static check and its value through setProgress. Because
 * setProgress repaints synchronously, progress shows even while the caller keeps the event loop
 * busy.
 */
#include "ui/widgets/WinProcess.h"

#include "core/app/TarvelError.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace tarvel {

TWinProcess::TWinProcess(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_gauge1(new QProgressBar(this))
    , m_gauge2(new QProgressBar(this))
{
    setObjectName(QStringLiteral("WinProcess"));
    setWindowTitle(QStringLiteral("Process... ..."));
    m_gauge1->setObjectName(QStringLiteral("Gauge1"));
    m_gauge2->setObjectName(QStringLiteral("Gauge2"));
    auto *layout = new QVBoxLayout(this);
    // The horizontal margins and the gauge width fill the fixed window width exactly: 16 + 417 + 9
    // = 442.
    layout->setContentsMargins(16, 8, 9, 8);
    layout->setSpacing(7);
    for (QProgressBar *g : {m_gauge1, m_gauge2}) {
        g->setRange(0, 100);
        g->setValue(0);
        g->setFixedSize(417, 17);
        g->setAlignment(Qt::AlignCenter);
        layout->addWidget(g);
    }
    setFixedSize(442, 59);
}

void TWinProcess::setMaximum(QProgressBar *gauge, int maximum)
{
    // Only a maximum below the gauge's minimum is rejected. For example, with minimum 0, a maximum
    // of -1 throws and 0 is accepted.
    if (maximum < gauge->minimum())
        throw TarvelError(QStringLiteral("Value must be between %1 and %2").arg(gauge->minimum()).arg(INT_MAX));
    gauge->setMaximum(maximum);
}

void TWinProcess::setProgress(QProgressBar *gauge, int progress)
{
    // Out-of-range values are clamped instead of rejected. For example, on 0..100, 150 gives 100
    // and -5 gives 0.
    gauge->setValue(std::clamp(progress, gauge->minimum(), gauge->maximum()));
    // repaint paints at once instead of queuing an update; a hidden window skips it.
    if (isVisible())
        repaint();
}

} // namespace tarvel
