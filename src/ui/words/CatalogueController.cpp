#include "ui/words/CatalogueController.h"

#include "core/app/AppContext.h"
#include "core/words/DicCatalogue.h"
#include "core/words/WordBook.h"
#include "core/words/WordTable.h"
#include "ui/app/Dialogs.h"
#include "ui/words/DicManageTab.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace tarvel {
namespace {

// Replaces a combo box's items, keeping the text it shows.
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

} // namespace

CatalogueController::CatalogueController(AppContext &ctx, WordTable &table, QWidget *root, DicManageTab *tab)
    : QObject(root), m_ctx(ctx), m_table(table), m_root(root), m_tab(tab)
{
    connect(m_tab, &DicManageTab::installedApplied, this, &CatalogueController::setChooseDicItems);
}

template <typename T>
T *CatalogueController::control(const char *name) const
{
    return m_root->findChild<T *>(QString::fromLatin1(name));
}

void CatalogueController::SetMainWinCatalogue()
{
    if (auto *box = control<QComboBox>("choosedic")) {
        replaceItems(box, catalogue::dicNames(m_ctx));
        if (box != m_connected) {
            m_connected = box;
            // User changes only: a picked item, or typing in the box.
            connect(box, &QComboBox::textActivated, this, [this] { choosedicChange(); });
            if (box->lineEdit())
                connect(box->lineEdit(), &QLineEdit::textEdited, this, [this] { choosedicChange(); });
        }
    }
    m_tab->GetInstalledDicInfor();
}

void CatalogueController::setChooseDicItems(const QStringList &names)
{
    if (auto *box = control<QComboBox>("choosedic"))
        replaceItems(box, names);
}

void CatalogueController::choosedicChange()
{
    dialogs::guarded(m_root, [this] {
        auto *box = control<QComboBox>("choosedic");
        // A name being typed, or one without a catalogue entry, switches nothing.
        if (!box || wordbook::getFileName(m_ctx, box->currentText()).isEmpty())
            return;
        wordbook::setDefaultDic(m_ctx, box->currentText());
        Q_EMIT bookChosen();
        GetDicInformation();
        LoadDefaultDicWord();
    });
}

void CatalogueController::GetDicInformation()
{
    const catalogue::BookInformation info = catalogue::bookInformation(m_table);
    // The lists show the current book's levels only, each once.
    for (const char *name : {"WordLevel", "comboxLevel"}) {
        if (auto *box = control<QComboBox>(name))
            replaceItems(box, info.levels);
    }
    if (info.blankRow > 0) {
        // The usable rows end above the blank one.
        const int maximum = std::max(1, info.blankRow - 1);
        for (const char *name : {"End01", "start_Pos"}) {
            if (auto *slider = control<QAbstractSlider>(name); slider && maximum >= slider->minimum())
                slider->setMaximum(maximum);
        }
    }
    auto *allScope = control<QAbstractButton>("blnAllScope");
    auto *end = control<QAbstractSlider>("End01");
    if (allScope && allScope->isChecked() && end)
        end->setValue(end->maximum());
}

void CatalogueController::LoadDefaultDicWord()
{
    auto *list = control<QListWidget>("InputListBox");
    if (!list)
        return;
    QStringList words;
    for (int row = 1; row <= m_table.maxRow(); ++row) {
        const QString w = m_table.text(row, 1);
        if (!w.trimmed().isEmpty())
            words.append(w);
    }
    list->addItems(words);
}

} // namespace tarvel
