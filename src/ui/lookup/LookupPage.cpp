/*
 * Builds the lookup page. A top row holds the back and forward buttons and a rich-text hint line,
 * and the search panel fills the rest of the page below it. The buttons start disabled and the
 * hint starts hidden, so callers change them through the header's accessors.
 */
#include "ui/lookup/LookupPage.h"

#include "ui/lookup/SearchPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvel {

// An empty WebBrowserFactory tests false, so the panel's own constructor chooses its browsers.
// Every widget is a child of this page, and Qt deletes them with it.
LookupPage::LookupPage(AppContext &ctx, Asker &asker, WebBrowserFactory browsers, QWidget *parent)
    : QWidget(parent)
    , m_searchPanel(browsers ? new SearchPanel(ctx, asker, std::move(browsers), this) : new SearchPanel(ctx, asker, this))
    , m_baseFormHint(new QLabel(this))
    , m_back(new QToolButton(this))
    , m_forward(new QToolButton(this))
{
    m_back->setObjectName(QStringLiteral("LookupBack"));
    m_forward->setObjectName(QStringLiteral("LookupForward"));
    m_back->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    m_forward->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    m_back->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    m_forward->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    m_back->setAutoRaise(true);
    m_forward->setAutoRaise(true);
    // Both buttons start disabled because no word has been looked up yet. While they stay
    // disabled, their Alt+Left and Alt+Right shortcuts do nothing.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    m_baseFormHint->setObjectName(QStringLiteral("BaseFormHint"));
    m_baseFormHint->setTextFormat(Qt::RichText);
    // The label follows no link itself. A click or a key press on the link emits the label's
    // linkActivated signal for the caller to handle.
    m_baseFormHint->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_baseFormHint->setContentsMargins(6, 4, 6, 4);
    m_baseFormHint->hide();
    setObjectName(QStringLiteral("TabSheet3"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(0);
    row->addWidget(m_back);
    row->addWidget(m_forward);
    // A stretch factor of 1 gives the hint all the spare width of the row once it is shown.
    row->addWidget(m_baseFormHint, 1);
    // Keeps the buttons at the left while the hint is hidden.
    row->addStretch(0);
    layout->addLayout(row);
    layout->addWidget(m_searchPanel);
}

} // namespace tarvel
