#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QComboBox;

namespace tarvel {

class AppContext;
class DicManageTab;
class WordTable;

// Switching the current word book through the catalogue, and what follows a
// load: the level list and the range maxima. The controls live on the plan
// page (choosedic, WordLevel, End01, start_Pos, blnAllScope) and are found
// under root by object name when used; missing ones are skipped.
class CatalogueController : public QObject {
    Q_OBJECT
public:
    CatalogueController(AppContext &ctx, WordTable &table, QWidget *root, DicManageTab *tab);

    // Window setup: choosedic lists every catalogue name, both check lists
    // are built. Also connects choosedic's user changes to choosedicChange.
    void SetMainWinCatalogue();

    void choosedicChange();
    void GetDicInformation();
    // The dictionary box's items, its text kept.
    void setChooseDicItems(const QStringList &names);

    // Loads the plan's default book into the word table (the main window's load).
    std::function<void()> loadDefaultDic;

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
