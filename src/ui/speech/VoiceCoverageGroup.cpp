/*
 * Builds the group box that lists words with a tick each, meaning a recording exists, and the
 * popup menu of actions on that list. The list is filled with the distinct words of the checked
 * installed word books or with the lines of a text file. Checking the voice folder then adds
 * ticks, and the list can be saved whole or with only its unticked words. Each action runs inside
 * m_asker.guarded, and the two gauges show progress. The download buttons stay disabled.
 */
#include "ui/speech/VoiceCoverageGroup.h"

#include "core/base/AppContext.h"
#include "core/base/AppPath.h"
#include "core/base/TextFile.h"
#include "core/speech/VoiceCoverage.h"
#include "core/words/WordBook.h"
#include "core/words/WordListImport.h"
#include "ui/base/Asker.h"
#include "ui/base/Gauge.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

namespace tarvel {

namespace {

// The filter of both the open and the save dialogs.
const QString kFilter = QStringLiteral("Word List (*.txt)");

QAction *menuItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

} // namespace

VoiceCoverageGroup::VoiceCoverageGroup(AppContext &ctx, Asker &asker, std::function<QList<CatalogueItem>()> installed,
                                       std::function<QString()> voiceFolder, QWidget *parent)
    : QGroupBox(QStringLiteral(u"真人语音下载"), parent)
    , m_ctx(ctx)
    , m_asker(asker)
    , m_installed(std::move(installed))
    , m_voiceFolder(std::move(voiceFolder))
    , m_list(new QListWidget(this))
    , m_menu(new QMenu(this))
    , m_saveUntickedButton(new QPushButton(QStringLiteral(u"无语音词汇"), this))
    , m_progressFile(new Gauge(this))
    , m_progressFiles(new Gauge(this))
{
    setObjectName(QStringLiteral("GroupBox14"));
    m_list->setObjectName(QStringLiteral("TVWordCheck"));
    m_list->setMinimumHeight(160);
    m_menu->setObjectName(QStringLiteral("PopupMenuTV"));
    m_saveUntickedButton->setObjectName(QStringLiteral("Button9"));
    auto *button11 = new QPushButton(QStringLiteral(u"开始下载"), this);
    button11->setObjectName(QStringLiteral("Button11"));
    auto *button12 = new QPushButton(QStringLiteral(u"停止下载"), this);
    button12->setObjectName(QStringLiteral("Button12"));
    // There is nowhere to download recordings from.
    button11->setEnabled(false);
    button12->setEnabled(false);
    m_progressFile->setObjectName(QStringLiteral("ProgressBarFile"));
    m_progressFiles->setObjectName(QStringLiteral("ProgressBarFiles"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_list, 0, 0, 1, 3);
    layout->addWidget(m_saveUntickedButton, 1, 0);
    layout->addWidget(button11, 1, 1);
    layout->addWidget(button12, 1, 2);
    layout->addWidget(m_progressFile, 2, 0, 1, 3);
    layout->addWidget(m_progressFiles, 3, 0, 1, 3);

    QAction *all = menuItem(m_menu, "GetAllWordNoDuplicate1", QStringLiteral(u"获取所有词库唯一单词列表"));
    QAction *check = menuItem(m_menu, "CheckWaveFileExits1", QStringLiteral(u"检查语音文件是否存在"));
    m_menu->addSeparator();
    QAction *open = menuItem(m_menu, "OpenWordList1", QStringLiteral(u"打开单词列表"));
    QAction *save = menuItem(m_menu, "SaveWordList1", QStringLiteral(u"保存单词列表"));
    QAction *saveUnticked = menuItem(m_menu, "SaveWordListwihtoutWaveFile1", QStringLiteral(u"保存没有语音文件的单词列表"));
    connect(all, &QAction::triggered, this, &VoiceCoverageGroup::listInstalledWords);
    connect(check, &QAction::triggered, this, &VoiceCoverageGroup::tickRecordedWords);
    connect(open, &QAction::triggered, this, &VoiceCoverageGroup::openWordList);
    connect(save, &QAction::triggered, this, &VoiceCoverageGroup::saveWordList);
    connect(saveUnticked, &QAction::triggered, this, &VoiceCoverageGroup::saveWordsWithoutRecording);
    // The button pops the same menu up just below its bottom-left corner.
    connect(m_saveUntickedButton, &QPushButton::clicked, this,
            [this] { m_menu->popup(m_saveUntickedButton->mapToGlobal(QPoint(0, m_saveUntickedButton->height()))); });
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // The right-click position comes in viewport coordinates, hence the mapping through the
    // viewport.
    connect(m_list, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_menu->popup(m_list->viewport()->mapToGlobal(at)); });
    // A double click on any row saves the whole list.
    connect(m_list, &QListWidget::itemDoubleClicked, this, &VoiceCoverageGroup::saveWordList);
}

// Row texts in row order, empty rows included; ticks gives the same order, so index i of both is
// one row.
QStringList VoiceCoverageGroup::words() const
{
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i)
        out.append(m_list->item(i)->text());
    return out;
}

QList<bool> VoiceCoverageGroup::ticks() const
{
    QList<bool> out;
    for (int i = 0; i < m_list->count(); ++i)
        out.append(m_list->item(i)->checkState() == Qt::Checked);
    return out;
}

// Replaces every row; setting a check state gives each row its tick box, all unticked. Updates are
// held off while rows are added, so the list is drawn once.
void VoiceCoverageGroup::setWords(const QStringList &words)
{
    m_list->setUpdatesEnabled(false);
    m_list->clear();
    m_list->addItems(words);
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setCheckState(Qt::Unchecked);
    m_list->setUpdatesEnabled(true);
}

void VoiceCoverageGroup::listInstalledWords()
{
    m_asker.guarded(this, [this] {
        QStringList paths;
        // Only catalogue items that are checked give a book; their names become file paths.
        for (const CatalogueItem &item : m_installed()) {
            if (item.checked)
                paths.append(wordbook::bookPath(m_ctx, wordbook::getFileName(m_ctx, item.name)));
        }
        // The files gauge counts books, the file gauge lines of the current book.
        m_progressFiles->setMaxValue(static_cast<int>(paths.size()));
        m_progressFiles->setProgress(0);
        m_progressFile->setProgress(0);
        const QStringList words = speech::distinctWords(paths, [this](int book, int line, int lines) {
            m_progressFile->setMaxValue(lines);
            m_progressFile->setProgress(line);
            // book is zero-based: the callback for the second of three books shows 2 of 3.
            m_progressFiles->setProgress(book + 1);
            // The loop does not return to the event loop, so the gauges are painted here directly.
            repaint();
        });
        setWords(words);
    });
}

void VoiceCoverageGroup::tickRecordedWords()
{
    m_asker.guarded(this, [this] {
        const QStringList all = words();
        // recorded has one entry per word, in list order, so index i matches row i.
        const std::vector<bool> recorded = speech::recordedWords(m_ctx.appPath(), m_voiceFolder(), all);
        // One less than the word count, at least zero: 10 words give a maximum of 9.
        m_progressFiles->setMaxValue(std::max(0, static_cast<int>(all.size()) - 1));
        int found = 0;
        // Ticks are only ever added: a tick set by hand stays.
        for (int i = 0; i < m_list->count(); ++i) {
            // An empty row is never ticked, even when a file was found for it.
            if (recorded[static_cast<size_t>(i)] && !all.at(i).isEmpty()) {
                m_list->item(i)->setCheckState(Qt::Checked);
                ++found;
            }
        }
        m_progressFiles->setProgress(m_progressFiles->maxValue());
        // The current row becomes the count found, clamped to the last row: 3 found of 10 rows
        // selects row 3.
        if (found > 0)
            m_list->setCurrentRow(std::min(found, m_list->count() - 1));
    });
}

void VoiceCoverageGroup::openWordList()
{
    m_asker.guarded(this, [this] {
        // The dialog starts in the program's folder; cancelling leaves the list as it is.
        const QString file = m_asker.openFile(this, QString(), paths::toLocalPath(m_ctx.appPath()), kFilter);
        if (!file.isEmpty())
            setWords(wordlist::readLines(file));
    });
}

// Asks for a file, asks again before replacing one that exists, then writes the lines to it; a
// cancel at either question writes nothing.
void VoiceCoverageGroup::saveLines(const QStringList &lines)
{
    m_asker.guarded(this, [&] {
        const QString file = m_asker.saveFile(this, QString(), paths::toLocalPath(m_ctx.appPath()), kFilter);
        if (file.isEmpty())
            return;
        if (QFileInfo::exists(file)) {
            const QString question = m_ctx.messageText(QStringLiteral("574"), QStringLiteral(u"“%1”已存在。要替换它吗？"));
            if (!m_asker.confirm(this, question.arg(QDir::toNativeSeparators(file))))
                return;
        }
        TextFile out;
        out.lines = lines;
        out.write(file);
    });
}

void VoiceCoverageGroup::saveWordList()
{
    saveLines(words());
}

// Collects the words of unticked rows and saves them: words a, b, c with b ticked save a and c.
// The file gauge is set to full before the save dialog opens.
void VoiceCoverageGroup::saveWordsWithoutRecording()
{
    const QStringList all = words();
    const QList<bool> marks = ticks();
    QStringList unticked;
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (!marks.at(i))
            unticked.append(all.at(i));
    }
    m_progressFile->setMaxValue(std::max(0, static_cast<int>(all.size()) - 1));
    m_progressFile->setProgress(m_progressFile->maxValue());
    saveLines(unticked);
}

} // namespace tarvel
