#pragma once

#include <QObject>
#include <QStringList>

class QComboBox;

namespace tarvel {

class AppContext;
class DicManageTab;
class WordTable;

// Switching the current word book through the catalogue, and what follows a
// load: the level lists, the range maxima and the editor's word list. The
// controls live on pages owned elsewhere (plan page: choosedic, WordLevel,
// End01, start_Pos, blnAllScope; editor page: comboxLevel, InputListBox,
// FindDic) and are found under root by object name when used; missing ones
// are skipped.
class CatalogueController : public QObject {
    Q_OBJECT
public:
    CatalogueController(AppContext &ctx, WordTable &table, QWidget *root, DicManageTab *tab);

    // Window setup: choosedic lists every catalogue name, both check lists
    // are built. Also connects choosedic's user changes to choosedicChange.
    void SetMainWinCatalogue();

    void choosedicChange();
    void GetDicInformation();
    void LoadDefaultDicWord();
    // The dictionary box's items, its text kept.
    void setChooseDicItems(const QStringList &names);

Q_SIGNALS:
    // Another book was chosen: the main window loads the plan's default book
    // into the word table before the lists are built from it.
    void bookChosen();

private:
    template <typename T>
    T *control(const char *name) const;

    AppContext &m_ctx;
    WordTable &m_table;
    QWidget *m_root;
    DicManageTab *m_tab;
    QComboBox *m_connected = nullptr;
};

} // namespace tarvel
