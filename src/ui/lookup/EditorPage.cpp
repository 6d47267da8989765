/*
 * Implements the entry editor page as a splitter: the book chooser and word list on the left, and
 * on the right a tool bar, the word book's row fields and the details record fields. Navigation
 * and selection end in showEntry, which empties every field and fills the word fields from the
 * table row that the list model maps an entry to. It fills the details fields from the details
 * dictionary, and it records m_shownRow, m_shownWord and m_shownPath so a later save writes only a
 * row that still holds that word. The list is rebuilt lazily by ensureEntries while m_entriesStale
 * is set. Saving confirms, checks both parts with refusal, and only then writes either file.
 */
#include "ui/lookup/EditorPage.h"

#include "core/base/AppContext.h"
#include "core/base/TarvelError.h"
#include "core/lookup/DetailsDic.h"
#include "core/words/DicCatalogue.h"
#include "core/words/WordBook.h"
#include "core/words/WordTable.h"
#include "ui/base/Asker.h"
#include "ui/lookup/InputListBox.h"
#include "ui/base/Icons.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace tarvel {
namespace {

// Returns the same pointer it was given, so a widget can be created and named in one expression.
template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A null name leaves the label unnamed; the buddy ties the caption to the field it labels.
QLabel *label(const char *name, const QString &caption, QWidget *buddy)
{
    auto *l = new QLabel(caption);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    l->setBuddy(buddy);
    return l;
}

// Replaces a combo box's items, keeping the text it shows.
void replaceItems(QComboBox *box, const QStringList &items)
{
    // The shown text is read before clear() would drop it, and put back after the new items. The
    // blocker keeps the rebuild's index and text changes from reaching connected slots.
    const QString text = box->currentText();
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(items);
    box->setEditText(text);
}

} // namespace

// m_entries is created before buildControls so the list box can take it as its model.
// buildControls must run before emptyFields and navigatorEditBar, which use the widgets it
// creates. emptyFields leaves the word fields read-only until a row is shown.
EditorPage::EditorPage(AppContext &ctx, Asker &asker, WordTable &table, DetailsDic &details, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_asker(asker), m_table(table), m_details(details), m_entries(new EntryListModel(table, this))
{
    setObjectName(QStringLiteral("TabSheet5"));
    buildControls();
    emptyFields();
    navigatorEditBar();
}

EditorPage::~EditorPage() = default;

void EditorPage::buildControls()
{
    // Left: the book chooser over the word list.
    auto *left = new QWidget;
    auto *leftLayout = new QVBoxLayout(left);
    m_findDic = named(new QComboBox, "FindDic");
    m_box = new InputListBox;
    m_box->setModel(m_entries);
    m_box->setPromptText(QStringLiteral(u"<请在此输入单词>"));
    leftLayout->addWidget(m_findDic);
    leftLayout->addWidget(m_box, 1);

    // Right: the tool bar, the word book's fields and the details record.
    auto *right = new QWidget;
    auto *rightLayout = new QVBoxLayout(right);
    auto *bar = named(new QToolBar, "ToolBar4");
    // Each tool-bar action gets its object name, the caption as both text and tooltip, and an icon
    // looked up by name.
    const auto action = [&](const char *name, const QString &caption, const char *icon) {
        QAction *a = bar->addAction(icons::get(QString::fromLatin1(icon)), caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(caption);
        return a;
    };
    m_first = action("EditFirst", QStringLiteral(u"第一条"), "media-skip-backward");
    m_pre = action("EditPre", QStringLiteral(u"上一条"), "media-seek-backward");
    m_next = action("EditNext", QStringLiteral(u"下一条"), "media-seek-forward");
    m_last = action("EditLast", QStringLiteral(u"最后一条"), "media-skip-forward");
    bar->addSeparator();
    // Adding and deleting entries and undoing are not offered.
    for (QAction *a : {action("EditNew", QStringLiteral(u"新建"), "document-new"),
                       action("EditDelete", QStringLiteral(u"删除"), "edit-delete"),
                       action("EditRedo", QStringLiteral(u"撤销修改"), "edit-undo")})
        a->setEnabled(false);
    m_save = action("EditSave", QStringLiteral(u"保存"), "document-save");
    action("EditRefresh", QStringLiteral(u"刷新"), "view-refresh")->setEnabled(false);
    rightLayout->addWidget(bar);

    auto *word = new QGridLayout;
    m_simWord = named(new QLineEdit, "EditSimWord");
    m_simYinbiao = named(new QLineEdit, "EditSimYinbiao");
    m_simShiyi = named(new QLineEdit, "EditSimShiyi");
    m_level = named(new QComboBox, "comboxLevel");
    // The level is typed or picked. NoInsert keeps a typed level in the edit text without adding
    // it to the list, which replaceItems fills from the book's levels.
    m_level->setEditable(true);
    m_level->setInsertPolicy(QComboBox::NoInsert);
    word->addWidget(label("LabelWord", QStringLiteral(u"单词"), m_simWord), 0, 0);
    word->addWidget(m_simWord, 0, 1);
    word->addWidget(label("LabelYinBiao", QStringLiteral(u"音标"), m_simYinbiao), 0, 2);
    word->addWidget(m_simYinbiao, 0, 3);
    word->addWidget(label("LabelLevelB", QStringLiteral(u"级别"), m_level), 0, 4);
    word->addWidget(m_level, 0, 5);
    word->addWidget(label("LabelShiyi", QStringLiteral(u"释义"), m_simShiyi), 1, 0);
    // The definition spans columns 1 to 5 of the second row, under the word, phonetic and level.
    word->addWidget(m_simShiyi, 1, 1, 1, 5);
    word->setColumnStretch(1, 2);
    word->setColumnStretch(3, 1);
    rightLayout->addLayout(word);

    auto *title = new QHBoxLayout;
    title->addWidget(named(new QLabel(QStringLiteral(u"Borel词典条目")), "StaticTextBorelWord"));
    m_editIdx = named(new QLabel, "editIdx");
    title->addWidget(m_editIdx);
    title->addStretch(1);
    rightLayout->addLayout(title);

    auto *form = new QFormLayout;
    m_itemE = named(new QLineEdit, "item_e");
    m_zmYinbiao = named(new QLineEdit, "EditZMYinbiao");
    m_shiYiC = named(new QLineEdit, "ShiYi_c");
    m_shiYiE = named(new QLineEdit, "Shiyi_e");
    m_syno = named(new QLineEdit, "EditSyno");
    m_an = named(new QLineEdit, "EditAn");
    m_leibi = named(new QLineEdit, "Edit_Leibi");
    m_samples = named(new QPlainTextEdit, "MemoSamples");
    form->addRow(label(nullptr, QStringLiteral(u"词条"), m_itemE), m_itemE);
    form->addRow(label(nullptr, QStringLiteral(u"音标"), m_zmYinbiao), m_zmYinbiao);
    form->addRow(label("LabelChi", QStringLiteral(u"中文释义"), m_shiYiC), m_shiYiC);
    form->addRow(label("LabelEnu", QStringLiteral(u"英文释义"), m_shiYiE), m_shiYiE);
    form->addRow(label("LabelTYC", QStringLiteral(u"同义词"), m_syno), m_syno);
    form->addRow(label("LabelFYC", QStringLiteral(u"反义词"), m_an), m_an);
    form->addRow(label("LabelLeiBi", QStringLiteral(u"类比"), m_leibi), m_leibi);
    form->addRow(label("LabelSample", QStringLiteral(u"例句"), m_samples), m_samples);
    rightLayout->addLayout(form, 1);

    auto *split = new QSplitter;
    split->addWidget(left);
    split->addWidget(right);
    // The fields side gets three times the left side's share of extra width.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 3);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);

    connect(m_first, &QAction::triggered, this, &EditorPage::first);
    connect(m_pre, &QAction::triggered, this, &EditorPage::previous);
    connect(m_next, &QAction::triggered, this, &EditorPage::next);
    connect(m_last, &QAction::triggered, this, &EditorPage::last);
    // The lambda drops save's result; the confirmation and the error dialogs are what the user
    // sees.
    connect(m_save, &QAction::triggered, this, [this] { save(); });
    // Selecting the typed text lets the next typing replace it.
    connect(m_box, &InputListBox::entryChosen, this, [this] {
        showSelected();
        m_box->edit()->selectAll();
    });
    connect(m_findDic, &QComboBox::textActivated, this, &EditorPage::chooseBook);
    // Picking a level from the list is a change as much as typing one.
    connect(m_level, &QComboBox::textActivated, this, [this] { m_levelMarked = true; });
}

// Only the family list is copied, so each field keeps its own point size and weight.
void EditorPage::setPhoneticFont(const QFont &font)
{
    // The display's typeface at the size of the other fields.
    for (QLineEdit *e : {m_simYinbiao, m_zmYinbiao}) {
        QFont f = e->font();
        f.setFamilies(font.families());
        e->setFont(f);
    }
}

void EditorPage::open(const QStringList &books, const QString &book, const QString &displayWord, int displayRow)
{
    // Unsaved changes are asked about before the chooser and the list change under them.
    leave();
    {
        const QSignalBlocker block(m_findDic);
        m_findDic->clear();
        m_findDic->addItems(books);
        // findText gives -1 for a book not listed, which leaves the chooser with no current item.
        m_findDic->setCurrentIndex(m_findDic->findText(book));
    }
    // The plan's book is loaded unless the table holds it already.
    const QString file = wordbook::getFileName(m_ctx, book);
    // An empty file name means the book is unknown, and a path equal to the table's means it is
    // already loaded; neither emits bookChosen.
    if (!file.isEmpty() && wordbook::bookPath(m_ctx, file) != m_table.filePath())
        Q_EMIT bookChosen(book);
    // Rebuilds only when a load has marked the list stale.
    ensureEntries();

    const QString word = displayWord.trimmed();
    if (word.isEmpty()) {
        first();
    } else {
        // The display's row is tried first and kept only when its trimmed word equals the
        // display's word. Otherwise the word is looked up by text: for a row listing "Apple" and
        // the word "apple", findEntry returns the first caseless match unless an exact "apple"
        // exists.
        int entry = m_entries->entryOf(displayRow);
        if (entry < 0 || m_entries->word(entry).trimmed() != word)
            entry = findEntry(word);
        if (entry >= 0)
            m_box->setCurrentIndex(entry);
        else
            m_box->setTypedText(word);
        showEntry(entry, word);
    }
    m_box->edit()->selectAll();
    m_box->edit()->setFocus();
}

// leave runs before the new book is requested, so changes are asked about against the row that is
// still loaded.
void EditorPage::chooseBook(const QString &book)
{
    leave();
    Q_EMIT bookChosen(book);
    // A book that could not be loaded: the chooser names the loaded one.
    const QString file = wordbook::getFileName(m_ctx, book);
    // After bookChosen, the table's file is compared with the chosen book's again to see whether
    // the load happened.
    if (file.isEmpty() || wordbook::bookPath(m_ctx, file) != m_table.filePath()) {
        const QSignalBlocker block(m_findDic);
        m_findDic->setCurrentIndex(m_findDic->findText(m_table.sheetName(1)));
    }
    ensureEntries();
    // The new book opens at its first entry.
    first();
}

void EditorPage::bookLoaded()
{
    // The rebuild is deferred to the next ensureEntries call, which happens at once only while the
    // page is visible.
    m_entriesStale = true;
    // A row of another book, or one that no longer holds its word, is not
    // written: the word fields keep their text and marks (a save says why
    // it writes nothing) but cannot be edited further.
    if (!rowStillShown()) {
        m_shownPath.clear();
        setWordEditable(false);
    }
    if (isVisible())
        ensureEntries();
}

// Runs at most once per stale mark. It rebuilds the list, refills the level choices from the book,
// reselects the shown row's entry (the rebuild may shift entry indices) and updates the navigation
// actions.
void EditorPage::ensureEntries()
{
    if (!m_entriesStale)
        return;
    m_entriesStale = false;
    m_entries->rebuild();
    replaceItems(m_level, catalogue::bookInformation(m_table).levels);
    if (rowStillShown())
        m_box->setCurrentIndex(m_entries->entryOf(m_shownRow));
    navigatorEditBar();
}

bool EditorPage::rowStillShown() const
{
    // Row 0 means no row. All conditions must hold: after a reload where row 5 now reads "bear"
    // while m_shownWord is "bean", this is false and nothing is written.
    return m_shownRow > 0 && !m_shownPath.isEmpty() && m_table.filePath() == m_shownPath
           && m_shownRow <= m_table.maxRow() && m_table.text(m_shownRow, 1) == m_shownWord;
}

// Makes one pass over the list. An exact match returns at once, and the first caseless match is
// kept as a fallback: with entries "Apple", "apple" and word "apple", entry 0 is remembered and
// entry 1 is returned.
int EditorPage::findEntry(const QString &word) const
{
    if (word.isEmpty())
        return -1;
    // The word as listed first, then with another letter case.
    int caseless = -1;
    const int count = m_entries->rowCount();
    for (int entry = 0; entry < count; ++entry) {
        const QString listed = m_entries->word(entry).trimmed();
        if (listed == word)
            return entry;
        if (caseless < 0 && listed.compare(word, Qt::CaseInsensitive) == 0)
            caseless = entry;
    }
    return caseless;
}

int EditorPage::selectedEntry() const
{
    return m_box->currentIndex();
}

void EditorPage::showSelected()
{
    ensureEntries();
    // The typed text, trimmed, names the details record to show even when no list entry matches
    // it.
    const QString typed = m_box->typedText().trimmed();
    int entry = m_box->currentIndex();
    // A typed word other than the selected entry's is looked up in the list.
    if (entry < 0 || m_entries->word(entry).trimmed() != typed) {
        entry = findEntry(typed);
        if (entry >= 0)
            m_box->setCurrentIndex(entry);
        else
            m_box->setTypedText(m_box->typedText());
    }
    showEntry(entry, typed);
}

void EditorPage::showEntry(int entry, const QString &word)
{
    // Emptying first resets the shown row to 0 and the marks, so a missing row or record leaves
    // blank, read-only fields.
    emptyFields();
    const int row = m_entries->rowOf(entry);
    // Only a row inside the table is read; otherwise the word fields stay empty and read-only.
    if (row > 0 && row <= m_table.maxRow()) {
        m_simWord->setText(m_table.text(row, 1));
        m_simYinbiao->setText(m_table.text(row, 2));
        m_simShiyi->setText(m_table.text(row, 3));
        m_level->setEditText(m_table.text(row, 4));
        m_shownRow = row;
        m_shownWord = m_simWord->text();
        m_shownPath = m_table.filePath();
        setWordEditable(true);
    }
    m_detailsWord = word;
    // A lookup that finds no record leaves the details fields and the number empty.
    try {
        if (const auto record = m_details.findInDetailsDic(word)) {
            m_editIdx->setNum(record->number);
            // Record fields 0 to 5 map to these edits in this order (analogy before synonyms);
            // field 6 holds the samples and field 7 the antonyms. refusal and saveDetails build
            // DetailsFields in the same order.
            QLineEdit *edits[] = {m_itemE, m_zmYinbiao, m_shiYiC, m_shiYiE, m_leibi, m_syno};
            for (size_t i = 0; i < std::size(edits); ++i)
                edits[i]->setText(record->fields[i]);
            m_samples->setPlainText(record->fields[6]);
            m_an->setText(record->fields[7]);
        }
    } catch (const TarvelError &) {
        // An unreadable details dictionary leaves its fields empty.
    }
    // The marks are cleared after filling, so the loaded text does not count as a change.
    clearDetailsMarks();
    navigatorEditBar();
}

void EditorPage::emptyFields()
{
    for (QLineEdit *e : {m_simWord, m_simYinbiao, m_simShiyi, m_itemE, m_zmYinbiao, m_shiYiC, m_shiYiE, m_syno, m_an,
                         m_leibi})
        e->setText(QString());
    m_level->setEditText(QString());
    m_editIdx->clear();
    m_samples->setPlainText(QString());
    // With no shown row, rowStillShown is false and no save can reach the table.
    m_shownRow = 0;
    m_shownWord.clear();
    m_shownPath.clear();
    clearWordMarks();
    clearDetailsMarks();
    setWordEditable(false);
}

void EditorPage::setWordEditable(bool editable)
{
    // Without a shown row there is nowhere to write the word fields.
    for (QLineEdit *e : {m_simWord, m_simYinbiao, m_simShiyi})
        e->setReadOnly(!editable);
    m_level->setEnabled(editable);
}

// An index of -1 (nothing selected) enables all four actions. With one entry at index 0, atFirst
// holds, which forces atLast false, so next and last stay enabled. With five entries at index 4,
// next and last are disabled.
void EditorPage::navigatorEditBar()
{
    const int index = m_box->currentIndex();
    const int count = m_box->count();
    const bool atFirst = index == 0;
    const bool atLast = index >= 0 && index == count - 1 && !atFirst;
    m_first->setEnabled(!atFirst);
    m_pre->setEnabled(!atFirst);
    m_next->setEnabled(!atLast);
    m_last->setEnabled(!atLast);
}

void EditorPage::first()
{
    ensureEntries();
    m_box->setCurrentIndex(0);
    showEntry(m_box->currentIndex(), m_box->typedText().trimmed());
}

void EditorPage::previous()
{
    ensureEntries();
    // Clamped at 0, so previous on the first entry stays there.
    m_box->setCurrentIndex(std::max(m_box->currentIndex() - 1, 0));
    showEntry(m_box->currentIndex(), m_box->typedText().trimmed());
}

void EditorPage::next()
{
    ensureEntries();
    // Clamped at the last entry; in an empty list count() - 1 is -1, which selects nothing.
    m_box->setCurrentIndex(std::min(m_box->currentIndex() + 1, m_box->count() - 1));
    showEntry(m_box->currentIndex(), m_box->typedText().trimmed());
}

void EditorPage::last()
{
    ensureEntries();
    // In an empty list this selects index -1 and showEntry shows no row.
    m_box->setCurrentIndex(m_box->count() - 1);
    showEntry(m_box->currentIndex(), m_box->typedText().trimmed());
}

bool EditorPage::wordModified() const
{
    // The level's line-edit flag covers typing, and m_levelMarked covers a pick from the list. The
    // null check guards a combo box that is not editable.
    return m_simWord->isModified() || m_simYinbiao->isModified() || m_simShiyi->isModified() || m_levelMarked
           || (m_level->lineEdit() && m_level->lineEdit()->isModified());
}

bool EditorPage::detailsModified() const
{
    for (const QLineEdit *e : {m_itemE, m_zmYinbiao, m_shiYiC, m_shiYiE, m_syno, m_an, m_leibi}) {
        if (e->isModified())
            return true;
    }
    // The samples are a plain-text document, so their change is its modified flag.
    return m_samples->document()->isModified();
}

void EditorPage::clearWordMarks()
{
    for (QLineEdit *e : {m_simWord, m_simYinbiao, m_simShiyi})
        e->setModified(false);
    if (m_level->lineEdit())
        m_level->lineEdit()->setModified(false);
    m_levelMarked = false;
}

void EditorPage::clearDetailsMarks()
{
    for (QLineEdit *e : {m_itemE, m_zmYinbiao, m_shiYiC, m_shiYiE, m_syno, m_an, m_leibi})
        e->setModified(false);
    m_samples->document()->setModified(false);
}

// The word part is checked first for a row that still holds its word, then each of the four cells
// with storableCell; the first offending cell is quoted, simplified. The details part has its
// headword checked by checkedHeadword, whose TarvelError text is returned, then every field is
// checked against the separators read from the setup file. messageText takes a message key and the
// default text.
QString EditorPage::refusal(bool word, bool details) const
{
    if (word) {
        if (!rowStillShown()) {
            return m_ctx
                .messageText(QStringLiteral("582"),
                             QStringLiteral(u"单词本第 %2 行已不是“%1”（单词本已切换或重新载入），未保存任何内容。"))
                .arg(m_shownWord, QString::number(m_shownRow));
        }
        for (const QString &text : {m_simWord->text(), m_simYinbiao->text(), m_simShiyi->text(), m_level->currentText()}) {
            if (!wordbook::storableCell(text))
                return m_ctx
                    .messageText(QStringLiteral("580"),
                                 QStringLiteral(u"单词本的内容中不能有制表符或换行，未保存任何内容：“%1”"))
                    .arg(text.simplified());
        }
    }
    if (details) {
        try {
            m_details.checkedHeadword(m_itemE->text());
        } catch (const TarvelError &e) {
            return e.text();
        }
        const DetailsFields fields = {m_itemE->text(), m_zmYinbiao->text(), m_shiYiC->text(), m_shiYiE->text(),
                                      m_leibi->text(), m_syno->text(), m_samples->toPlainText(), m_an->text()};
        const SeparatorInField found = findSeparatorInFields(fields, DetailsSeparators::read(m_ctx.setupIni()));
        if (found.field >= 0)
            return m_ctx
                .messageText(QStringLiteral("581"),
                             QStringLiteral(u"“%1”含有详细词典的分隔符“%2”，保存后将无法正确读出，未保存任何内容。"))
                .arg(fields[static_cast<size_t>(found.field)].simplified(), found.separator);
    }
    return {};
}

bool EditorPage::save()
{
    const SaveResult result = saveChanges();
    // Both Declined and Failed return false, since changes are left unsaved either way.
    return result == SaveResult::Nothing || result == SaveResult::Saved;
}

EditorPage::SaveResult EditorPage::saveChanges()
{
    // Both flags are taken before the confirmation, so the later steps work on the parts that were
    // changed when asked.
    const bool word = wordModified();
    const bool details = detailsModified();
    if (!word && !details)
        return SaveResult::Nothing;
    if (!m_asker.confirm(this, m_ctx.messageText(QStringLiteral("110"), QStringLiteral(u"单词内容已修改，是否保存？"))))
        return SaveResult::Declined;
    // Both parts are checked before either file is touched.
    if (const QString why = refusal(word, details); !why.isEmpty()) {
        m_asker.error(this, why);
        return SaveResult::Failed;
    }
    bool saved = true;
    if (word)
        saved = saveWord();
    // saveDetails is called before the && so it still runs after a failed word save; saved is true
    // only when every part that was written succeeded.
    if (details)
        saved = saveDetails() && saved;
    return saved ? SaveResult::Saved : SaveResult::Failed;
}

bool EditorPage::saveWord()
{
    const int row = m_shownRow;
    const QString cells[] = {m_simWord->text(), m_simYinbiao->text(), m_simShiyi->text(), m_level->currentText()};
    // Columns 1 to 4 of the shown row take the word, phonetic, definition and level in turn, each
    // through the table's active cell.
    for (int col = 1; col <= 4; ++col) {
        m_table.setActiveCell(row, col);
        m_table.setActiveText(cells[col - 1]);
    }
    // The stored word is read back so rowStillShown keeps holding after the word itself was
    // edited.
    m_shownWord = m_table.text(row, 1);
    // On a failed book write the marks are not cleared, so the change still counts as unsaved.
    if (!m_asker.guarded(this, [this] {
            if (saveBook)
                saveBook();
            else
                wordbook::saveDic(m_ctx, m_table);
        }))
        return false;
    clearWordMarks();
    // The list shows the row's word as it is now.
    if (m_table.wordBlank(row)) {
        m_entriesStale = true;
        ensureEntries();
    } else if (const int entry = m_entries->entryOf(row); entry >= 0) {
        const QModelIndex at = m_entries->index(entry);
        Q_EMIT m_entries->dataChanged(at, at);
        m_box->setCurrentIndex(entry);
    }
    Q_EMIT rowSaved(row);
    return true;
}

bool EditorPage::saveDetails()
{
    const DetailsFields fields = {m_itemE->text(), m_zmYinbiao->text(), m_shiYiC->text(), m_shiYiE->text(),
                                  m_leibi->text(), m_syno->text(), m_samples->toPlainText(), m_an->text()};
    int number = -1;
    // number stays -1 only when the write threw, and then the page returns before showing it.
    if (!m_asker.guarded(this, [&] { number = m_details.saveInDetailsDic(fields); }))
        return false;
    // The record number the dictionary returns for the write is shown next to the title.
    m_editIdx->setNum(number);
    clearDetailsMarks();
    return true;
}

bool EditorPage::leave()
{
    const SaveResult result = saveChanges();
    // Nothing and Saved give true and Failed gives false. Only Declined goes on.
    if (result != SaveResult::Declined)
        return result != SaveResult::Failed;
    // Declined: the shown entry comes back as stored. Text that could not be
    // saved stays for the user to mend.
    const int entry = rowStillShown() ? m_entries->entryOf(m_shownRow) : -1;
    showEntry(entry, m_detailsWord);
    return false;
}

} // namespace tarvel
