/*
 * Builds a borderless about window by hand: a top panel with a picture, name lines and a button,
 * and a licence panel below it that starts hidden. The window has a fixed height that is switched
 * between a collapsed and an expanded value. open refreshes the licence text and collapses the
 * window. The button grows the window step by step down to the licence panel's bottom. Activation
 * collapses it again, and a left click on either background panel hides it.
 */
#include "ui/windows/AboutWindow.h"

#include "core/base/AppContext.h"
#include "core/base/TarvelError.h"
#include "core/ecdict/EcdictImport.h"
#include "core/words/WordBook.h"
#include "core/words/WordListImport.h"
#include "ui/windows/SplashForm.h"
#include "ui/base/UILanguage.h"

#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QTextEdit>
#include <QToolButton>

namespace tarvel {

namespace {

// The window width, the collapsed height and the licence panel's height; the expanded height
// follows from them as 256 + 1 + 129 = 386.
constexpr int kWidth = 464;
constexpr int kCollapsed = 256;
constexpr int kMorePanelHeight = 129;

// A label at x 8; the default size of 320 by 18 is used for the single text lines.
QLabel *staticText(QWidget *parent, const char *name, const QString &text, int y, int width = 320, int height = 18)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(8, y, width, height);
    return label;
}

} // namespace

AboutWindow::AboutWindow(AppContext &ctx, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_ctx(ctx)
{
    setObjectName(QStringLiteral("AboutWin"));
    // Left open, it never keeps the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("About"));
    // A fixed screen position; the window is not centred on its parent.
    move(138, 102);
    setFixedWidth(kWidth);

    m_panel1 = new QFrame(this);
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    m_panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_panel1->setLineWidth(3);
    // The top panel is one pixel taller than the collapsed height, so its bottom border line is
    // clipped while the window is collapsed.
    m_panel1->setGeometry(0, 0, kWidth, kCollapsed + 1);

    auto *bevel = new QFrame(m_panel1);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(16, 14, 100, 219);
    m_image = new QLabel(m_panel1);
    m_image->setObjectName(QStringLiteral("AboutImage1"));
    m_image->setGeometry(19, 16, 94, 215);

    m_panel2 = new QFrame(m_panel1);
    m_panel2->setObjectName(QStringLiteral("Panel2"));
    m_panel2->setGeometry(120, 16, 337, 137);
    QLabel *name = staticText(m_panel2, "StaticText1", QStringLiteral("Tarvel"), 8, 211, 33);
    name->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    name->setStyleSheet(QStringLiteral("color: navy; font-weight: bold; font-size: 24px;"));
    staticText(m_panel2, "StaticText2", QStringLiteral("Version"), 45);
    staticText(m_panel2, "StaticText3", QStringLiteral("Created on"), 63);
    staticText(m_panel2, "StaticText4", QString(), 88);
    staticText(m_panel2, "StaticText5", SplashForm::kWebAddress, 112);

    m_moreButton = new QToolButton(m_panel1);
    m_moreButton->setObjectName(QStringLiteral("btnMore"));
    m_moreButton->setText(QStringLiteral("More Information"));
    m_moreButton->setAutoRaise(true);
    m_moreButton->setGeometry(336, 236, 122, 15);
    connect(m_moreButton, &QToolButton::clicked, this, &AboutWindow::showMoreInformation);

    m_panelMore = new QFrame(this);
    m_panelMore->setObjectName(QStringLiteral("PanelMore"));
    m_panelMore->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_panelMore->setLineWidth(3);
    m_panelMore->setGeometry(0, kCollapsed + 1, kWidth, kMorePanelHeight);
    m_panelMore->hide();
    m_textBox = new QTextEdit(m_panelMore);
    m_textBox->setObjectName(QStringLiteral("RichEdit1"));
    m_textBox->setGeometry(8, 8, 441, 113);
    m_textBox->setReadOnly(true);
    m_textBox->setLineWrapMode(QTextEdit::NoWrap);

    // Clicks on the background hide the window; the labels pass theirs on.
    m_panel1->installEventFilter(this);
    m_panel2->installEventFilter(this);

    uilanguage::applyLanguage(this, ctx.language());

    // A missing or broken picture leaves its place empty; the rest works.
    QImageReader reader(ctx.appFile(QStringLiteral("WelcomeSplash.bmp")));
    const QImage picture = reader.read();
    // Only the top-left 94 by 215 pixels are kept, the size of the picture label.
    if (!picture.isNull())
        m_image->setPixmap(QPixmap::fromImage(picture.copy(0, 0, 94, 215)));

    // The collapsed height is read back from height() after being applied, and the expanded height
    // is the licence panel's bottom edge, 386.
    setClientHeight(kCollapsed);
    m_collapsedHeight = height();
    m_expandedHeight = m_panelMore->y() + m_panelMore->height();
}

bool AboutWindow::hasPicture() const
{
    return !m_image->pixmap().isNull();
}

// collapse runs after activateWindow as well, since an already active window gets no new
// WindowActivate event to collapse it.
void AboutWindow::open()
{
    loadLicences();
    show();
    raise();
    activateWindow();
    collapse();
}

void AboutWindow::loadLicences()
{
    // The licence of the imported dictionary data, when there is some; the
    // import may have run since the window was made.
    const QString licence = wordbook::bookPath(m_ctx, ecdict::licenceFileName());
    QString text;
    // With no licence file, the text is empty and the panel is cleared.
    if (QFileInfo(licence).isFile()) {
        try {
            text = QStringLiteral("ECDICT\n\n") + wordlist::readLines(licence).join(QLatin1Char('\n'));
        } catch (const TarvelError &) {
            // An unreadable licence file leaves the panel empty.
        }
    }
    // setPlainText runs only when the text has changed, so reopening with the same licence does
    // not reset the box.
    if (text != m_textBox->toPlainText())
        m_textBox->setPlainText(text);
}

void AboutWindow::setClientHeight(int height)
{
    setFixedHeight(height);
}

void AboutWindow::collapse()
{
    setClientHeight(m_collapsedHeight);
    m_moreButton->setEnabled(true);
    m_panelMore->hide();
}

void AboutWindow::showMoreInformation()
{
    m_panelMore->show();
    m_moreButton->setEnabled(false);
    // Grows the window by one pixel per pass and repaints each step synchronously, from 256 to 386
    // in 131 passes. If the window is already at or past 386, no height is set.
    for (int h = height(); h <= m_expandedHeight; ++h) {
        setClientHeight(h);
        repaint();
    }
}

bool AboutWindow::event(QEvent *e)
{
    // The collapse runs before the base class handles the activation.
    if (e->type() == QEvent::WindowActivate)
        collapse();
    return QWidget::event(e);
}

bool AboutWindow::eventFilter(QObject *watched, QEvent *e)
{
    // Only a left-button release on either panel hides the window, and the event is consumed.
    // Other buttons and other watched objects go to the base class.
    if ((watched == m_panel1 || watched == m_panel2) && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        hide();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace tarvel
