/*
 * Shows a frameless list window under a line edit, refills it from the provider after each edit
 * the user makes, and steers it from the box's key events through an event filter. The popup is
 * parented to the box, but the list has no parent, so the destructor deletes it. A click and Enter
 * both go through take(), which hides the list and copies the item's text into the box. Only a
 * click emits wordChosen; Enter is passed on to the box.
 */
#include "ui/lookup/SuggestionPopup.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

namespace tarvel {

SuggestionPopup::SuggestionPopup(QLineEdit *input, std::function<QStringList(const QString &)> provider)
    : QObject(input), m_input(input), m_provider(std::move(provider)), m_list(new QListWidget)
{
    m_list->setObjectName(QStringLiteral("InputSuggestions"));
    // A window of its own that never takes the focus from the box.
    m_list->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    m_list->setAttribute(Qt::WA_ShowWithoutActivating);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setUniformItemSizes(true);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        take(item);
        Q_EMIT wordChosen(m_input->text());
    });
    // textEdited fires only for the user's own edits. The setText in take() therefore does not
    // reopen the list.
    connect(m_input, &QLineEdit::textEdited, this, &SuggestionPopup::update);
    m_input->installEventFilter(this);
}

SuggestionPopup::~SuggestionPopup()
{
    delete m_list;
}

bool SuggestionPopup::isShown() const
{
    return m_list->isVisible();
}

void SuggestionPopup::update(const QString &text)
{
    const QStringList words = m_provider ? m_provider(text) : QStringList();
    // Nothing to offer beyond what is typed already.
    if (words.isEmpty() || (words.size() == 1 && words.front() == text)) {
        m_list->hide();
        return;
    }
    m_list->clear();
    m_list->addItems(words);
    const int rows = static_cast<int>(words.size());
    const int rowHeight = m_list->sizeHintForRow(0);
    // Every row is shown without scrolling. For example, 5 rows of 18 px with a 1 px frame give a
    // height of 92 px. The width is the box's width, or more when the longest word plus 8 px needs
    // it.
    m_list->setFixedSize(std::max(m_input->width(), m_list->sizeHintForColumn(0) + 8),
                         rowHeight * rows + 2 * m_list->frameWidth());
    // Since the list is top-level, the box's bottom-left corner is mapped to screen coordinates.
    m_list->move(m_input->mapToGlobal(QPoint(0, m_input->height())));
    m_list->show();
}

void SuggestionPopup::take(QListWidgetItem *item)
{
    m_list->hide();
    if (item)
        m_input->setText(item->text());
}

bool SuggestionPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_input)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        if (!m_list->isVisible())
            break;
        const int key = static_cast<QKeyEvent *>(event)->key();
        const int row = m_list->currentRow();
        const int count = m_list->count();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            // While the list is shown, count is at least one, because update never shows it empty.
            // Down from no choice (row -1) goes to 0 and wraps from the last row to 0. Up from -1
            // or 0 goes to count - 1. For example, with 4 rows, Down from row 3 gives 0.
            const int next = key == Qt::Key_Down ? (row + 1) % count : (row <= 0 ? count - 1 : row - 1);
            m_list->setCurrentRow(next);
            // The key is consumed, so the box's cursor does not move.
            return true;
        }
        if (key == Qt::Key_Escape) {
            m_list->hide();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The chosen word, or the typed text when none is chosen, goes on
            // to the box's lookup.
            take(row >= 0 ? m_list->item(row) : nullptr);
            m_list->hide();
        }
        // Enter is not consumed, so the box's own Enter handling still sees it.
        break;
    }
    case QEvent::FocusOut:
    // If the box loses focus or is hidden, the list closes as well.
    case QEvent::Hide:
        m_list->hide();
        break;
    default:
        break;
    }
    return false;
}

} // namespace tarvel
